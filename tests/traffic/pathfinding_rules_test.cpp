// The path search on small hand-made boards: what a route is, which moves exist,
// which of two equal routes wins, and what a search leaves on the nodes.
#include <gtest/gtest.h>

#include <limits>

#include "tests/traffic/pathfinding_fixture.h"

namespace town::testing {
namespace {

using P = PointType;
using CellList = std::vector<std::pair<int32_t, int32_t>>;

TEST_F(PathfindingTest, BoardBuildsOneNodePerCellAtItsCoordinates) {
  BuildBoard(3, 4);
  ASSERT_EQ(search->AllPathNodes().size(), 12u);
  PathNode* node = search->FindPathNode(3, 2);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GridBase(), &Cell(2, 3));
  EXPECT_EQ(search->FindPathNode(4, 0), nullptr);
  EXPECT_EQ(search->FindPathNode(0, 3), nullptr);
  EXPECT_EQ(search->FindPathNode(-1, 0), nullptr);
}

// The drawing fixture leaves both ends of a drag as half-way cells (entrances):
// lanes lead into them, but a lane move only enters a two-way road cell.
TEST_F(PathfindingTest, DrawnStraightRoadCostsTwoPerStep) {
  BuildBoard(5, 6);
  Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
  const PathNodeList* route = search->FindPath(1, 1, 4, 1);
  EXPECT_EQ(Cells(route), (CellList{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  EXPECT_EQ(search->FindPathNode(4, 1)->GCost, 2 * 3);
  EXPECT_EQ(Cells(search->FindPath(4, 1, 1, 1)), (CellList{{4, 1}, {3, 1}, {2, 1}, {1, 1}}));
  EXPECT_EQ(search->FindPath(1, 1, 5, 1), nullptr);
}

TEST_F(PathfindingTest, DrawnDiagonalRoadCrossesCornersAtThreePerStep) {
  BuildBoard(6, 6);
  Draw({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 4}, {3, 5}});
  const PathNodeList* route = search->FindPath(1, 1, 4, 3);
  EXPECT_EQ(Cells(route), (CellList{{1, 1}, {2, 2}, {3, 3}, {4, 3}}));
  EXPECT_EQ(search->FindPathNode(4, 3)->GCost, 3 + 3 + 2);
  EXPECT_EQ(Cells(search->FindPath(4, 3, 1, 1)), (CellList{{4, 3}, {3, 3}, {2, 2}, {1, 1}}));
}

TEST_F(PathfindingTest, SameStartAndEndIsARouteOfOneNode) {
  BuildBoard(3, 3);
  EXPECT_EQ(Cells(search->FindPath(1, 1, 1, 1)), (CellList{{1, 1}}));
  PathNode& node = *search->FindPathNode(1, 1);
  EXPECT_EQ(node.GCost, 0);
  EXPECT_EQ(node.HCost, 0);
  EXPECT_EQ(node.FCost, 0);
}

TEST_F(PathfindingTest, CleanedStartHasNoRouteAndTouchesNoNode) {
  BuildBoard(3, 3);
  Lane(0, 0, P::left, P::right);
  Lane(1, 0, P::left, P::right);
  At(0, 0).RoadType = RoadTypeEnum::CLEANED;
  PathNode& far = *search->FindPathNode(2, 2);
  far.GCost = 7;
  EXPECT_EQ(search->FindPath(0, 0, 1, 0), nullptr);
  EXPECT_EQ(search->FindPath(0, 0, 0, 0), nullptr);
  EXPECT_EQ(far.GCost, 7);
}

TEST_F(PathfindingTest, CleanedCellIsClosedEvenOnADetour) {
  BuildBoard(3, 3);
  // Bottom row straight across, and a detour over the middle row.
  Lane(0, 0, P::left, P::right);
  Lane(1, 0, P::left, P::right);
  Lane(2, 0, P::left, P::right);
  Lane(0, 0, P::bottom, P::top);
  Lane(0, 1, P::bottom, P::right);
  Lane(1, 1, P::left, P::right);
  Lane(2, 1, P::left, P::bottom);
  At(1, 0).RoadType = RoadTypeEnum::CLEANED;
  EXPECT_EQ(Cells(search->FindPath(0, 0, 2, 0)), (CellList{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}}));
  At(1, 1).RoadType = RoadTypeEnum::CLEANED;
  EXPECT_EQ(search->FindPath(0, 0, 2, 0), nullptr);
}

TEST_F(PathfindingTest, LaneMovesNeedALaneLeavingTheCurrentCellTowardsARoad) {
  BuildBoard(2, 3);
  Lane(0, 0, P::left, P::right);  // (0,0) leaves by the right
  At(1, 0).OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;  // no lanes of its own
  EXPECT_EQ(Cells(search->FindPath(0, 0, 1, 0)), (CellList{{0, 0}, {1, 0}}));
  // Only the current cell's exits count: nothing leaves (1,0) back to the left.
  EXPECT_EQ(search->FindPath(1, 0, 0, 0), nullptr);
  // The end must be a two-way road cell to be reached by a lane.
  At(1, 0).OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
  EXPECT_EQ(search->FindPath(0, 0, 1, 0), nullptr);
  // A lane leaving the board adds nothing.
  Lane(2, 1, P::left, P::top);
  Lane(2, 1, P::left, P::right);
  EXPECT_EQ(search->GetNeighbourList(*search->FindPathNode(2, 1)).size(), 0u);
}

// Each corner move of the table: the curve on the block's lowest cell, given as an
// offset from the current cell (1,1) of a 3 by 3 board.
struct CornerCase {
  P direction;
  int32_t toX, toY;      // the candidate cell
  int32_t lowX, lowY;    // the block's lowest cell
  P enter, exit;
};

class CornerMoveTest : public PathfindingTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CornerMoveTest, CornerCurveOnTheBlocksLowestCellAllowsTheMove) {
  const CornerCase& c = GetParam();
  BuildBoard(3, 3);
  EXPECT_EQ(search->FindPath(1, 1, c.toX, c.toY), nullptr);
  Corner(c.lowX, c.lowY, c.exit, c.enter);  // the reverse curve alone does not do
  EXPECT_EQ(search->FindPath(1, 1, c.toX, c.toY), nullptr);
  Corner(c.lowX, c.lowY, c.enter, c.exit);
  const PathNodeList* route = search->FindPath(1, 1, c.toX, c.toY);
  EXPECT_EQ(Cells(route), (CellList{{1, 1}, {c.toX, c.toY}}));
  const bool diagonal = c.toX != 1 && c.toY != 1;
  EXPECT_EQ(search->FindPathNode(c.toX, c.toY)->GCost, diagonal ? 3 : 2);
  // The curve counts only while its cell is a two-way road.
  At(c.lowX, c.lowY).OccupiedType = GridOccuiedTypes::NONE;
  EXPECT_EQ(search->FindPath(1, 1, c.toX, c.toY), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    CornerTable, CornerMoveTest,
    ::testing::Values(CornerCase{P::left, 0, 1, 0, 1, P::topLeftCorner, P::topRightCorner},
                      CornerCase{P::left, 0, 1, 0, 0, P::bottomLeftCorner, P::bottomRightCorner},
                      CornerCase{P::bottomLeft, 0, 0, 0, 0, P::bottomLeftCorner, P::topRightCorner},
                      CornerCase{P::topLeft, 0, 2, 0, 1, P::topLeftCorner, P::bottomRightCorner},
                      CornerCase{P::right, 2, 1, 1, 1, P::topRightCorner, P::topLeftCorner},
                      CornerCase{P::right, 2, 1, 1, 0, P::bottomRightCorner, P::bottomLeftCorner},
                      CornerCase{P::bottomRight, 2, 0, 1, 0, P::bottomRightCorner, P::topLeftCorner},
                      CornerCase{P::topRight, 2, 2, 1, 1, P::topRightCorner, P::bottomLeftCorner},
                      CornerCase{P::bottom, 1, 0, 1, 0, P::bottomRightCorner, P::topRightCorner},
                      CornerCase{P::bottom, 1, 0, 0, 0, P::bottomLeftCorner, P::topLeftCorner},
                      CornerCase{P::top, 1, 2, 1, 1, P::topRightCorner, P::bottomRightCorner},
                      CornerCase{P::top, 1, 2, 0, 1, P::topLeftCorner, P::bottomLeftCorner}));

TEST_F(PathfindingTest, CornerMoveReachesAnEndThatIsNoRoad) {
  BuildBoard(2, 2);
  Corner(0, 0, P::topRightCorner, P::bottomLeftCorner);  // (0,0) -> (1,1)
  At(1, 1).OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
  EXPECT_EQ(Cells(search->FindPath(0, 0, 1, 1)), (CellList{{0, 0}, {1, 1}}));
}

// Two routes of equal cost from (1,1) to (2,2) on a 3 by 3 board, one through (2,1)
// and one through (1,2): the neighbour order decides.
TEST_F(PathfindingTest, EqualRoutesGoToTheEarlierNeighbourDirection) {
  BuildBoard(3, 3);
  Lane(1, 1, P::left, P::right);
  Lane(1, 1, P::bottom, P::top);
  Lane(2, 1, P::left, P::top);
  Lane(1, 2, P::bottom, P::right);
  At(2, 2).OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
  // right comes before top.
  EXPECT_EQ(Cells(search->FindPath(1, 1, 2, 2)), (CellList{{1, 1}, {2, 1}, {2, 2}}));
  // With only the top route it is taken; at equal cost the right route wins again.
  At(2, 1).RoadType = RoadTypeEnum::CLEANED;
  EXPECT_EQ(Cells(search->FindPath(1, 1, 2, 2)), (CellList{{1, 1}, {1, 2}, {2, 2}}));
}

TEST_F(PathfindingTest, EqualRoutesInsideOneDirectionPreferTheLaneOverTheCorner) {
  BuildBoard(3, 3);
  // Left of (1,1) by a lane is (0,1); a corner on block (0,0) also leads to (0,1).
  // The corner test ends on a candidate the lane move already listed.
  Lane(1, 1, P::right, P::left);
  At(0, 1).OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
  Corner(0, 0, P::bottomLeftCorner, P::bottomRightCorner);
  const std::vector<PathNode*> neighbours = search->GetNeighbourList(*search->FindPathNode(1, 1));
  ASSERT_EQ(neighbours.size(), 1u);
  EXPECT_EQ(neighbours[0], search->FindPathNode(0, 1));
}

TEST_F(PathfindingTest, NeighboursComeInTheFixedDirectionOrder) {
  BuildBoard(3, 3);
  for (P side : {P::top, P::bottom, P::topRight, P::bottomRight, P::right, P::topLeft, P::bottomLeft, P::left})
    for (RoadSpline& lane : At(1, 1).RoadSplines)
      if (lane.ExitPoint == side) lane.IsActive = true;
  At(1, 1).OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
  for (int32_t x = 0; x < 3; ++x)
    for (int32_t y = 0; y < 3; ++y) At(x, y).OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
  CellList order;
  for (PathNode* node : search->GetNeighbourList(*search->FindPathNode(1, 1))) order.emplace_back(node->X, node->Y);
  // left, bottomLeft, topLeft, right, bottomRight, topRight, bottom, top
  EXPECT_EQ(order, (CellList{{0, 1}, {0, 0}, {0, 2}, {2, 1}, {2, 0}, {2, 2}, {1, 0}, {1, 2}}));
}

TEST_F(PathfindingTest, SearchesShareOneResultListAndLeaveTheirScratchOnTheNodes) {
  BuildBoard(1, 4);
  for (int32_t x = 0; x < 4; ++x) {
    Lane(x, 0, P::left, P::right);
    Lane(x, 0, P::right, P::left);
  }
  const PathNodeList* first = search->FindPath(0, 0, 3, 0);
  ASSERT_NE(first, nullptr);
  PathNode& last = *search->FindPathNode(3, 0);
  EXPECT_EQ(last.PreviousNode.Get(), search->FindPathNode(2, 0));
  const PathNodeList* second = search->FindPath(1, 0, 0, 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Cells(second), (CellList{{1, 0}, {0, 0}}));
  // The second search reset GCost and PreviousNode everywhere, but (3,0), which it
  // never reached, keeps the HCost and FCost of the first.
  EXPECT_EQ(last.GCost, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(last.PreviousNode.Get(), nullptr);
  EXPECT_EQ(last.HCost, 0);
  EXPECT_EQ(last.FCost, 6);
  // (2,0) was reached by the second search from (1,0), towards the new end.
  PathNode& reached = *search->FindPathNode(2, 0);
  EXPECT_EQ(reached.GCost, 2);
  EXPECT_EQ(reached.HCost, 4);
  EXPECT_EQ(reached.PreviousNode.Get(), search->FindPathNode(1, 0));
  // A failed search leaves the list as it was.
  EXPECT_EQ(search->FindPath(0, 0, 9, 9), nullptr);
  EXPECT_EQ(Cells(first), (CellList{{1, 0}, {0, 0}}));
}

TEST_F(PathfindingTest, NoNodeIsKnownUntilASecondAfterTheSearchStarts) {
  Build(3, 3);
  auto& late = scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
  scene.Step(0.0f);  // the search starts
  for (int frame = 0; frame < 9; ++frame) scene.Step(0.1f);
  EXPECT_EQ(late.FindPathNode(1, 1), nullptr);
  EXPECT_EQ(late.FindPath(1, 1, 1, 1), nullptr);
  scene.Step(0.1f);
  scene.Step(0.1f);
  EXPECT_EQ(late.AllPathNodes().size(), 9u);
  EXPECT_EQ(Cells(late.FindPath(1, 1, 1, 1)), (CellList{{1, 1}}));
}

}  // namespace
}  // namespace town::testing
