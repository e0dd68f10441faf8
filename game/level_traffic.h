#pragma once
// The parts of the level scene that bring a level to life: buildings placed by the
// player, path search, route assignment, junction control, road removal, the store
// values, the game's seeded random source, the pools of vehicles and floating
// labels (one set for the whole run: a later level reuses them), and the stage
// builder that fills each level's board with its stages and buildings.
#include <filesystem>
#include <memory>

namespace engine {
class Log;
class Prefs;
class Random;
class Scene;
}  // namespace engine

namespace town {

class StageBoardBuilder;

// Template problems are logged; what could not be read is left out and the rest
// plays. `random` (owned by the front end, outliving the scene) is the source every
// draw of the game uses; without it the scene seeds its own with 1.
std::shared_ptr<StageBoardBuilder> BuildLevelTraffic(engine::Scene& scene, const std::filesystem::path& contentFolder,
                                                     engine::Prefs& prefs, engine::Log& log, engine::Random* random);

}  // namespace town
