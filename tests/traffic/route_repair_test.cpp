// Repairing the route of a car whose road was deleted under it, and offering
// homecoming cars a newer route.
#include <gtest/gtest.h>

#include "tests/traffic/route_fixture.h"
#include "traffic/car_controller_new.h"

namespace town::testing {
namespace {

using CellList = std::vector<std::pair<int32_t, int32_t>>;

class RouteRepairTest : public RouteBoardTest {
 protected:
  // Row 1 is a road from column 0 to 6; row 3 a detour joined to it at columns 1 and 5.
  void Roads(bool withDetour) {
    Board(5, 7);
    Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
    if (withDetour) Draw({{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {2, 5}, {1, 5}});
  }

  // A car on (1, 2), entered from the left, heading along row 1 to (1, 5).
  CarControllerNew& CarOnTheRoad() {
    CarControllerNew& car = scene.CreateObject("Car").AddComponent<CarControllerNew>();
    const PathNodeList* route = search->FindPath(1, 1, 5, 1);
    if (route) car.MyPath = *route;
    Cell(1, 2).EnterPoint = PointType::left;
    car.CurrentGridBase = &Cell(1, 2);
    car.BeforeGridBase = &Cell(1, 1);
    return car;
  }
};

TEST_F(RouteRepairTest, CarWithoutANewRouteKeepsItsOldOne) {
  Roads(false);
  CarControllerNew& car = CarOnTheRoad();
  const PathNodeList old = car.MyPath;
  ASSERT_FALSE(old.empty());
  Cell(1, 3).RoadType = RoadTypeEnum::CLEANED;
  EXPECT_FALSE(PathManager::FindPathForDeletedRoad(car));
  EXPECT_EQ(car.MyPath, old);
  EXPECT_FALSE(car.HasDeletedRoadPath);
}

// The repair needs no route store: a customer driving home from a store (whose
// spawn controller keeps none) is repaired by the same search.
TEST_F(RouteRepairTest, CarWithANewRouteTakesItFromTheCellItIsOn) {
  Roads(true);
  CarControllerNew& car = CarOnTheRoad();
  Cell(1, 3).RoadType = RoadTypeEnum::CLEANED;
  ASSERT_TRUE(PathManager::FindPathForDeletedRoad(car));
  EXPECT_TRUE(car.HasDeletedRoadPath);
  const CellList cells = Cells(&car.MyPath.Nodes());
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front(), (std::pair<int32_t, int32_t>{2, 1}));
  EXPECT_EQ(cells.back(), (std::pair<int32_t, int32_t>{5, 1}));
  for (const auto& cell : cells) EXPECT_NE(cell, (std::pair<int32_t, int32_t>{3, 1}));
}

TEST_F(RouteRepairTest, StartCellFollowsHowTheCarEnteredItsCell) {
  Roads(true);
  struct Case {
    PointType enter;
    GridOccuiedTypes occupied;
    std::pair<int32_t, int32_t> start;  // node (x, y) the repaired route starts on
  };
  // On a side-entered road the car's own cell; on an entrance cell the one before;
  // inside a junction (no side entry) the junction cell it chose.
  const std::vector<Case> cases{
      {PointType::left, GridOccuiedTypes::TWO_WAY_ROAD, {2, 1}},
      {PointType::top, GridOccuiedTypes::HALF_WAY_ROAD, {1, 1}},
      {PointType::none, GridOccuiedTypes::TWO_WAY_ROAD, {4, 1}},
      {PointType::topRightCorner, GridOccuiedTypes::TWO_WAY_ROAD, {4, 1}},
  };
  for (const Case& c : cases) {
    CarControllerNew& car = CarOnTheRoad();
    car._selectedGridBase = &Cell(1, 4);
    Cell(1, 2).EnterPoint = c.enter;
    Cell(1, 2).OccupiedType = c.occupied;
    ASSERT_TRUE(PathManager::FindPathForDeletedRoad(car));
    EXPECT_EQ(Cells(&car.MyPath.Nodes()).front(), c.start) << static_cast<int>(c.enter);
    Cell(1, 2).OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
  }
}

TEST_F(RouteRepairTest, CarWithNoCellOrNoRouteIsLeftAlone) {
  Roads(true);
  CarControllerNew& lost = CarOnTheRoad();
  lost.CurrentGridBase = {};
  lost._selectedGridBase = {};
  EXPECT_FALSE(PathManager::FindPathForDeletedRoad(lost));
  CarControllerNew& empty = CarOnTheRoad();
  empty.MyPath.clear();
  EXPECT_FALSE(PathManager::FindPathForDeletedRoad(empty));
  EXPECT_FALSE(empty.HasDeletedRoadPath);
}

}  // namespace
}  // namespace town::testing
