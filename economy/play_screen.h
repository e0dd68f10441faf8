#pragma once
// The level scene's play screen: the managers of play state, money and days with
// their widgets on one screen canvas (money top left, day top right, speed and
// pause bottom right, the weekly report and the start menu over everything).
// The front ends draw it; tests press its buttons.
#include <memory>

#include "economy/day_panel.h"
#include "economy/main_menu_panel.h"
#include "economy/play_controls_panel.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {
class Prefs;
}

namespace town {

class DataManager;
class GameEvent;
class PublisherService;

struct PlayScreen {
  engine::GameObject* canvas = nullptr;
  PlayControls controls;
  DataManager* wallet = nullptr;
  DayPanel day;
  MainMenuPanel menu;
};

// `gameState` is the game-state channel every part raises on and listens to.
PlayScreen BuildPlayScreen(engine::Scene& scene, engine::Prefs& prefs, const std::shared_ptr<GameEvent>& gameState,
                           std::shared_ptr<const PublisherService> publisher);

}  // namespace town
