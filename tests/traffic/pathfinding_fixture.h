#pragma once
// A real board built from the shipped cell template, with the path search on it and
// its node list filled, plus helpers that set lanes by hand ("this cell leaves by
// its left side") so a test shows exactly the road it searches.
#include <cstdint>
#include <utility>
#include <vector>

#include "board/board_fixture.h"
#include "traffic/path_node.h"
#include "traffic/pathfinding.h"

namespace town::testing {

class PathfindingTest : public BoardTest {
 protected:
  // Builds rows by columns cells (node Y runs over rows, X over columns), starts
  // them and fills the search's node list.
  void BuildBoard(int rows, int columns) {
    Build(columns, rows);
    search = &scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
    scene.Step(0.0f);  // the nodes start and read their coordinates
    search->FillAllPathNodesList();
  }

  // The cell of node (x, y).
  GridDoubleRoad& At(int32_t x, int32_t y) { return Cell(y, x); }

  // Makes the cell a two-way road cell and switches on its lanes entering by
  // `enter` and leaving by `exit`, in that direction only. Lanes switched by hand are
  // counted as the board's own lane writers count them.
  void Lane(int32_t x, int32_t y, PointType enter, PointType exit) {
    GridDoubleRoad& cell = At(x, y);
    cell.OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
    for (RoadSpline& lane : cell.RoadSplines)
      if (lane.EnterPoint == enter && lane.ExitPoint == exit) lane.IsActive = true;
    ++GridManager::LaneVersion;
  }

  // Switches on the corner curve enter -> exit of the block whose lowest cell is (x, y).
  void Corner(int32_t x, int32_t y, PointType enter, PointType exit) {
    GridDoubleRoad& cell = At(x, y);
    cell.OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
    for (RoadSpline& curve : cell.CornerRoadSplines)
      if (curve.EnterPoint == enter && curve.ExitPoint == exit) curve.IsActive = true;
    ++GridManager::LaneVersion;
  }

  static std::vector<std::pair<int32_t, int32_t>> Cells(const PathNodeList* route) {
    std::vector<std::pair<int32_t, int32_t>> cells;
    if (route)
      for (const engine::Ref<PathNode>& node : *route) cells.emplace_back(node.Get()->X, node.Get()->Y);
    return cells;
  }

  Pathfinding* search = nullptr;
};

}  // namespace town::testing
