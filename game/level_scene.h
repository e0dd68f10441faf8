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

namespace town {

class LevelManager;

// The content folder: $TOWNLINK_CONTENT when set, else the content/ folder of the
// source tree the game was built from.
std::filesystem::path ContentFolder();

// Builds the level scene into `scene`; the returned manager lives as long as it.
// Problems with the content are logged; a level that cannot start leaves the
// manager without a level (LevelManager::HasLevel).
LevelManager& BuildLevelScene(engine::Scene& scene, const std::filesystem::path& contentFolder, engine::Prefs& prefs,
                                 engine::Log& log);

}  // namespace town
