// Road shapes on small boards: which lanes a drawn road switches on, cell by cell.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace town::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using P = PointType;

class RoadShapes : public BoardTest {
 protected:
  void SetUp() override { Build(6, 6); }

  std::vector<std::string> Lanes(int i, int j) { return ActiveLanes(Cell(i, j).RoadSplines); }
  std::vector<std::string> Corners(int i, int j) { return ActiveLanes(Cell(i, j).CornerRoadSplines); }
  // Cells other than those listed that have any corner lane on.
  std::vector<std::string> OtherCornerRoads(const std::vector<std::pair<int, int>>& expected) {
    std::vector<std::string> others;
    for (const auto& ref : grid->AllList) {
      const GridBase* cell = ref.Get();
      const std::pair<int, int> at(static_cast<int>(cell->GridRowColumn.x), static_cast<int>(cell->GridRowColumn.y));
      if (ActiveSplineCount(cell->CornerRoadSplines) > 0 &&
          std::find(expected.begin(), expected.end(), at) == expected.end())
        others.push_back(cell->Owner().Name());
    }
    return others;
  }
};

TEST_F(RoadShapes, AStraightRoadRunsBothWaysThroughEachCellAndEndsOpen) {
  Entrance(2, 2, P::bottom);
  Draw({{2, 2}, {3, 2}, {4, 2}});
  EXPECT_THAT(Lanes(2, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}})));
  EXPECT_THAT(Lanes(3, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}})));
  EXPECT_EQ(Cell(2, 2).ExitPoint, P::top);
  EXPECT_EQ(Cell(3, 2).EnterPoint, P::bottom);
  EXPECT_EQ(Cell(3, 2).OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  // The open end: entered, but no lane until the road goes on from it.
  EXPECT_EQ(Cell(4, 2).OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_EQ(Cell(4, 2).EnterPoint, P::bottom);
  EXPECT_THAT(Lanes(4, 2), IsEmpty());
  EXPECT_EQ(drawing->roadCreatedEvents, 0);
}

TEST_F(RoadShapes, LinkingSidewaysSetsTheExitAndTheEntryBySide) {
  Entrance(3, 3, P::bottom);
  Draw({{3, 3}, {3, 4}});
  EXPECT_EQ(Cell(3, 3).ExitPoint, P::right);
  EXPECT_EQ(Cell(3, 4).EnterPoint, P::left);
  Entrance(1, 4, P::top);
  Draw({{1, 4}, {1, 3}});
  EXPECT_EQ(Cell(1, 4).ExitPoint, P::left);
  EXPECT_EQ(Cell(1, 3).EnterPoint, P::right);
}

TEST_F(RoadShapes, ACornerJoinsTheEntrySideToTheTurn) {
  Entrance(2, 2, P::bottom);
  Draw({{2, 2}, {3, 2}, {3, 3}});
  EXPECT_THAT(Lanes(3, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, P::right}})));
  EXPECT_EQ(Cell(3, 3).EnterPoint, P::left);
}

TEST_F(RoadShapes, ASecondLinkFromAStraightRoadMakesATAndAThirdACross) {
  Entrance(2, 2, P::bottom);
  Draw({{2, 2}, {3, 2}, {4, 2}});
  Draw({{3, 2}, {3, 3}});
  EXPECT_THAT(Lanes(3, 2),
              UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}, {P::bottom, P::right}, {P::top, P::right}})));
  Draw({{3, 2}, {3, 1}});
  EXPECT_THAT(Lanes(3, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top},
                                                             {P::bottom, P::right},
                                                             {P::top, P::right},
                                                             {P::bottom, P::left},
                                                             {P::top, P::left},
                                                             {P::right, P::left}})));
}

TEST_F(RoadShapes, ARoadReachingTheSideOfAStraightRoadJoinsEveryWayItRuns) {
  Entrance(2, 2, P::bottom);
  Draw({{2, 2}, {3, 2}, {4, 2}});
  Entrance(3, 4, P::right);
  Draw({{3, 4}, {3, 3}, {3, 2}});
  EXPECT_THAT(Lanes(3, 2),
              UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}, {P::right, P::top}, {P::right, P::bottom}})));
  EXPECT_EQ(Cell(3, 2).EnterPoint, P::right);
  EXPECT_EQ(drawing->roadCreatedEvents, 0);  // joining networks is the drawing tool's event
}

