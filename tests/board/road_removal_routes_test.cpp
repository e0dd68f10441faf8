// Deleting a road cell drops every stored route through it from the route store of
// every trip origin (the houses and the main street) at once, before the cell waits
// for its vehicles to leave; routes that avoid it stay.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/board/road_removal_fixture.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_manager.h"
#include "traffic/spawn_point_controller.h"

namespace town::testing {
namespace {

using P = PointType;

class RoadRemovalRoutes : public RoadRemovalTest {
 protected:
  void SetUp() override {
    routes = &scene->CreateObject("PathCalculationController").AddComponent<PathCalculationController>();
    store = &scene->CreateObject("StoreTarget");
  }

  // A trip origin standing idle: only its route store matters here.
  PathManager& Origin(const std::string& name, GridOccuiedTypes kind) {
    engine::GameObject& object = scene->CreateObject(name);
    object.SetActive(false);
    auto& controller = object.AddComponent<SpawnPointController>();
    controller.SpawnerType = kind;
    routes->AllSpawnPointControllers.emplace_back(&controller);
    return object.AddComponent<PathManager>();
  }

  PathNodeList Route(const Cells& cells) {
    PathNodeList route;
    for (const auto& [i, j] : cells) route.emplace_back(Cell(i, j).GetPathNode());
    return route;
  }

  PathCalculationController* routes = nullptr;
  engine::GameObject* store = nullptr;
};

TEST_F(RoadRemovalRoutes, EveryOriginLosesItsRoutesThroughTheCellAndKeepsTheOthers) {
  StartLevelWith(3);
  Entrance(1, 2, P::bottom);
  Lay({{1, 2}, {2, 2}, {3, 2}, {4, 2}});
  const Cells through = {{1, 2}, {2, 2}, {3, 2}};
  const Cells around = {{1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}};
  PathManager& house = Origin("House", GridOccuiedTypes::HOUSE);
  PathManager& mainStreet = Origin("MainStreet", GridOccuiedTypes::MAIN_STREET);
  for (PathManager* origin : {&house, &mainStreet}) {
    origin->AddPathTo(store, Route(through));
    origin->AddPathTo(store, Route(around));
  }
  Park(2, 2);  // the routes go at once, not when the cell is let go
  SlideToDelete({{2, 2}});

  for (const PathManager* origin : {&house, &mainStreet}) {
    SCOPED_TRACE(origin->Owner().Name());
    ASSERT_EQ(origin->AllPathsFromHere.size(), 1u);
    ASSERT_EQ(origin->AllPathsFromHere.front().Paths.size(), 1u);
    EXPECT_EQ(origin->AllPathsFromHere.front().Paths.front().Path.size(), around.size());
  }
}

TEST_F(RoadRemovalRoutes, AnOriginWhoseOnlyRouteRanThroughTheCellHasNoRouteLeft) {
  StartLevelWith(3);
  Entrance(1, 2, P::bottom);
  Lay({{1, 2}, {2, 2}, {3, 2}});
  PathManager& house = Origin("House", GridOccuiedTypes::HOUSE);
  house.AddPathTo(store, Route({{1, 2}, {2, 2}, {3, 2}}));
  SlideToDelete({{2, 2}});
  EXPECT_FALSE(house.HasAnyRoute());
  EXPECT_FALSE(house.HasRoute(store));
}

}  // namespace
}  // namespace town::testing
