#pragma once
// The start menu: a screen-wide panel whose tap starts play.
#include <memory>

#include "engine/game_object.h"

namespace engine {
class Button;
}

namespace town {

class GameEvent;
class MainMenuUI;
class PublisherService;

struct MainMenuPanel {
  MainMenuUI* menu = nullptr;
  engine::Button* tapToPlay = nullptr;
};

MainMenuPanel BuildMainMenu(engine::GameObject& canvas, const std::shared_ptr<GameEvent>& gameState,
                            std::shared_ptr<const PublisherService> publisher);

}  // namespace town