TEST_F(RoadShapes, ALinkOntoAnEmptyCellLeavesItAnOpenEndWithoutCurves) {
  Entrance(2, 2, P::bottom);
  Draw({{2, 2}, {2, 3}});
  GridDoubleRoad& end = Cell(2, 3);
  EXPECT_EQ(end.OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_EQ(end.EnterPoint, P::left);
  EXPECT_THAT(Lanes(2, 3), IsEmpty());
  for (const RoadSpline& lane : end.RoadSplines) EXPECT_FALSE(lane.Spline) << LaneName(lane) << " was made";
}

TEST_F(RoadShapes, ALinkOntoAHalfWayCellJoinsTheNewRoadToItsEarlierSide) {
  Entrance(2, 2, P::bottom);
  GridDoubleRoad& driveway = Entrance(2, 3, P::top);  // a building above it
  Draw({{2, 2}, {2, 3}});
  EXPECT_EQ(driveway.OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  EXPECT_EQ(driveway.EnterPoint, P::left);
  EXPECT_THAT(Lanes(2, 3), UnorderedElementsAreArray(TwoWay({{P::left, P::top}})));
  EXPECT_EQ(Cell(2, 2).HalfWayExitPoint(), P::top);
  EXPECT_EQ(Cell(2, 2).HalfWayEnterPoint(), P::left);
}

struct DiagonalCase {
  int di, dj;
  PointType exit, entry;
  std::pair<int, int> cornerCell;  // the lowest cell of the block the step crosses
  PointType cornerA, cornerB;
};

class DiagonalRoads : public RoadShapes, public ::testing::WithParamInterface<DiagonalCase> {};

TEST_P(DiagonalRoads, SwitchOnTheCornerLanesOfTheBlocksLowestCellAndRaiseTheRoadEvent) {
  const DiagonalCase& c = GetParam();
  Entrance(2, 2, P::bottom);
  Draw({{2, 2}, {2 + c.di, 2 + c.dj}});
  EXPECT_EQ(Cell(2, 2).ExitPoint, c.exit);
  EXPECT_EQ(Cell(2 + c.di, 2 + c.dj).EnterPoint, c.entry);
  EXPECT_THAT(Lanes(2, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, c.exit}})));
  EXPECT_THAT(Lanes(2 + c.di, 2 + c.dj), IsEmpty());
  EXPECT_THAT(Corners(c.cornerCell.first, c.cornerCell.second),
              UnorderedElementsAreArray(TwoWay({{c.cornerA, c.cornerB}})));
  EXPECT_THAT(OtherCornerRoads({c.cornerCell}), IsEmpty());
  EXPECT_EQ(drawing->roadCreatedEvents, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachDirection, DiagonalRoads,
    ::testing::Values(DiagonalCase{1, 1, P::topRight, P::bottomLeft, {2, 2}, P::topRightCorner, P::bottomLeftCorner},
                      DiagonalCase{1, -1, P::topLeft, P::bottomRight, {2, 1}, P::topLeftCorner, P::bottomRightCorner},
                      DiagonalCase{-1, 1, P::bottomRight, P::topLeft, {1, 2}, P::bottomRightCorner, P::topLeftCorner},
                      DiagonalCase{-1, -1, P::bottomLeft, P::topRight, {1, 1}, P::bottomLeftCorner, P::topRightCorner}),
    [](const auto& info) { return std::string(PointTypeName(info.param.exit)); });

