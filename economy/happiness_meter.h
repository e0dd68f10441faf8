#pragma once
// The happiness bar at the top centre of the play screen, red on the left to green
// on the right, with the marker the happiness meter slides along it, and the meter
// itself.
#include <memory>

#include "engine/game_object.h"

namespace engine {
class Log;
class UiRect;
}  // namespace engine

namespace town {

class GameEvent;
class HappinesController;

struct HappinessMeter {
  HappinesController* happiness = nullptr;
  engine::UiRect* marker = nullptr;
};

// `gameState` is the channel the meter raises LevelFail and LevelComplete on.
HappinessMeter BuildHappinessMeter(engine::GameObject& canvas, const std::shared_ptr<GameEvent>& gameState,
                                   engine::Log* log = nullptr);

}  // namespace town
