// Road removal on a played board, phase by phase: a finger slid over road cells with
// the delete action marks them, each is let go once no vehicle stands on it, and
// the deletion budget is spent as cells go, counting the cells marked and not yet
// let go as spoken for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/board/road_removal_fixture.h"

namespace town::testing {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::UnorderedElementsAreArray;
using P = PointType;
using Occ = GridOccuiedTypes;

constexpr float kPast = 6.0f;  // a finger this far past a cell's centre has entered it

// P (1, 2), A (2, 2), B (3, 2), C (4, 2), drawn upwards from an open start at P:
// C is the open end.
const Cells kStraight = {{1, 2}, {2, 2}, {3, 2}, {4, 2}};

class RoadRemoval : public RoadRemovalTest {
 protected:
  void DrawStraight() {
    Entrance(1, 2, P::bottom);
    Lay(kStraight);
  }
};

TEST_F(RoadRemoval, DeletingTheMiddleOfAStraightRoadLeavesAHoleAndTurnsTheRoadBeforeItIntoAnOpenEnd) {
  StartLevelWith(3);
  DrawStraight();
  SlideToDelete({{3, 2}});

  // B is ground again, its lanes and their curves gone.
  EXPECT_EQ(Cell(3, 2).OccupiedType, Occ::NONE);
  EXPECT_EQ(Cell(3, 2).RoadType, RoadTypeEnum::NONE);
  EXPECT_THAT(Lanes(3, 2), IsEmpty());
  EXPECT_EQ(ShownLaneCurves(Cell(3, 2)), 0);
  // C pointed into the hole and goes with it.
  EXPECT_EQ(Cell(4, 2).OccupiedType, Occ::NONE);
  EXPECT_FALSE(StubShown(Cell(4, 2)));
  // A is the new open end, entered from P's side, with its stub and no lane.
  EXPECT_EQ(Cell(2, 2).OccupiedType, Occ::HALF_WAY_ROAD);
  EXPECT_EQ(Cell(2, 2).EnterPoint, P::bottom);
  EXPECT_THAT(Lanes(2, 2), IsEmpty());
  EXPECT_EQ(ShownLaneCurves(Cell(2, 2)), 0);
  EXPECT_TRUE(StubShown(Cell(2, 2)));
  EXPECT_THAT(Lanes(1, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}})));

  EXPECT_EQ(tools->DeleteCount, 2);
  EXPECT_EQ(storeCreatedEvents, 1);
  EXPECT_EQ(drawing->CurrentInputActionType, DoubleWay::InputActionTypes::DRAW_ROAD);
}

TEST_F(RoadRemoval, AMarkedCellKeepsItsLanesInTheRemovalColourUntilTheVehicleOnItHasLeft) {
  StartLevelWith(3);
  DrawStraight();
  Park(3, 2);
  SlideToDelete({{3, 2}});
  Frames(30);

  GridDoubleRoad& b = Cell(3, 2);
  EXPECT_EQ(b.RoadType, RoadTypeEnum::CLEANED);
  EXPECT_EQ(b.OccupiedType, Occ::TWO_WAY_ROAD);
  EXPECT_THAT(Lanes(3, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, P::top}})));
  EXPECT_EQ(ShownLaneCurves(b), 2);
  EXPECT_THAT(PaintOf(b.RoadSplines), Each(removal->DestroyBg));
  // Nothing around it changes yet, and nothing is spent yet.
  EXPECT_THAT(Lanes(2, 2), SizeIs(2));
  EXPECT_EQ(Cell(4, 2).OccupiedType, Occ::HALF_WAY_ROAD);
  EXPECT_EQ(tools->DeleteCount, 3);
  EXPECT_EQ(storeCreatedEvents, 1);

  Leave(3, 2);
  Frames(1);
  EXPECT_EQ(b.OccupiedType, Occ::NONE);
  EXPECT_EQ(Cell(2, 2).OccupiedType, Occ::HALF_WAY_ROAD);
  EXPECT_EQ(tools->DeleteCount, 2);
}

