#include "game/level_traffic.h"

#include <string>
#include <utility>
#include <vector>

#include "board/delete_roads.h"
#include "board/store_spawner.h"
#include "core/content_reader.h"
#include "core/stage_board_builder.h"
#include "economy/upgrade.h"
#include "economy/upgrade_panel.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "traffic/junction_traffic_controller.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/pathfinding.h"
#include "traffic/pooling_manager.h"
#include "traffic/scene_random.h"
#include "traffic/vehicle_template_loader.h"

namespace town {
namespace {

// Clones each pool makes when the run starts; busy moments grow a pool by 50.
constexpr int kPoolStartCount = 20;

void LogProblems(engine::Log& log, const std::string& what, const std::vector<ContentError>& errors) {
  for (const ContentError& error : errors) log.Error(what + ": " + error.Message());
}

// The pools live on a persistent object made by the first level of the run.
void BuildPools(engine::Scene& scene, const std::filesystem::path& templates, engine::Log& log) {
  if (PoolingManager::Instance) return;
  std::vector<ContentError> errors;
  const auto car = LoadVehicleTemplate(templates / "car.json", errors);
  const auto truck = LoadVehicleTemplate(templates / "truck.json", errors);
  const auto label = LoadLabelTemplate(templates / "earn_money.json", errors);
  LogProblems(log, "Vehicle template", errors);
  std::vector<PoolingManager::PoolObject> pools;
  if (car) pools.push_back({.key = PoolingManager::kCarKey, .objectTemplate = *car});
  if (truck) pools.push_back({.key = PoolingManager::kTruckKey, .objectTemplate = *truck});
  if (label) {
    pools.push_back({.key = PoolingManager::kEarnMoneyKey, .objectTemplate = *label});
    pools.push_back({.key = PoolingManager::kHappinessPointKey, .objectTemplate = *label});
  }
  PoolingManager& manager = scene.CreateObject("PoolingManager").AddComponent<PoolingManager>(std::move(pools), &log);
  manager.StartCount = kPoolStartCount;
}

}  // namespace

std::shared_ptr<StageBoardBuilder> BuildLevelTraffic(engine::Scene& scene, const std::filesystem::path& contentFolder,
                                                     engine::Prefs& prefs, engine::Log& log, engine::Random* random) {
  if (random) scene.System<SceneRandom>().Use(*random);
  const std::filesystem::path templates = contentFolder / "templates";
  BuildPools(scene, templates, log);

  scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
  scene.CreateObject("PathCalculationController").AddComponent<PathCalculationController>(&prefs);
  scene.CreateObject("JunctionTrafficController").AddComponent<JunctionTrafficController>();
  scene.CreateObject("DeleteRoads").AddComponent<DeleteRoads>();
  Upgrade& upgrade = scene.CreateObject("Upgrade").AddComponent<Upgrade>();
  // The panel goes on the play screen's canvas, over the tool bar built before it.
  if (engine::GameObject* canvas = scene.Find("PlayCanvas")) BuildUpgradePanel(*canvas, upgrade);

  std::vector<ContentError> errors;
  BuildingTemplates buildings = BuildingTemplates::Load(templates, errors);
  LogProblems(log, "Building template", errors);
  StoreSpawner& placer = scene.CreateObject("StoreSpawner").AddComponent<StoreSpawner>();
  placer.HousePrefab = buildings.House;
  for (const StoreTypes kind : {StoreTypes::GROCERY, StoreTypes::ELECTRONIC, StoreTypes::CLOTHES})
    placer.StorePrefabList.push_back({buildings.Store3x2, kind});

  auto stages = std::make_shared<StageBoardBuilder>(std::move(buildings), &log);
  stages->Prefs = &prefs;
  return stages;
}

}  // namespace town
