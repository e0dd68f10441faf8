#pragma once
// The play-state controller with its buttons: the speed switch and pause. The
// controller listens to the game-state channel it is given.
#include <memory>

#include "engine/game_object.h"

namespace engine {
class Button;
class Prefs;
}  // namespace engine

namespace town {

class GameEvent;
class TrafficController;

struct PlayControls {
  TrafficController* traffic = nullptr;
  engine::Button* speedButton = nullptr;
  engine::Button* pauseButton = nullptr;
};

// Sprite names of the speed button: normal speed, speed-up.
inline constexpr const char* kSpeedNormalSprite = "SpeedNormal";
inline constexpr const char* kSpeedUpSprite = "SpeedUp";

PlayControls BuildPlayControls(engine::GameObject& canvas, engine::Prefs& prefs,
                               const std::shared_ptr<GameEvent>& gameState);

}  // namespace town
