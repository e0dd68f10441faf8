#include "app/play/road_planner.h"

#include <algorithm>
#include <deque>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/point_types.h"
#include "board/spawner_building.h"
#include "engine/scene.h"  // resolves the weak handles

namespace town {
namespace {

// Straight steps in a fixed order, so a plan is the same on every run.
constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

BoardSnapshot::Ground GroundOf(GridOccuiedTypes occupied) {
  switch (occupied) {
    case GridOccuiedTypes::NONE:
      return BoardSnapshot::Ground::Free;
    case GridOccuiedTypes::HALF_WAY_ROAD:
    case GridOccuiedTypes::TWO_WAY_ROAD:
    case GridOccuiedTypes::ONE_WAY_ROAD:
      return BoardSnapshot::Ground::Road;
    default:
      return BoardSnapshot::Ground::Building;
  }
}

void AddSideLink(BoardSnapshot& board, CellIndex cell, PointType side) {
  if (!IsSide(side)) return;
  const engine::Vec2 step = SideOffset(side);
  board.AddLink(cell, static_cast<int>(step.x), static_cast<int>(step.y));
}

}  // namespace

BoardSnapshot::BoardSnapshot(int firstCount, int secondCount)
    : firstCount_(std::max(0, firstCount)),
      secondCount_(std::max(0, secondCount)),
      cells_(static_cast<size_t>(firstCount_) * static_cast<size_t>(secondCount_)) {}

int BoardSnapshot::LinkBit(int d1, int d2) {
  // The eight neighbours, row by row, skipping the cell itself.
  const int slot = (d1 + 1) * 3 + (d2 + 1);
  return slot < 4 ? slot : slot - 1;
}

bool BoardSnapshot::Links(CellIndex cell, int d1, int d2) const {
  return (cells_[Slot(cell)].links >> LinkBit(d1, d2)) & 1u;
}

void BoardSnapshot::AddLink(CellIndex cell, int d1, int d2) {
  if (d1 == 0 && d2 == 0) return;
  cells_[Slot(cell)].links = static_cast<uint8_t>(cells_[Slot(cell)].links | (1u << LinkBit(d1, d2)));
}

BoardSnapshot BoardSnapshot::Read(const GridManager& grid, const std::vector<const SpawnerBuilding*>& buildings) {
  BoardSnapshot board(grid.GridColumnCount, grid.GridRowCount);
  for (int first = 0; first < board.FirstCount(); ++first)
    for (int second = 0; second < board.SecondCount(); ++second) {
      const CellIndex index{first, second};
      const GridBase* cell = grid.GetGridBaseAtIndex(index.AsVec2());
      if (!cell) continue;
      board.SetGround(index, GroundOf(cell->OccupiedType));
      for (const RoadSpline& lane : cell->RoadSplines) {
        if (!lane.IsActive) continue;
        AddSideLink(board, index, lane.EnterPoint);
        AddSideLink(board, index, lane.ExitPoint);
      }
    }
  for (const SpawnerBuilding* building : buildings)
    if (const GridBase* entrance = building->HalfWayGridBase.Get()) {
      const CellIndex index{static_cast<int>(entrance->GridRowColumn.x), static_cast<int>(entrance->GridRowColumn.y)};
      if (board.Contains(index)) board.SetEntrance(index);
    }
  return board;
}

std::vector<CellIndex> BoardSnapshot::NetworkOf(CellIndex start) const {
  std::vector<CellIndex> found;
  if (!Contains(start) || cells_[Slot(start)].links == 0) return found;
  std::vector<bool> seen(cells_.size(), false);
  std::deque<CellIndex> open{start};
  seen[Slot(start)] = true;
  while (!open.empty()) {
    const CellIndex cell = open.front();
    open.pop_front();
    found.push_back(cell);
    for (int d1 = -1; d1 <= 1; ++d1)
      for (int d2 = -1; d2 <= 1; ++d2) {
        const CellIndex next{cell.first + d1, cell.second + d2};
        if ((d1 == 0 && d2 == 0) || !Contains(next) || seen[Slot(next)]) continue;
        // A link counts only when both cells have lanes towards each other.
        if (!Links(cell, d1, d2) || !Links(next, -d1, -d2)) continue;
        seen[Slot(next)] = true;
        open.push_back(next);
      }
  }
  return found;
}

std::optional<std::vector<CellIndex>> PlanRoad(const BoardSnapshot& board, CellIndex from,
                                               const std::vector<CellIndex>& network) {
  if (!board.Contains(from)) return std::nullopt;
  const size_t cellCount = static_cast<size_t>(board.FirstCount()) * static_cast<size_t>(board.SecondCount());
  auto slot = [&board](CellIndex cell) {
    return static_cast<size_t>(cell.first) * static_cast<size_t>(board.SecondCount()) +
           static_cast<size_t>(cell.second);
  };
  std::vector<bool> isNetwork(cellCount, false);
  for (const CellIndex& cell : network)
    if (board.Contains(cell)) isNetwork[slot(cell)] = true;

  std::vector<int> previous(cellCount, -1);
  std::vector<bool> seen(cellCount, false);
  std::deque<CellIndex> open{from};
  seen[slot(from)] = true;
  while (!open.empty()) {
    const CellIndex cell = open.front();
    open.pop_front();
    for (const auto& step : kSteps) {
      const CellIndex next{cell.first + step[0], cell.second + step[1]};
      if (!board.Contains(next) || seen[slot(next)] || board.IsEntrance(next)) continue;
      seen[slot(next)] = true;
      previous[slot(next)] = static_cast<int>(slot(cell));
      if (isNetwork[slot(next)]) {
        std::vector<CellIndex> road{next};
        for (int at = previous[slot(next)]; at >= 0; at = previous[static_cast<size_t>(at)])
          road.push_back({at / board.SecondCount(), at % board.SecondCount()});
        std::reverse(road.begin(), road.end());
        return road;
      }
      if (board.GroundAt(next) == BoardSnapshot::Ground::Free) open.push_back(next);
    }
  }
  return std::nullopt;
}

}  // namespace town
