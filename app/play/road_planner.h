#pragma once
// What the autoplayer knows of the board and how it plans a road: a snapshot of
// every cell (free ground, road, building, some building's entrance) with the links
// its active lanes make to its eight neighbours, the connected pieces of the road
// network, and the shortest road of straight steps from a building's entrance to a
// piece of the network over free ground.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace town {

class GridManager;
class SpawnerBuilding;

struct CellIndex {
  int first = 0;
  int second = 0;
  bool operator==(const CellIndex&) const = default;
  engine::Vec2 AsVec2() const { return {static_cast<float>(first), static_cast<float>(second)}; }
};

class BoardSnapshot {
 public:
  enum class Ground : uint8_t { Free, Road, Building };

  BoardSnapshot(int firstCount, int secondCount);
  // Reads every cell of the grid (occupancy, active lanes) and the entrances of
  // `buildings`.
  static BoardSnapshot Read(const GridManager& grid, const std::vector<const SpawnerBuilding*>& buildings);

  int FirstCount() const { return firstCount_; }
  int SecondCount() const { return secondCount_; }
  bool Contains(CellIndex cell) const {
    return cell.first >= 0 && cell.second >= 0 && cell.first < firstCount_ && cell.second < secondCount_;
  }

  Ground GroundAt(CellIndex cell) const { return cells_[Slot(cell)].ground; }
  bool IsEntrance(CellIndex cell) const { return cells_[Slot(cell)].entrance; }
  // Whether the cell's lanes reach the neighbour (d1, d2) steps away (each -1..1).
  bool Links(CellIndex cell, int d1, int d2) const;

  void SetGround(CellIndex cell, Ground ground) { cells_[Slot(cell)].ground = ground; }
  void SetEntrance(CellIndex cell) { cells_[Slot(cell)].entrance = true; }
  // Records a lane of `cell` that ends or starts on the side towards (d1, d2).
  void AddLink(CellIndex cell, int d1, int d2);

  // The cells joined to `start` by lanes that both cells agree on, `start` included;
  // empty when `start` has no lane at all.
  std::vector<CellIndex> NetworkOf(CellIndex start) const;

 private:
  struct Cell {
    Ground ground = Ground::Free;
    bool entrance = false;
    uint8_t links = 0;  // one bit per neighbour, in LinkBit order
  };
  size_t Slot(CellIndex cell) const {
    return static_cast<size_t>(cell.first) * static_cast<size_t>(secondCount_) + static_cast<size_t>(cell.second);
  }
  static int LinkBit(int d1, int d2);

  int firstCount_;
  int secondCount_;
  std::vector<Cell> cells_;
};

// The shortest road of straight steps from `from` (a building's entrance) to any
// cell of `network`, first cell `from`, last the network cell it joins. It crosses
// only free ground; it may end on a network road but never on another building's
// entrance. Nothing when no such road exists.
std::optional<std::vector<CellIndex>> PlanRoad(const BoardSnapshot& board, CellIndex from,
                                               const std::vector<CellIndex>& network);

}  // namespace town