TEST_F(RoadShapes, TwoCrossingDiagonalsTurnTheCornerIntoAFullCrossing) {
  Entrance(3, 3, P::bottom);
  Draw({{3, 3}, {4, 4}});
  EXPECT_THAT(Corners(3, 3), UnorderedElementsAreArray(TwoWay({{P::topRightCorner, P::bottomLeftCorner}})));
  Entrance(3, 4, P::bottom);
  Draw({{3, 4}, {4, 3}});
  // Four corner lanes on: every corner lane of the block comes on.
  EXPECT_THAT(Corners(3, 3), UnorderedElementsAreArray(TwoWay({{P::topRightCorner, P::bottomLeftCorner},
                                                               {P::topLeftCorner, P::bottomRightCorner},
                                                               {P::topRightCorner, P::topLeftCorner},
                                                               {P::topRightCorner, P::bottomRightCorner},
                                                               {P::bottomLeftCorner, P::topLeftCorner},
                                                               {P::bottomLeftCorner, P::bottomRightCorner}})));
  for (const RoadSpline& lane : Cell(3, 3).CornerRoadSplines) {
    ASSERT_TRUE(lane.Spline) << LaneName(lane);
    EXPECT_TRUE(lane.Spline->Owner().ActiveInHierarchy()) << LaneName(lane) << " is not shown";
  }
  EXPECT_EQ(drawing->roadCreatedEvents, 2);
}

TEST_F(RoadShapes, ALaneThatIsSwitchedOnIsMadeOnceAndShown) {
  Entrance(2, 2, P::bottom);
  Draw({{2, 2}, {3, 2}, {4, 2}});
  Draw({{3, 2}, {3, 3}});  // switches bottom-top on again among others
  int curveObjects = 0;
  for (const engine::Transform* child : Cell(3, 2).GetTransform().Children())
    if (child->Owner().GetComponentInChildren<engine::Spline>(true) && child->Owner().Name().rfind("Lane ", 0) == 0)
      ++curveObjects;
  EXPECT_EQ(curveObjects, 6);
  for (const RoadSpline& lane : Cell(3, 2).RoadSplines) {
    if (!lane.IsActive) continue;
    EXPECT_TRUE(lane.Spline->Owner().ActiveInHierarchy()) << LaneName(lane);
  }
}

TEST_F(RoadShapes, TheCornerCellOfAStepIsTheLowestCellOfItsBlock) {
  GridDoubleRoad& from = Cell(2, 2);
  const std::vector<std::pair<PointType, std::pair<int, int>>> table = {
      {P::bottomRight, {2, 1}}, {P::topLeftCorner, {2, 1}},     {P::topRight, {1, 1}},   {P::bottomLeftCorner, {1, 1}},
      {P::topLeft, {1, 2}},     {P::bottomRightCorner, {1, 2}}, {P::bottomLeft, {2, 2}}, {P::bottom, {2, 2}},
      {P::top, {2, 2}},         {P::topRightCorner, {2, 2}},    {P::none, {2, 2}}};
  for (const auto& [point, cell] : table)
    EXPECT_EQ(from.FindGridBase(point), &Cell(cell.first, cell.second)) << PointTypeName(point);
  EXPECT_EQ(Cell(0, 0).FindGridBase(P::topRight), nullptr) << "off the board";
  EXPECT_EQ(from.FindCornerGridBase(&Cell(4, 3)), &Cell(3, 2));
  EXPECT_EQ(from.FindCornerGridBase(&Cell(0, 3)), nullptr);
}

// A cell whose template lacks the lanes a link asks for keeps its shape.
TEST(RoadShapeWithoutCurves, ALinkAskingForAMissingLaneChangesNoLane) {
  engine::Scene scene;
  GridManager& grid = scene.CreateObject("GridManager").AddComponent<GridManager>();
  engine::ObjectTemplate straightOnly{.name = "Cell"};
  straightOnly.With([](engine::GameObject& object) {
    auto& cell = object.AddComponent<GridDoubleRoad>();
    cell.RoadSplines = {{P::bottom, P::top, {}, nullptr, false}, {P::top, P::bottom, {}, nullptr, false}};
  });
  grid.SetGridPiece(std::make_shared<const engine::ObjectTemplate>(straightOnly));
  grid.InitGrid(3, 3);
  auto* s = dynamic_cast<GridDoubleRoad*>(grid.GetGridBaseAtIndex({1, 1}));
  ASSERT_NE(s, nullptr);
  s->EnterPoint = P::bottom;
  s->SetRoad(*grid.GetGridBaseAtIndex({1, 2}));
  EXPECT_THAT(ActiveLanes(s->RoadSplines), IsEmpty());
  EXPECT_EQ(s->ExitPoint, P::right);
  EXPECT_EQ(s->GetOriginalSpline(P::left), nullptr);
}

}  // namespace
}  // namespace town::testing
