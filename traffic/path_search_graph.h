#pragma once
// The board as the path search sees it, laid out when the node list is filled: each
// node's place in a box over the node coordinates, so a node and its neighbours are
// found by arithmetic; and for each cell which of its lanes leave by each side and
// which corner curves join each pair of corners, so a move is decided by reading a
// few lane flags instead of every lane of the cell. Which lanes are active, what
// occupies a cell and its road type are read live on every search: roads change
// between searches and nobody tells the search.
//
// The moves come in a fixed order (left, bottomLeft, topLeft, right, bottomRight,
// topRight, bottom, top; each lane move before its corner move), and that order
// settles ties between equal routes. A lane move follows an active lane of the cell
// to the open road cell it exits towards; a corner move crosses the shared corner of
// a 2 by 2 block on an active corner curve held by the block's lowest cell.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/grid_base.h"
#include "core/board_enums.h"
#include "engine/object.h"
#include "traffic/path_search_state.h"

namespace town {

class PathNode;

// Cost of one step and the estimate to the end: 3 per diagonal step, 2 per straight
// step that remains.
inline constexpr int32_t kMoveStraightCost = 2;
inline constexpr int32_t kMoveDiagonalCost = 3;
inline int32_t DistanceCost(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  const int32_t dx = fromX > toX ? fromX - toX : toX - fromX;
  const int32_t dy = fromY > toY ? fromY - toY : toY - fromY;
  return kMoveDiagonalCost * (dx < dy ? dx : dy) + kMoveStraightCost * (dx > dy ? dx - dy : dy - dx);
}

class PathSearchGraph {
 public:
  // A position in the node list the graph was built from.
  using Slot = uint32_t;
  static constexpr Slot kNone = UINT32_MAX;

  // Lays out the nodes as they are now: their coordinates (fixed once the nodes have
  // started) and their cells' lane layouts. Where two nodes share coordinates the
  // earlier one wins, as a scan of the list would find it.
  void Build(const std::vector<engine::Ref<PathNode>>& nodes);

  // The first node at (x, y), or kNone.
  Slot Find(int32_t x, int32_t y) const {
    const int64_t column = static_cast<int64_t>(x) - minX_;
    const int64_t row = static_cast<int64_t>(y) - minY_;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return kNone;
    return box_[static_cast<std::size_t>(row * width_ + column)];
  }
  // The coordinates of a slot Find answered.
  int32_t X(Slot slot) const { return coordinates_[slot].x; }
  int32_t Y(Slot slot) const { return coordinates_[slot].y; }
  int32_t Cost(Slot from, Slot to) const { return DistanceCost(X(from), Y(from), X(to), Y(to)); }

  // Calls emit(candidate) for each move out of `slot` in tie-breaking order, reading
  // the cells through the search's state. A candidate of a corner move may have no
  // live node: the caller checks.
  template <class Emit>
  void ForEachMove(Slot slot, PathSearchState& state, Emit&& emit) const;

 private:
  struct CornerBlock {
    int32_t dx, dy;  // the block's lowest cell, from the current one
    PointType enter, exit;
  };
  struct Direction {
    PointType side;
    int32_t dx, dy;  // the candidate cell, from the current one
    std::array<CornerBlock, 2> blocks;
    int blockCount;
  };
  static constexpr std::size_t kDirectionCount = 8;
  static const std::array<Direction, kDirectionCount> kDirections;

  static constexpr std::size_t kSides = 8;
  static constexpr std::size_t kCornerPairs = 16;  // ordered pairs of the four corners
  static constexpr uint16_t kNoLayout = UINT16_MAX;

  // Where a cell's lanes and corner curves lie, by the side a lane exits and by the
  // corners a curve joins. Cells made from one template share one layout.
  struct LaneLayout {
    std::vector<PointType> laneExits;                      // per lane, as the cell lists them
    std::vector<std::pair<PointType, PointType>> corners;  // per corner curve: enter, exit
    std::array<uint16_t, kSides + 1> sideBegin{};          // lanes of side s: laneBySide[sideBegin[s]..]
    std::vector<uint16_t> laneBySide;
    std::array<uint16_t, kCornerPairs + 1> pairBegin{};
    std::vector<uint16_t> cornerByPair;
  };
  struct Coordinates {
    int32_t x, y;
  };

