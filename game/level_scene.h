#pragma once
// The level scene: the grid with the shipped cell template, the road tool, the
// construction tools, the parent the board is placed under, and level start over
// the shipped level catalogue. Level start runs as the scene is built. Both front
// ends play this scene.
#include <filesystem>
#include <memory>

namespace engine {
class Log;
class Prefs;
class Random;
class Scene;
}  // namespace engine

#include "economy/play_screen.h"

namespace engine {
class Camera;
}  // namespace engine

namespace town {

class GameEvent;
class LevelManager;
class ToolsManager;

// What the front ends and tests reach into.
struct LevelScene {
  LevelManager* levels = nullptr;
  engine::Camera* camera = nullptr;  // the gameplay camera on its rig
  PlayScreen screen;                 // play state, money, days, menu
  ToolsManager* tools = nullptr;     // the tool bar's tools
  // The game-state channel: tap-to-play, pause, LevelComplete and LevelFail go out on it.
  std::shared_ptr<GameEvent> gameState;
};

// The content folder: $TOWNLINK_CONTENT when set, else the content/ folder of the
// source tree the game was built from.
std::filesystem::path ContentFolder();

// Builds the level scene into `scene`; what it returns lives as long as the scene.
// Problems with the content are logged; a level that cannot start leaves the
// manager without a level (LevelManager::HasLevel). `random`, the front end's
// seeded source, is what every draw of the game uses (see BuildLevelTraffic).
LevelScene BuildLevelScene(engine::Scene& scene, const std::filesystem::path& contentFolder, engine::Prefs& prefs,
                           engine::Log& log, engine::Random* random = nullptr);

}  // namespace town
