// Roads drawn with a finger on a played board: the cells the drag crosses, their
// lanes, the road pieces taken and what traffic is told. Placement is not in these
// tests: a house's and a store's entrances are made as a building leaves them, a
// half-way cell whose entry side faces the building.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "tests/board/road_drawing_fixture.h"

namespace town::testing {
namespace {

using ::testing::UnorderedElementsAreArray;
using P = PointType;

// Each step's finger point lies 6 units past the next cell's centre, 26 from the
// centre of the cell the road has reached: far enough to count as entering it.
constexpr float kPast = 6.0f;

class RoadDrawingScenario : public RoadDrawingTest {
 protected:
  // House entrance (2, 2) facing its house below; up the column to (5, 2), then
  // right along the row to the store entrance (5, 6) facing its store above.
  void DrawTheL() {
    Entrance(2, 2, P::bottom);
    Entrance(5, 6, P::top);
    Drag({Over(2, 2), Over(3, 2, kPast), Over(4, 2, kPast), Over(5, 2, kPast), Over(5, 3, 0.0f, kPast),
          Over(5, 4, 0.0f, kPast), Over(5, 5, 0.0f, kPast), Over(5, 6, 0.0f, kPast)});
  }
};

TEST_F(RoadDrawingScenario, AnLShapedRoadFromAHouseToAStoreTakesOnePiecePerCellAndShapesEveryCell) {
  StartLevel(20);
  DrawTheL();

  EXPECT_EQ(tools->RoadCount, 20 - 7);
  // The house's entrance now leads up; the column is straight; the corner turns
  // right; the row is straight; the store's entrance joins the road to its driveway.
  EXPECT_THAT(ActiveLanes(Cell(2, 2).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}})));
  for (int i : {3, 4})
    EXPECT_THAT(ActiveLanes(Cell(i, 2).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}})))
        << "cell " << i << ",2";
  EXPECT_THAT(ActiveLanes(Cell(5, 2).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::bottom, P::right}})));
  for (int j : {3, 4, 5})
    EXPECT_THAT(ActiveLanes(Cell(5, j).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::left, P::right}})))
        << "cell 5," << j;
  EXPECT_THAT(ActiveLanes(Cell(5, 6).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::left, P::top}})));
  for (auto [i, j] : std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}})
    EXPECT_EQ(Cell(i, j).OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD) << i << "," << j;

  // No building table in this scene: the join of the two entrances is a network
  // change for every scheduler, announced once.
  EXPECT_EQ(roadCreatedEvents, 1);
  EXPECT_EQ(EventsNamed("Road-Drawed"), 1);
  EXPECT_EQ(EventsNamed("action_no_more_move"), 0);
}

TEST_F(RoadDrawingScenario, AJoinOfTwoEntrancesMakesBothBuildingsRecomputeInsteadOfRaisingTheEvent) {
  auto& table = scene->CreateObject("Routes").AddComponent<EntranceTable>();
  auto& house = scene->CreateObject("House").AddComponent<CountingBuilding>();
  auto& store = scene->CreateObject("Store").AddComponent<CountingBuilding>();
  table.entrances = {{engine::Vec2(2, 2), &house}, {engine::Vec2(5, 6), &store}};
  scene->System<DrawingLinks>().Offer(table, table);
  StartLevel(20);
  DrawTheL();

  EXPECT_EQ(roadCreatedEvents, 0);
  for (const CountingBuilding* building : {&house, &store}) {
    EXPECT_EQ(building->pathRefreshes, 1) << building->Owner().Name();
    EXPECT_EQ(building->dictionaries, 1) << building->Owner().Name();
  }
  EXPECT_EQ(tools->RoadCount, 13);
}

TEST_F(RoadDrawingTest, AFingerThatJumpsOverCellsFillsTheGapThenEntersTheCellByTheNormalStep) {
  StartLevel(10);
  Entrance(4, 4, P::bottom);
  Press(Over(4, 4));
  MoveTo(Over(4, 7));  // three cells along the row within one frame

  EXPECT_EQ(Cell(4, 5).OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  EXPECT_EQ(Cell(4, 6).OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);  // the open end
  EXPECT_EQ(Cell(4, 7).OccupiedType, GridOccuiedTypes::NONE);
  EXPECT_EQ(tools->RoadCount, 8);

  MoveTo(Over(4, 7, 0.0f, kPast));
  Release(Over(4, 7, 0.0f, kPast));
  EXPECT_EQ(Cell(4, 6).OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  EXPECT_EQ(Cell(4, 7).OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_THAT(ActiveLanes(Cell(4, 5).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::left, P::right}})));
  EXPECT_EQ(tools->RoadCount, 7);
  EXPECT_EQ(roadCreatedEvents, 0);  // only empty ground was entered
}

