// The fast search against the plain one over many random boards: for every search,
// both must return the same route and leave the same GCost, HCost, FCost and
// PreviousNode on every node, starting from the same left-overs of earlier searches.
// Boards mix roads drawn by the real road tool (straight and diagonal steps, which
// switch on corner curves) with lanes and corner curves switched on at random, some
// of them one-way, CLEANED cells, cells that are no road, and ends nothing reaches.
// Then roads drawn and deleted through the board's own operations between searches,
// with nothing else told: what the search keeps of the cells' lanes must follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "board/delete_roads.h"
#include "tests/traffic/pathfinding_fixture.h"
#include "tests/traffic/pathfinding_reference.h"

namespace town::testing {
namespace {

struct Scratch {
  int32_t g, h, f;
  const PathNode* previous;
  bool operator==(const Scratch&) const = default;
};

std::vector<Scratch> Snapshot(const std::vector<PathNode*>& nodes) {
  std::vector<Scratch> all;
  all.reserve(nodes.size());
  for (const PathNode* n : nodes) all.push_back({n->GCost, n->HCost, n->FCost, n->PreviousNode.Get()});
  return all;
}

void Restore(const std::vector<PathNode*>& nodes, const std::vector<Scratch>& all) {
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    nodes[k]->GCost = all[k].g;
    nodes[k]->HCost = all[k].h;
    nodes[k]->FCost = all[k].f;
    nodes[k]->PreviousNode = const_cast<PathNode*>(all[k].previous);
  }
}

// How many random boards of each size; the plain search is slow on big boards, so
// they get fewer.
struct BoardRun {
  int rows, columns, boards;
};
void PrintTo(const BoardRun& run, std::ostream* out) { *out << run.rows << "x" << run.columns; }
constexpr BoardRun kRuns[] = {{1, 1, 10},  {1, 9, 40},    {2, 2, 60},   {3, 5, 100},  {6, 4, 100},
                              {8, 8, 150}, {12, 12, 150}, {9, 20, 120}, {17, 23, 120}, {25, 25, 90},
                              {33, 40, 40}, {45, 45, 14}, {60, 60, 6}};

class PathfindingDifferentialTest : public PathfindingTest, public ::testing::WithParamInterface<BoardRun> {
 protected:
  void ClearBoard() {
    for (const engine::Ref<GridBase>& ref : grid->AllList) {
      GridBase& cell = *ref.Get();
      cell.OccupiedType = GridOccuiedTypes::NONE;
      cell.RoadType = RoadTypeEnum::NONE;
      cell.EnterPoint = cell.ExitPoint = PointType::none;
      for (RoadSpline& lane : cell.RoadSplines) lane.IsActive = false;
      for (RoadSpline& curve : cell.CornerRoadSplines) curve.IsActive = false;
    }
  }

  // A drag of the road tool over a random walk of neighbouring cells, none twice.
  void DrawRandomWalk(int rows, int columns) {
    std::uniform_int_distribution<int> row(0, rows - 1), column(0, columns - 1), step(-1, 1);
    std::vector<std::pair<int, int>> walk{{row(random), column(random)}};
    const int length = std::uniform_int_distribution<int>(2, 3 * std::max(rows, columns))(random);
    for (int k = 0; k < length; ++k) {
      const auto [i, j] = walk.back();
      const int ni = i + step(random), nj = j + step(random);
      if (ni < 0 || nj < 0 || ni >= rows || nj >= columns || (ni == i && nj == j)) continue;
      if (std::find(walk.begin(), walk.end(), std::pair{ni, nj}) != walk.end()) continue;
      walk.emplace_back(ni, nj);
    }
    if (walk.size() > 1) Draw(walk);
  }

  void RandomiseBoard(int rows, int columns) {
    ClearBoard();
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int walks = std::uniform_int_distribution<int>(0, 2 + rows * columns / 40)(random);
    for (int w = 0; w < walks; ++w) DrawRandomWalk(rows, columns);
    const double roadShare = unit(random), laneShare = 0.1 + 0.4 * unit(random), cornerShare = 0.3 * unit(random);
    const double cleanedShare = 0.1 * unit(random);
    for (const engine::Ref<GridBase>& ref : grid->AllList) {
      GridBase& cell = *ref.Get();
      const double roll = unit(random);
      if (roll < roadShare) {
        cell.OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
        for (RoadSpline& lane : cell.RoadSplines)
          if (unit(random) < laneShare) lane.IsActive = true;
        for (RoadSpline& curve : cell.CornerRoadSplines)
          if (unit(random) < cornerShare) curve.IsActive = true;
      } else if (roll < roadShare + 0.05) {
        cell.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
      } else if (roll < roadShare + 0.08) {
        cell.OccupiedType = GridOccuiedTypes::HOUSE;
        for (RoadSpline& curve : cell.CornerRoadSplines)  // curves on a cell that is no road
          if (unit(random) < cornerShare) curve.IsActive = true;
      }
      if (unit(random) < cleanedShare) cell.RoadType = RoadTypeEnum::CLEANED;
    }
    ++GridManager::LaneVersion;  // lanes switched by hand
  }

  std::pair<int32_t, int32_t> RandomEnd(int rows, int columns) {
    // Now and then a coordinate off the board.
    if (std::uniform_int_distribution<int>(0, 40)(random) == 0) return {columns, rows / 2};
    return {std::uniform_int_distribution<int32_t>(0, columns - 1)(random),
            std::uniform_int_distribution<int32_t>(0, rows - 1)(random)};
  }