  static unsigned CornerPair(PointType enter, PointType exit);
  uint16_t LayoutIndex(const GridBase& cell);
  // The layout of the cell at `slot` when it is still the cell the graph was built
  // with and its lane lists kept their size; otherwise null, and the lanes are
  // scanned in full.
  const LaneLayout* LayoutFor(Slot slot, const GridBase& cell) const {
    const uint16_t index = layoutOf_[slot];
    if (index == kNoLayout || builtCells_[slot] != &cell) return nullptr;
    const LaneLayout& layout = layouts_[index];
    if (layout.laneExits.size() != cell.RoadSplines.size() || layout.corners.size() != cell.CornerRoadSplines.size())
      return nullptr;
    return &layout;
  }
  static bool LeavesBy(const GridBase& cell, const LaneLayout* layout, PointType side);
  static bool HasCornerCurve(const GridBase& cell, const LaneLayout* layout, PointType enter, PointType exit);

  int64_t minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
  std::vector<Slot> box_;
  std::vector<Coordinates> coordinates_;  // per slot
  std::vector<uint16_t> layoutOf_;        // per slot
  std::vector<const GridBase*> builtCells_;  // per slot: the cell its layout was read from
  std::vector<LaneLayout> layouts_;
};

// ---- inline ---------------------------------------------------------------------------

template <class Emit>
void PathSearchGraph::ForEachMove(Slot slot, PathSearchState& state, Emit&& emit) const {
  const GridBase* cell = state.At(slot).cell;
  const int32_t x = X(slot), y = Y(slot);
  const LaneLayout* layout = cell ? LayoutFor(slot, *cell) : nullptr;
  for (const Direction& direction : kDirections) {
    const Slot candidate = Find(x + direction.dx, y + direction.dy);
    if (candidate == kNone) continue;  // off the board
    // The candidate's cell is read only once the current cell has a lane towards it.
    bool allowed = cell && LeavesBy(*cell, layout, direction.side) && state.OpenRoad(candidate);
    // The corner test ends on a candidate the lane move already listed.
    for (int b = 0; !allowed && b < direction.blockCount; ++b) {
      const CornerBlock& block = direction.blocks[static_cast<std::size_t>(b)];
      const Slot lowest = Find(x + block.dx, y + block.dy);
      if (lowest == kNone || !state.TwoWayRoad(lowest)) continue;
      const GridBase& lowestCell = *state.At(lowest).cell;
      allowed = HasCornerCurve(lowestCell, LayoutFor(lowest, lowestCell), block.enter, block.exit);
    }
    if (allowed) emit(candidate);
  }
}

inline bool PathSearchGraph::LeavesBy(const GridBase& cell, const LaneLayout* layout, PointType side) {
  const std::vector<RoadSpline>& lanes = cell.RoadSplines;
  if (!layout) {
    for (const RoadSpline& lane : lanes)
      if (lane.IsActive && lane.ExitPoint == side) return true;
    return false;
  }
  const auto s = static_cast<std::size_t>(side);
  for (uint16_t k = layout->sideBegin[s]; k < layout->sideBegin[s + 1]; ++k)
    if (lanes[layout->laneBySide[k]].IsActive) return true;
  return false;
}

inline bool PathSearchGraph::HasCornerCurve(const GridBase& cell, const LaneLayout* layout, PointType enter,
                                            PointType exit) {
  const std::vector<RoadSpline>& curves = cell.CornerRoadSplines;
  if (!layout) {
    for (const RoadSpline& curve : curves)
      if (curve.IsActive && curve.EnterPoint == enter && curve.ExitPoint == exit) return true;
    return false;
  }
  const unsigned pair = CornerPair(enter, exit);
  for (uint16_t k = layout->pairBegin[pair]; k < layout->pairBegin[pair + 1]; ++k)
    if (curves[layout->cornerByPair[k]].IsActive) return true;
  return false;
}

inline unsigned PathSearchGraph::CornerPair(PointType enter, PointType exit) {
  constexpr unsigned kFirst = static_cast<unsigned>(PointType::topRightCorner);
  return 4u * (static_cast<unsigned>(enter) - kFirst) + (static_cast<unsigned>(exit) - kFirst);
}

}  // namespace town
