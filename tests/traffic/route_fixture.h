#pragma once
// A small real board for route and trip tests: the shipped cell template with the
// path search, the shipped building templates (houses, stores, the main street)
// placed by hand at chosen entrance cells, the route controller, and the play
// state set to play. Roads are drawn with the board fixture's drawing steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/house.h"
#include "board/main_street.h"
#include "board/store.h"
#include "core/global_variables.h"
#include "economy/traffic_controller.h"
#include "engine/prefs.h"
#include "services/remote_config_manager.h"
#include "tests/board/placement_fixture.h"
#include "tests/traffic/pathfinding_fixture.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_manager.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/target_pair.h"

namespace town::testing {

// (first index, second index) of a cell, as GridRowColumn holds it.
using CellIndex = std::pair<int, int>;

class RouteBoardTest : public PathfindingTest {
 protected:
  RouteBoardTest() {
    GlobalVariables::Reset();
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    tuning = GlobalVariables::RemoteConfig.get();
    tuning->CarSpawnTimeGrocery = tuning->CarSpawnTimeElectronic = tuning->CarSpawnTimeClothes = 20.0f;
    tuning->CargoSpawnTime = 40.0f;
    traffic = &scene.CreateObject("TrafficController").AddComponent<TrafficController>(prefs);
    traffic->playerState = TrafficController::PlayerState::play;
    routes = &scene.CreateObject("PathCalculationController").AddComponent<PathCalculationController>(&prefs);
  }
  ~RouteBoardTest() override { GlobalVariables::Reset(); }

  // A board of `rows` by `columns` cells with the path search filled.
  void Board(int rows, int columns) { BuildBoard(rows, columns); }

  // A building from a shipped template whose entrance is the given cell; it starts
  // on the next frame.
  SpawnPointController& Place(const std::string& file, const std::string& name, CellIndex entrance) {
    static const std::shared_ptr<const engine::ObjectTemplate> house = ShippedBuilding("house.json");
    static const std::shared_ptr<const engine::ObjectTemplate> store = ShippedBuilding("store3x2.json");
    static const std::shared_ptr<const engine::ObjectTemplate> street = ShippedBuilding("main_street.json");
    const engine::ObjectTemplate& tmpl = file == "house.json" ? *house : file == "store3x2.json" ? *store : *street;
    // Far from the board: the buildings' colliders stay out of every board ray.
    engine::GameObject& object = scene.Instantiate(tmpl, engine::Vec3(-500.0f, 0.0f, -500.0f), engine::kIdentity);
    object.SetName(name);
    auto& controller = *object.GetComponent<SpawnPointController>();
    const engine::Vec2 cell(static_cast<float>(entrance.first), static_cast<float>(entrance.second));
    controller.TargetName = name;
    controller.PositionOnTheGrid = cell;
    controller.HalfwayOffset = engine::Vec2(0.0f);
    controller.HalfWayPositionOnTheGrid = cell;
    return controller;
  }

  // A set house (its placement pop-up closed) with a trip pattern.
  SpawnPointController& AddHouse(CellIndex entrance, std::vector<std::string> pattern = {"G-1"},
                                 const std::string& name = "House-BLUE-1") {
    SpawnPointController& house = Place("house.json", name, entrance);
    house.TargetPattern = std::move(pattern);
    if (engine::GameObject* popup = house.GetComponent<House>()->Popup.Get()) popup->SetActive(false);
    return house;
  }

  SpawnPointController& AddMainStreet(CellIndex entrance, std::vector<std::string> pattern = {"G-1"}) {
    SpawnPointController& street = Place("main_street.json", "MainStreet", entrance);
    street.TargetPattern = std::move(pattern);
    return street;
  }

  // A store known to the route controller, named like placement names stores.
  Store& AddStore(const std::string& name, StoreTypes kind, CellIndex entrance) {
    Store& store = *Place("store3x2.json", name, entrance).GetComponent<Store>();
    store.StoreType = kind;
    routes->AddNewStore(store);
    return store;
  }

  static engine::GameObject* PointOf(const engine::Component& building) {
    return building.GetComponent<TargetPair>()->TargetTransform.Get();
  }

  // Plays `seconds` in frames of `frame` seconds (a power of two keeps sums exact).
  void Play(float seconds, float frame = 0.125f) {
    for (float t = 0.0f; t < seconds; t += frame) scene.Step(frame);
  }

  engine::Prefs prefs;
  RemoteConfigManager* tuning = nullptr;
  TrafficController* traffic = nullptr;
  PathCalculationController* routes = nullptr;
};

}  // namespace town::testing