// A fast swipe asks for more pieces than are left: the fill stops at the last one.
TEST_F(RoadDrawingTest, WithOnePieceALongSwipeSpendsExactlyOneAndShowsTheNoticeOnce) {
  StartLevel(1);
  Entrance(1, 1, P::bottom);
  Press(Over(1, 1));
  MoveTo(Over(1, 8));
  MoveTo(Over(1, 9, 0.0f, kPast));
  Release(Over(1, 9, 0.0f, kPast));

  EXPECT_EQ(tools->RoadCount, 0);
  EXPECT_EQ(Cell(1, 2).OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  for (int j = 3; j < kBoardSize; ++j) EXPECT_EQ(Cell(1, j).OccupiedType, GridOccuiedTypes::NONE) << "cell 1," << j;
  EXPECT_TRUE(road->NoticeShown());
  EXPECT_EQ(EventsNamed("action_no_more_move"), 1);
}

TEST_F(RoadDrawingTest, ADragWithNoPiecesLeftDrawsNothingAndShowsTheNotice) {
  StartLevel(0);
  Entrance(3, 3, P::bottom);
  Drag({Over(3, 3), Over(4, 3, kPast), Over(5, 3, kPast)});

  EXPECT_EQ(tools->RoadCount, 0);
  EXPECT_EQ(Cell(3, 3).OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_EQ(Cell(4, 3).OccupiedType, GridOccuiedTypes::NONE);
  EXPECT_EQ(Cell(5, 3).OccupiedType, GridOccuiedTypes::NONE);
  EXPECT_TRUE(road->NoticeShown());
  EXPECT_EQ(EventsNamed("action_no_more_move"), 1);

  // The notice goes after a second; a later drag shows it again.
  Frames(70);
  EXPECT_FALSE(road->NoticeShown());
  Drag({Over(3, 3), Over(4, 3, kPast)});
  EXPECT_EQ(EventsNamed("action_no_more_move"), 2);
}

TEST_F(RoadDrawingTest, AStepFromARoadOntoEmptyGroundIsSilentAndOntoARoadRaisesTheEvent) {
  StartLevel(10);
  Entrance(2, 2, P::bottom);
  Drag({Over(2, 2), Over(3, 2, kPast)});  // a dead end at (3, 2)
  Entrance(2, 4, P::bottom);
  Drag({Over(2, 4), Over(3, 4, kPast)});  // another at (3, 4)
  EXPECT_EQ(roadCreatedEvents, 0);

  // From the first road's end over empty (3, 3) onto the second road's end.
  Drag({Over(3, 2), Over(3, 3, 0.0f, kPast), Over(3, 4, 0.0f, kPast)});
  EXPECT_EQ(roadCreatedEvents, 1);
  EXPECT_THAT(ActiveLanes(Cell(3, 3).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::left, P::right}})));
  EXPECT_EQ(tools->RoadCount, 10 - 4);
}

TEST_F(RoadDrawingTest, APressOnEmptyGroundPansAndItsReleaseReportsNoRoad) {
  StartLevel(10);
  Drag({Over(6, 6), Over(7, 6, kPast)});
  EXPECT_EQ(Cell(7, 6).OccupiedType, GridOccuiedTypes::NONE);
  EXPECT_EQ(drawing->CurrentInputActionType, DoubleWay::InputActionTypes::DRAW_ROAD);  // back after the pan
  EXPECT_EQ(EventsNamed("Road-Drawed"), 0);
  EXPECT_EQ(tools->RoadCount, 10);
}

// The touch began while the level was not played, so no drag ever had a cell.
TEST_F(RoadDrawingTest, AReleaseWithoutACurrentCellTouchesNoCell) {
  StartLevel(10);
  traffic->playerState = TrafficController::PlayerState::pause;
  Press(Over(2, 2));
  traffic->playerState = TrafficController::PlayerState::play;
  MoveTo(Over(2, 3));
  Release(Over(2, 3));
  EXPECT_EQ(EventsNamed("Road-Drawed"), 0);
  EXPECT_FALSE(drawing->CanDraw);
}

// The cell the road had reached went away during the drag (a board reload).
TEST_F(RoadDrawingTest, AReleaseAfterTheCurrentCellWentAwayTouchesNoMissingCell) {
  StartLevel(10);
  Entrance(2, 2, P::bottom);
  Press(Over(2, 2));
  MoveTo(Over(3, 2, kPast));
  ASSERT_EQ(drawing->CurrentGrid.Get(), &Cell(3, 2));
  scene->Destroy(Cell(3, 2).Owner());
  scene->Destroy(Cell(2, 2).Owner());
  Frames(1);
  Release(Over(4, 2));
  EXPECT_FALSE(drawing->CanDraw);
  EXPECT_EQ(EventsNamed("Road-Drawed"), 0);
}

TEST_F(RoadDrawingTest, TheGridBuildLaysTheInitialRoadThroughTheInterpreter) {
  grid->SetInitialRoad(engine::Vec2(0, 0), engine::Vec2(4, 2));
  StartLevel(5);
  EXPECT_THAT(ActiveLanes(Cell(0, 2).RoadSplines), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}})));
  for (int i : {1, 2}) EXPECT_EQ(Cell(i, 2).OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD) << i;
  EXPECT_EQ(Cell(3, 2).OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  // The tools start after the build and take the record's budget whole.
  EXPECT_EQ(tools->RoadCount, 5);
  EXPECT_EQ(roadCreatedEvents, 0);
}

}  // namespace
}  // namespace town::testing

namespace town::testing {
namespace {

// A second press within 0.3 s (unscaled) of the tap before it is a double tap.
TEST_F(RoadDrawingTest, ASecondPressCountsAsADoubleTapOnlyWithinTheLimit) {
  StartLevel(10);
  for (const auto& [gapSeconds, isDoubleTap] : {std::pair{0.2f, true}, std::pair{0.4f, false}}) {
    Frames(30);
    Press(Over(6, 6));
    Release(Over(6, 6));
    Frames(static_cast<int>(gapSeconds / kFrame + 0.5f) - 1);
    EXPECT_EQ(drawing->CheckDoubleTap(), isDoubleTap) << gapSeconds << " s";
  }
}

}  // namespace
}  // namespace town::testing