  std::mt19937 random{20261223};
};

// Searches with both from the same left-overs of earlier searches; true when a route
// was found. Fails the test where they differ.
bool ExpectSameSearch(Pathfinding& search, ReferencePathfinding& plain, const std::vector<PathNode*>& nodes,
                      std::pair<int32_t, int32_t> start, std::pair<int32_t, int32_t> end) {
  SCOPED_TRACE("search (" + std::to_string(start.first) + "," + std::to_string(start.second) + ") to (" +
               std::to_string(end.first) + "," + std::to_string(end.second) + ")");
  const std::vector<Scratch> before = Snapshot(nodes);
  const std::vector<PathNode*>* expected = plain.FindPath(start.first, start.second, end.first, end.second);
  const std::vector<PathNode*> expectedRoute = expected ? *expected : std::vector<PathNode*>{};
  const std::vector<Scratch> expectedScratch = Snapshot(nodes);
  Restore(nodes, before);

  const PathNodeList* route = search.FindPath(start.first, start.second, end.first, end.second);
  EXPECT_EQ(route != nullptr, expected != nullptr);
  std::vector<PathNode*> cells;
  if (route)
    for (const engine::Ref<PathNode>& node : *route) cells.push_back(node.Get());
  EXPECT_EQ(cells, expectedRoute);
  const std::vector<Scratch> scratch = Snapshot(nodes);
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (scratch[k] == expectedScratch[k]) continue;
    ADD_FAILURE() << "node (" << nodes[k]->X << "," << nodes[k]->Y << ") differs";
    break;
  }
  return route != nullptr;
}

std::vector<PathNode*> NodesOf(const Pathfinding& search) {
  std::vector<PathNode*> nodes;
  for (const engine::Ref<PathNode>& ref : search.AllPathNodes()) nodes.push_back(ref.Get());
  return nodes;
}

TEST_P(PathfindingDifferentialTest, FastSearchAnswersAsThePlainOne) {
  const BoardRun run = GetParam();
  random.seed(static_cast<uint32_t>(run.rows * 1000 + run.columns));
  BuildBoard(run.rows, run.columns);
  const std::vector<PathNode*> nodes = NodesOf(*search);
  ReferencePathfinding plain(nodes);
  int routesFound = 0, searches = 0;
  for (int board = 0; board < run.boards; ++board) {
    RandomiseBoard(run.rows, run.columns);
    for (int s = 0; s < 4; ++s) {
      const auto start = RandomEnd(run.rows, run.columns);
      const auto end = s == 3 ? start : RandomEnd(run.rows, run.columns);
      SCOPED_TRACE("board " + std::to_string(board));
      routesFound += ExpectSameSearch(*search, plain, nodes, start, end);
      ++searches;
      if (::testing::Test::HasFailure()) return;
    }
  }
  // The boards must give the search something to find, not only empty answers.
  if (run.rows * run.columns > 1) {
    EXPECT_GT(routesFound, searches / 8);
  }
}

INSTANTIATE_TEST_SUITE_P(RandomBoards, PathfindingDifferentialTest, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<BoardRun>& info) {
                           return std::to_string(info.param.rows) + "x" + std::to_string(info.param.columns);
                         });

}  // namespace
}  // namespace town::testing

namespace town::testing {
namespace {

// One change made through the board's own operations: a drag of the drawing tool over
// the cells (row, column), or the deletion of the first cell.
struct RoadEdit {
  const char* what;
  bool draw;
  std::vector<std::pair<int, int>> cells;
};

class PathfindingAfterRoadEditsTest : public PathfindingTest {
 protected:
  PathfindingAfterRoadEditsTest() { removal = &scene.CreateObject("DeleteRoads").AddComponent<DeleteRoads>(); }

  void Apply(const RoadEdit& edit) {
    if (edit.draw) return Draw(edit.cells);
    GridDoubleRoad& cell = Cell(edit.cells.front().first, edit.cells.front().second);
    removal->DeleteRoad(cell);
    removal->ResetRoad(cell);  // what the cell asks for once no car is on it
    ASSERT_EQ(ActiveSplineCount(cell.RoadSplines), 0) << "the deletion did not finish";
  }

  DeleteRoads* removal = nullptr;
};

TEST_F(PathfindingAfterRoadEditsTest, SearchFollowsRoadsDrawnAndDeletedBetweenSearches) {
  constexpr int kEdge = 6;
  const RoadEdit kEdits[] = {
      {"straight road", true, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
      {"diagonal road across it", true, {{5, 0}, {4, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 5}}},
      {"diagonal's middle deleted", false, {{3, 2}}},
      {"loop round the hole", true, {{4, 1}, {4, 2}, {3, 3}, {2, 3}}},
      {"straight road's middle deleted", false, {{0, 2}}},
      {"hole drawn again", true, {{0, 1}, {0, 2}, {0, 3}}},
      {"diagonal hole drawn again", true, {{4, 1}, {3, 2}, {2, 3}}},
      {"one end deleted", false, {{1, 4}}},
  };
  BuildBoard(kEdge, kEdge);
  const std::vector<PathNode*> nodes = NodesOf(*search);
  ReferencePathfinding plain(nodes);
  int routesFound = 0;
  for (const RoadEdit& edit : kEdits) {
    SCOPED_TRACE(edit.what);
    Apply(edit);
    if (HasFatalFailure()) return;
    for (int32_t from = 0; from < kEdge * kEdge; ++from)
      for (int32_t to = 0; to < kEdge * kEdge; to += 5)
        routesFound += ExpectSameSearch(*search, plain, nodes, {from % kEdge, from / kEdge}, {to % kEdge, to / kEdge});
    if (HasFailure()) return;
  }
  EXPECT_GT(routesFound, 0);
}

}  // namespace
}  // namespace town::testing
