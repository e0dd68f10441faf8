// What a removed road cell leaves around it: every neighbour that led into it is
// rebuilt so that no lane leads into the hole. Open ends pointing at it go (a
// building's entrance stays an entrance), plain roads become open ends, junctions
// lose only the side facing it, and the corner lanes of a diagonal through it go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "tests/board/road_removal_fixture.h"

namespace town::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using P = PointType;
using Occ = GridOccuiedTypes;

constexpr float kPast = 6.0f;

struct CellAfter {
  std::pair<int, int> cell;
  Occ occupant;
  std::vector<std::pair<P, P>> lanes;        // two-way roads still on
  std::vector<std::pair<P, P>> cornerLanes;  // corner roads still on, when this cell keeps them
  std::optional<P> enterPoint;               // checked when given
};

struct ShapeCase {
  const char* name;
  // Drags, each from a road cell or from an open start entered from below.
  std::vector<Cells> strokes;
  std::pair<int, int> deleted;
  std::vector<CellAfter> after;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

const ShapeCase kShapes[] = {
    {"StraightBecomesADeadEnd",
     {{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}},
     {4, 3},
     {{{3, 3}, Occ::HALF_WAY_ROAD, {}, {}, P::bottom},
      {{2, 3}, Occ::TWO_WAY_ROAD, {{P::bottom, P::top}}, {}, std::nullopt},
      {{5, 3}, Occ::NONE, {}, {}, std::nullopt}}},
    {"CornerBecomesADeadEnd",
     {{{1, 3}, {2, 3}, {2, 4}, {2, 5}}},
     {2, 4},
     {{{2, 3}, Occ::HALF_WAY_ROAD, {}, {}, P::bottom}, {{2, 5}, Occ::NONE, {}, {}, std::nullopt}}},
    {"CrossBecomesAT",
     {{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {{3, 3}, {3, 4}, {3, 5}}, {{3, 3}, {3, 2}, {3, 1}}},
     {3, 4},
     {{{3, 3}, Occ::TWO_WAY_ROAD, {{P::bottom, P::top}, {P::bottom, P::left}, {P::top, P::left}}, {}, std::nullopt},
      {{3, 2}, Occ::TWO_WAY_ROAD, {{P::left, P::right}}, {}, std::nullopt},
      {{3, 5}, Occ::NONE, {}, {}, std::nullopt}}},
    {"TBecomesACorner",
     {{{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, {{3, 3}, {3, 4}, {3, 5}}},
     {4, 3},
     {{{3, 3}, Occ::TWO_WAY_ROAD, {{P::bottom, P::right}}, {}, std::nullopt},
      {{5, 3}, Occ::NONE, {}, {}, std::nullopt}}},
    // (2, 3) to (3, 4) is a diagonal: its corner lanes live on (2, 3), the lowest
    // cell of the block around it.
    {"DiagonalLosesItsCornerLanesWithItsUpperEnd",
     {{{1, 3}, {2, 3}, {3, 4}, {4, 4}}},
     {3, 4},
     {{{2, 3}, Occ::HALF_WAY_ROAD, {}, {}, P::bottom}, {{4, 4}, Occ::NONE, {}, {}, std::nullopt}}},
    {"DiagonalLosesItsCornerLanesWithItsLowerEnd",
     {{{1, 3}, {2, 3}, {3, 4}, {4, 4}, {5, 4}}},
     {2, 3},
     {{{2, 3}, Occ::NONE, {}, {}, std::nullopt},
      {{3, 4}, Occ::HALF_WAY_ROAD, {}, {}, P::top},
      {{1, 3}, Occ::HALF_WAY_ROAD, {}, {}, std::nullopt}}},
    // Two crossing diagonals make a full crossing of the block's corner; removing the
    // end (3, 4) leaves the other diagonal's corner lanes only.
    {"CrossingDiagonalsKeepTheOtherDiagonal",
     {{{1, 3}, {2, 3}, {3, 4}, {4, 4}}, {{4, 2}, {3, 3}, {2, 4}, {1, 5}}},
     {3, 4},
     {{{2, 3},
       Occ::HALF_WAY_ROAD,
       {},
       {{P::topRightCorner, P::topLeftCorner},
        {P::topRightCorner, P::bottomRightCorner},
        {P::topLeftCorner, P::bottomRightCorner}},
       P::bottom}}},
};

class NeighbourRebuild : public RoadRemovalTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(NeighbourRebuild, LeavesNoLaneLeadingIntoTheHole) {
  const ShapeCase& c = GetParam();
  StartLevelWith(10);
  for (const Cells& stroke : c.strokes) {
    const auto [i, j] = stroke.front();
    if (Cell(i, j).OccupiedType == Occ::NONE) Entrance(i, j, P::bottom);
    Lay(stroke);
  }
  SlideToDelete({c.deleted});

  for (const CellAfter& expected : c.after) {
    const auto [i, j] = expected.cell;
    SCOPED_TRACE(Cell(i, j).Owner().Name());
    const GridDoubleRoad& cell = Cell(i, j);
    EXPECT_EQ(cell.OccupiedType, expected.occupant);
    EXPECT_EQ(cell.RoadType, RoadTypeEnum::NONE);
    EXPECT_THAT(ActiveLanes(cell.RoadSplines), UnorderedElementsAreArray(TwoWay(expected.lanes)));
    EXPECT_THAT(ActiveLanes(cell.CornerRoadSplines), UnorderedElementsAreArray(TwoWay(expected.cornerLanes)));
    if (expected.enterPoint) {
      EXPECT_EQ(cell.EnterPoint, *expected.enterPoint);
    }
    // Every lane that left the road took its curve with it.
    EXPECT_EQ(ShownLaneCurves(cell), ActiveSplineCount(cell.RoadSplines) + ActiveSplineCount(cell.CornerRoadSplines));
  }
  // No corner lane anywhere has an end on the removed cell's side.
  EXPECT_EQ(ShownLaneCurves(Cell(c.deleted.first, c.deleted.second)), 0);
}

INSTANTIATE_TEST_SUITE_P(RoadRemoval, NeighbourRebuild, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// A building's entrance can be the open end of a road that points at the removed
// cell (a restored level holds whatever was saved). It falls back to a bare
// entrance facing its building; a plain open end goes.
TEST_F(RoadRemovalTest, AnOpenEndThatIsAnEntranceFallsBackToABareEntrance) {
  StartLevelWith(10);
  Entrance(1, 3, P::bottom);
  Lay({{1, 3}, {2, 3}, {3, 3}});  // (3, 3) is the open end, entered from (2, 3)
  Lay({{2, 3}, {2, 4}});          // (2, 4) another open end, of no building
  ASSERT_EQ(Cell(3, 3).EnterPoint, P::bottom);
  Cell(3, 3).GetPathNode()->NodeExitPoint = P::right;  // its building is to the right
  SlideToDelete({{2, 3}});

  GridDoubleRoad& entrance = Cell(3, 3);
  EXPECT_EQ(entrance.OccupiedType, Occ::HALF_WAY_ROAD);
  EXPECT_EQ(entrance.EnterPoint, P::right);
  EXPECT_TRUE(StubShown(entrance));
  EXPECT_EQ(Cell(2, 4).OccupiedType, Occ::NONE);
  EXPECT_EQ(tools->DeleteCount, 9);  // only the deleted cell is paid for
}

// The entrance's road led only into the removed cell: no neighbour connects to it
// any more, and it keeps facing its building so the next drag joins the building.
TEST_F(RoadRemovalTest, AnEntranceLeftWithoutRoadKeepsFacingItsBuildingAndADragReconnectsIt) {
  StartLevelWith(10);
  BuildingEntrance(2, 2, P::left);  // the building is to the left
  Lay({{2, 2}, {3, 2}, {4, 2}});
  ASSERT_THAT(Lanes(2, 2), UnorderedElementsAreArray(TwoWay({{P::left, P::top}})));
  SlideToDelete({{3, 2}});

  GridDoubleRoad& entrance = Cell(2, 2);
  EXPECT_EQ(entrance.OccupiedType, Occ::HALF_WAY_ROAD);
  EXPECT_EQ(entrance.EnterPoint, P::left);
  EXPECT_EQ(entrance.EditEnterPoint, P::left);
  EXPECT_THAT(Lanes(2, 2), IsEmpty());
  EXPECT_TRUE(StubShown(entrance));

  Drag({Over(2, 2), Over(2, 3, 0.0f, kPast)});
  EXPECT_THAT(Lanes(2, 2), UnorderedElementsAreArray(TwoWay({{P::left, P::right}})));
  EXPECT_EQ(entrance.OccupiedType, Occ::TWO_WAY_ROAD);
}

}  // namespace
}  // namespace town::testing