// (2, 2) to (3, 3) is a diagonal: its corner lanes live on (2, 2), the lowest cell of
// the block around it, and take the removal colour with either end.
TEST_F(RoadRemoval, MarkingAnEndOfADiagonalPaintsTheCornerLanesOfItsBlockToo) {
  StartLevelWith(3);
  Entrance(1, 2, P::bottom);
  Lay({{1, 2}, {2, 2}, {3, 3}, {4, 3}});
  ASSERT_EQ(ActiveSplineCount(Cell(2, 2).CornerRoadSplines), 2);
  Park(3, 3);
  SlideToDelete({{3, 3}});

  EXPECT_THAT(PaintOf(Cell(2, 2).CornerRoadSplines), Each(removal->DestroyBg));
  EXPECT_THAT(PaintOf(Cell(2, 2).RoadSplines), Each(engine::Vec4(-1.0f)));  // the lower end keeps its look

  Leave(3, 3);
  Frames(1);
  EXPECT_EQ(ActiveSplineCount(Cell(2, 2).CornerRoadSplines), 0);
  EXPECT_EQ(ShownLaneCurves(Cell(2, 2)), 0);
}

TEST_F(RoadRemoval, WithOneDeletionALongSlideMarksOnlyTheFirstCellAndShowsTheNoticeOnce) {
  StartLevelWith(1);
  Entrance(1, 2, P::bottom);
  Lay({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
  for (int i : {2, 3, 4}) Park(i, 2);
  SlideToDelete({{2, 2}, {3, 2}, {4, 2}});

  EXPECT_EQ(Cell(2, 2).RoadType, RoadTypeEnum::CLEANED);
  for (int i : {3, 4}) {
    EXPECT_EQ(Cell(i, 2).RoadType, RoadTypeEnum::NONE) << "cell " << i << ",2";
    EXPECT_THAT(PaintOf(Cell(i, 2).RoadSplines), Each(engine::Vec4(-1.0f))) << "cell " << i << ",2";
  }
  EXPECT_EQ(removal->DeletionsLeft(), 0);
  EXPECT_EQ(tools->DeleteCount, 1);  // spent when the cell goes
  EXPECT_TRUE(deletion->NoticeShown());
  EXPECT_EQ(EventsNamed("action_no_more_move"), 1);
  EXPECT_EQ(storeCreatedEvents, 1);

  for (int i : {2, 3, 4}) Leave(i, 2);
  Frames(1);
  EXPECT_EQ(Cell(2, 2).OccupiedType, Occ::NONE);
  EXPECT_EQ(tools->DeleteCount, 0);

  // Used up: the next slide deletes nothing and the budget stays at 0.
  SlideToDelete({{4, 2}, {5, 2}});
  EXPECT_EQ(Cell(4, 2).RoadType, RoadTypeEnum::NONE);
  EXPECT_EQ(Cell(5, 2).OccupiedType, Occ::TWO_WAY_ROAD);
  EXPECT_EQ(tools->DeleteCount, 0);
  EXPECT_EQ(storeCreatedEvents, 1);
}

TEST_F(RoadRemoval, WithNoDeletionsNothingIsMarkedEvenOnAnEntrance) {
  StartLevelWith(0);
  BuildingEntrance(1, 2, P::bottom);
  Lay(kStraight);
  SlideToDelete({{1, 2}, {2, 2}});

  for (int i : {1, 2}) EXPECT_EQ(Cell(i, 2).RoadType, RoadTypeEnum::NONE) << "cell " << i << ",2";
  EXPECT_THAT(Lanes(2, 2), SizeIs(2));
  EXPECT_EQ(tools->DeleteCount, 0);
  EXPECT_TRUE(deletion->NoticeShown());
  EXPECT_EQ(storeCreatedEvents, 0);
}

// Two neighbours marked together: the first to go leaves the other to its own reset
// (its lanes still carry its vehicle), so each costs its deletion.
class NeighboursMarkedTogether : public RoadRemoval, public ::testing::WithParamInterface<bool> {};

TEST_P(NeighboursMarkedTogether, EachCostADeletionWhicheverGoesFirst) {
  const int first = GetParam() ? 3 : 2;
  const int second = GetParam() ? 2 : 3;
  StartLevelWith(5);
  DrawStraight();
  Park(2, 2);
  Park(3, 2);
  SlideToDelete({{2, 2}, {3, 2}});
  EXPECT_EQ(removal->DeletionsLeft(), 3);

  Leave(first, 2);
  Frames(1);
  EXPECT_EQ(Cell(first, 2).OccupiedType, Occ::NONE);
  EXPECT_EQ(Cell(second, 2).RoadType, RoadTypeEnum::CLEANED);  // still held, still marked
  EXPECT_THAT(Lanes(second, 2), SizeIs(2));
  EXPECT_EQ(tools->DeleteCount, 4);

  Leave(second, 2);
  Frames(1);
  EXPECT_EQ(Cell(second, 2).OccupiedType, Occ::NONE);
  EXPECT_EQ(Cell(4, 2).OccupiedType, Occ::NONE);           // C pointed into the hole
  EXPECT_EQ(Cell(1, 2).OccupiedType, Occ::HALF_WAY_ROAD);  // the road now ends at P
  EXPECT_EQ(tools->DeleteCount, 3);
}

INSTANTIATE_TEST_SUITE_P(RoadRemoval, NeighboursMarkedTogether, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "UpperFirst" : "LowerFirst"; });

TEST_F(RoadRemoval, DeletingAnEntranceIsFreeLeavesABareEntranceAndADragFromItJoinsTheBuildingAgain) {
  StartLevelWith(1);
  BuildingEntrance(2, 2, P::bottom);  // the house is below
  Lay({{2, 2}, {3, 2}, {4, 2}});
  Park(3, 2);
  SlideToDelete({{3, 2}});
  ASSERT_EQ(removal->DeletionsLeft(), 0);

  // The one deletion is spoken for, but the entrance costs none.
  SlideToDelete({{2, 2}});
  GridDoubleRoad& entrance = Cell(2, 2);
  EXPECT_EQ(entrance.OccupiedType, Occ::HALF_WAY_ROAD);
  EXPECT_EQ(entrance.RoadType, RoadTypeEnum::NONE);
  EXPECT_EQ(entrance.EnterPoint, P::bottom);
  EXPECT_THAT(Lanes(2, 2), IsEmpty());
  EXPECT_TRUE(StubShown(entrance));
  EXPECT_FALSE(deletion->NoticeShown());
  EXPECT_EQ(tools->DeleteCount, 1);
  EXPECT_EQ(storeCreatedEvents, 2);

  Leave(3, 2);
  Frames(1);
  EXPECT_EQ(Cell(3, 2).OccupiedType, Occ::NONE);
  EXPECT_EQ(tools->DeleteCount, 0);
  EXPECT_EQ(entrance.OccupiedType, Occ::HALF_WAY_ROAD);  // not pointing at the hole: stays

  Drag({Over(2, 2), Over(2, 3, 0.0f, kPast)});
  EXPECT_EQ(entrance.OccupiedType, Occ::TWO_WAY_ROAD);
  EXPECT_THAT(Lanes(2, 2), UnorderedElementsAreArray(TwoWay({{P::bottom, P::right}})));
}

TEST_F(RoadRemoval, DrawingOverAMarkedCellBringsItBackAndGivesItsDeletionBack) {
  StartLevelWith(1);
  DrawStraight();
  Park(3, 2);
  SlideToDelete({{3, 2}});
  ASSERT_EQ(removal->DeletionsLeft(), 0);

  Drag({Over(3, 2), Over(3, 3, 0.0f, kPast)});
  GridDoubleRoad& b = Cell(3, 2);
  EXPECT_EQ(b.RoadType, RoadTypeEnum::ACTIVE);
  // The lanes it had are the normal road again; the new ones are drawn as any road.
  EXPECT_THAT(PaintOf(b.RoadSplines), Not(Contains(removal->DestroyBg)));
  EXPECT_THAT(PaintOf(b.RoadSplines), Contains(removal->RoadMaterial).Times(2));
  EXPECT_EQ(removal->DeletionsLeft(), 1);

  Leave(3, 2);
  Frames(2);
  EXPECT_EQ(b.OccupiedType, Occ::TWO_WAY_ROAD);  // a road again: nothing lets it go
  EXPECT_EQ(tools->DeleteCount, 1);
}

TEST_F(RoadRemoval, ASlideOverTheWholeInitialRoadClearsItAndItsFarEndGoesWithItsNeighbour) {
  grid->SetInitialRoad({0.0f, 4.0f}, {5.0f, 4.0f});  // start (0, 4), road (1, 4) to (4, 4)
  StartLevelWith(10);
  ASSERT_EQ(Cell(4, 4).OccupiedType, Occ::HALF_WAY_ROAD);
  SlideToDelete({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});

  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(Cell(i, 4).OccupiedType, Occ::NONE) << "cell " << i << ",4";
    EXPECT_THAT(Lanes(i, 4), IsEmpty()) << "cell " << i << ",4";
    EXPECT_EQ(ShownLaneCurves(Cell(i, 4)), 0) << "cell " << i << ",4";
  }
  // Each cell but the far end was deleted; the far end pointed into the last hole.
  EXPECT_EQ(tools->DeleteCount, 10 - 4);
  EXPECT_EQ(storeCreatedEvents, 4);
}

}  // namespace
}  // namespace town::testing
