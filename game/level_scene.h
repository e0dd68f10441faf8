#pragma once
// The level scene: the grid with the shipped cell template, the road tool, the
// construction tools, the parent the board is placed under, and level start over
// the shipped level catalogue. Level start runs as the scene is built. Both front
// ends play this scene.
#include <filesystem>

namespace engine {
class Log;
class Prefs;
class Scene;
}  // namespace engine

#include "economy/play_screen.h"

namespace engine {
class Camera;
}  // namespace engine

namespace town {

class LevelManager;
class ToolsManager;

// What the front ends and tests reach into.
struct LevelScene {
  LevelManager* levels = nullptr;
  engine::Camera* camera = nullptr;  // the gameplay camera on its rig
  PlayScreen screen;                 // play state, money, days, menu
  ToolsManager* tools = nullptr;     // the tool bar's tools
};

// The content folder: $TOWNLINK_CONTENT when set, else the content/ folder of the
// source tree the game was built from.
std::filesystem::path ContentFolder();

// Builds the level scene into `scene`; what it returns lives as long as the scene.
// Problems with the content are logged; a level that cannot start leaves the
// manager without a level (LevelManager::HasLevel).
LevelScene BuildLevelScene(engine::Scene& scene, const std::filesystem::path& contentFolder, engine::Prefs& prefs,
                           engine::Log& log);

}  // namespace town
