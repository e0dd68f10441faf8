#include "app/play/road_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace town {
namespace {

using Ground = BoardSnapshot::Ground;

// A straight road of linked cells along the second index at first index `first`.
void LayRoad(BoardSnapshot& board, int first, int from, int to) {
  for (int second = from; second <= to; ++second) {
    board.SetGround({first, second}, Ground::Road);
    if (second > from) board.AddLink({first, second}, 0, -1);
    if (second < to) board.AddLink({first, second}, 0, 1);
  }
}

TEST(BoardSnapshot, ANetworkFollowsOnlyLinksBothCellsAgreeOn) {
  BoardSnapshot board(5, 5);
  LayRoad(board, 2, 0, 2);
  // (2,3) is a road end pointing at (2,2), but (2,2) has no lane towards it.
  board.SetGround({2, 3}, Ground::Road);
  board.AddLink({2, 3}, 0, -1);
  const std::vector<CellIndex> network = board.NetworkOf({2, 0});
  EXPECT_EQ(network, (std::vector<CellIndex>{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_TRUE(board.NetworkOf({0, 0}).empty());
}

TEST(RoadPlanner, TheShortestStraightRoadOverFreeGroundEndsOnTheNetwork) {
  BoardSnapshot board(6, 6);
  LayRoad(board, 0, 0, 5);
  // A wall of buildings at first index 2 with one gap, at second index 5; the house's
  // entrance is (4, 1), and two other buildings' entrances stand at (3, 3) and (1, 4).
  for (int second = 0; second < 5; ++second) board.SetGround({2, second}, Ground::Building);
  board.SetEntrance({4, 1});
  board.SetEntrance({3, 3});
  board.SetEntrance({1, 4});
  const std::optional<std::vector<CellIndex>> road = PlanRoad(board, {4, 1}, board.NetworkOf({0, 0}));
  ASSERT_TRUE(road);
  EXPECT_EQ(road->front(), (CellIndex{4, 1}));
  EXPECT_EQ(road->back(), (CellIndex{0, 5})) << "the road ends on the network, past the gap";
  // Eight straight steps: as short as the wall allows.
  ASSERT_EQ(road->size(), 9u);
  for (size_t i = 1; i < road->size(); ++i) {
    const int steps = std::abs((*road)[i].first - (*road)[i - 1].first) +
                      std::abs((*road)[i].second - (*road)[i - 1].second);
    EXPECT_EQ(steps, 1) << "straight steps only";
    EXPECT_FALSE(board.IsEntrance((*road)[i])) << "never over another building's entrance";
  }
  EXPECT_NE(std::find(road->begin(), road->end(), CellIndex{2, 5}), road->end());
}

TEST(RoadPlanner, NoRoadWhenBuildingsCloseEveryWay) {
  BoardSnapshot board(4, 4);
  LayRoad(board, 0, 0, 3);
  for (int second = 0; second < 4; ++second) board.SetGround({1, second}, Ground::Building);
  EXPECT_FALSE(PlanRoad(board, {3, 3}, board.NetworkOf({0, 0})));
}

}  // namespace
}  // namespace town
