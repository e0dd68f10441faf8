#pragma once
// A small played board for the vehicles: the grid from the shipped cell template,
// the physics world, the play state in play with the day clock running, junction
// control, happiness, the wallet and the pools built from the shipped vehicle and
// label templates. Roads are drawn with the board fixture's drawing steps; a
// vehicle spawner made here sends cars along an exit curve that ends on a cell's
// lane entry, exactly as a building's spawner does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/junction_point.h"
#include "board/point_types.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "engine/collider.h"
#include "engine/physics_world.h"
#include "engine/prefs.h"
#include "persistence/game_data.h"
#include "services/remote_config_manager.h"
#include "tests/board/board_fixture.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"
#include "traffic/junction_traffic_controller.h"
#include "traffic/path_node.h"
#include "traffic/pooling_manager.h"
#include "traffic/scene_random.h"
#include "traffic/vehicle_template_loader.h"

namespace town::testing {

inline std::filesystem::path TemplatePath(const std::string& name) {
  return ShippedCellTemplatePath().parent_path() / name;
}

// Loaded once per test program: every test clones the same templates.
inline const engine::ObjectTemplate& ShippedVehicle(const std::string& file) {
  static std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> loaded;
  auto& slot = loaded[file];
  if (!slot) {
    std::vector<ContentError> errors;
    slot = file == "earn_money.json" ? LoadLabelTemplate(TemplatePath(file), errors)
                                     : LoadVehicleTemplate(TemplatePath(file), errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
    if (!slot) throw std::runtime_error("cannot load " + file);
  }
  return *slot;
}

class VehicleTest : public BoardTest {
 protected:
  using P = PointType;
  static constexpr float kFrame = 1.0f / 60.0f;

  VehicleTest() {
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    GlobalVariables::GameData = std::make_shared<GameData>();
    tuning().CarCountGrocery = 2;
    tuning().CarCountClothes = 1;
    tuning().CarCountElectronic = 1;
    tuning().CargoCount = 2;
    scene.System<engine::PhysicsWorld>();
    scene.System<SceneRandom>().Use(random);

    traffic = &scene.CreateObject("TrafficController").AddComponent<TrafficController>(prefs);
    traffic->playerState = TrafficController::PlayerState::play;
    day = &scene.CreateObject("DayManagement").AddComponent<DayManagement>();
    day->IsTimeActivate = true;
    junctions = &scene.CreateObject("JunctionTrafficController").AddComponent<JunctionTrafficController>();
    happiness = &scene.CreateObject("Happiness").AddComponent<HappinesController>();
    happiness->FillBarCurrentCount = 100.0f;
    wallet = &scene.CreateObject("DataManager").AddComponent<DataManager>();
    level = &scene.CreateObject("LevelManager").AddComponent<LevelManager>(std::vector<LevelPatternData>{}, &log);
    pools = &scene.CreateObject("PoolingManager")
                 .AddComponent<PoolingManager>(std::vector<PoolingManager::PoolObject>{
                     {.key = PoolingManager::kCarKey, .objectTemplate = ShippedVehicle("car.json")},
                     {.key = PoolingManager::kTruckKey, .objectTemplate = ShippedVehicle("truck.json")},
                     {.key = PoolingManager::kEarnMoneyKey, .objectTemplate = ShippedVehicle("earn_money.json")}});
  }
  ~VehicleTest() override { GlobalVariables::Reset(); }

  static RemoteConfigManager& tuning() { return *GlobalVariables::RemoteConfig; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::Vec3 CellCentre(int i, int j) const { return grid->GetGridWorldPosition(engine::Vec2(i, j)); }

  // The junction point of a cell standing on `side` (tag "junctionPoint").
  engine::GameObject& JunctionAt(int i, int j, P side, const char* tag = "junctionPoint") {
    for (JunctionPoint* point : Cell(i, j).Owner().GetComponentsInChildren<JunctionPoint>(true))
      if (point->JunctionType == side && point->Owner().CompareTag(tag)) return point->Owner();
    throw std::runtime_error("no junction point");
  }

  // A ray hit on a junction point, as the forward ray reports it.
  VehicleRayHit HitOn(engine::GameObject& point) {
    VehicleRayHit hit;
    hit.collider = point.GetComponent<engine::Collider>();
    hit.point = point.GetTransform().Position();
    return hit;
  }

  PathNodeList Route(const std::vector<std::pair<int, int>>& cells) {
    PathNodeList route;
    for (const auto& [i, j] : cells) route.emplace_back(Cell(i, j).GetPathNode());
    return route;
  }

  // A building's spawner at `exitStart`: its exit curve runs straight to `exitEnd`.
  CarSpawner& NewSpawner(const engine::Vec3& exitStart, const engine::Vec3& exitEnd, engine::Transform* building = nullptr) {
    engine::GameObject& object = scene.CreateObject("CarSpawner", building);
    engine::GameObject& curve = scene.CreateObject("ExitCurve", &object.GetTransform());
    curve.AddComponent<engine::Spline>().SetControlPoints({exitStart, (exitStart + exitEnd) * 0.5f, exitEnd});
    scene.CreateObject("ExitPoint", &object.GetTransform()).GetTransform().SetPosition(exitStart);
    CarSpawner& spawner = object.AddComponent<CarSpawner>();
    spawner.SetSplinePath("ExitCurve");
    return spawner;
  }

  // An arrival collider ("Kill") centred at `at`.
  engine::GameObject& NewArrival(const engine::Vec3& at) {
    engine::GameObject& object = scene.CreateObject("Arrival");
    object.SetTag("Kill");
    object.GetTransform().SetPosition(at);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetCenter({0.0f, 2.0f, 0.0f});
    box.SetSize({3.0f, 4.0f, 3.0f});
    box.isTrigger = true;
    return object;
  }

  // The straight road of the drive tests: row 0 from (0, 0) to (0, 4), both ends
  // entrances of buildings on the left and on the right; the route leaves the last
  // cell by its building side.
  void StraightRoad() {
    Build(6, 6);
    Frames(1);  // the cells start: their path nodes learn their cells
    Entrance(0, 0, P::left);
    Entrance(0, 4, P::right);
    Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    Cell(0, 4).GetPathNode()->NodeExitPoint = P::right;
    Cell(0, 0).GetPathNode()->NodeExitPoint = P::left;
  }

  // A building at each end of row 0, as the straight road has them: a spawner whose
  // exit curve reaches (0, 0) from the left and an arrival past (0, 4).
  void BuildingsAtTheRowEnds() {
    home = &scene.CreateObject("Home");
    origin = &scene.CreateObject("Origin");
    const engine::Vec3 entry = CellCentre(0, 0) + engine::Vec3(-10.0f, 0.0f, -5.0f);
    spawner = &NewSpawner(entry - engine::Vec3(10.0f, 0.0f, 0.0f), entry);
    NewArrival(CellCentre(0, 4) + engine::Vec3(8.0f, 0.0f, -5.0f));
    Frames(1);
  }

  // A blue car from the row's first cell to its last, or null when the spawner refuses.
  CarControllerNew* SendAlongTheRow() {
    return spawner->SpawnCar(Route({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}), origin, home, SpawnerColors::BLUE,
                             false, false);
  }

  int CarsOn(int i, int j) { return static_cast<int>(Cell(i, j).GetPathNode()->CarsOnTheNode.size()); }

  engine::Random random{12345};
  // BuildingsAtTheRowEnds makes these.
  engine::GameObject* home = nullptr;
  engine::GameObject* origin = nullptr;
  CarSpawner* spawner = nullptr;
  engine::Prefs prefs;
  TrafficController* traffic = nullptr;
  DayManagement* day = nullptr;
  JunctionTrafficController* junctions = nullptr;
  HappinesController* happiness = nullptr;
  DataManager* wallet = nullptr;
  LevelManager* level = nullptr;
  PoolingManager* pools = nullptr;
};

}  // namespace town::testing
