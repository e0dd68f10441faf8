#pragma once
// The board as the path search sees it, laid out when the node list is filled: each
// node's place in a box over the node coordinates and the slots of its eight
// neighbours, so a node and its neighbours are found by arithmetic; and for each cell
// which sides its active lanes leave by and which pairs of corners its active corner
// curves join, so a move is decided by a few bits instead of the cell's lanes.
//
// Lanes are switched on and off only through the board's lane writers, which count
// every change (GridManager::LaneVersion); a cell's lane bits are read again the first
// time a search touches the cell after a change, or after a node went. What occupies
// a cell and its road type have many writers and are read live by every search.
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

#include "core/board_enums.h"
#include "engine/object.h"
#include "traffic/path_search_state.h"

namespace town {

class GridBase;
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
  // started) and their neighbours. Where two nodes share coordinates the earlier one
  // wins, as a scan of the list would find it.
  void Build(const std::vector<engine::Ref<PathNode>>& nodes);

  // The first node at (x, y), or kNone.
  Slot Find(int32_t x, int32_t y) const {
    const int64_t column = static_cast<int64_t>(x) - minX_;
    const int64_t row = static_cast<int64_t>(y) - minY_;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return kNone;
    return box_[static_cast<std::size_t>(row * width_ + column)];
  }
  // The coordinates of a slot Find answered.
  int32_t X(Slot slot) const { return places_[slot].x; }
  int32_t Y(Slot slot) const { return places_[slot].y; }
  int32_t Cost(Slot from, Slot to) const { return DistanceCost(X(from), Y(from), X(to), Y(to)); }

  // Called before each search: drops the lane bits read before a lane changed or a
  // node went.
  void NextSearch();

  // Calls emit(candidate, entry, stepCost) for each move out of `slot` in
  // tie-breaking order, reading the cells through the search's state; `entry` is the
  // candidate's. A candidate of a corner move may have no live node and may be
  // CLEANED: the caller checks.
  template <class Emit>
  void ForEachMove(Slot slot, PathSearchState& state, Emit&& emit);

 private:
  static constexpr std::size_t kDirectionCount = 8;
  // A corner block a move may cross: its lowest cell, as the current cell (kSelf) or
  // one of its neighbours, and the bit of the corner pair its curve joins.
  static constexpr uint8_t kSelf = kDirectionCount;
  struct CornerBlock {
    uint8_t lowest;
    uint16_t pairBit;
  };
  struct Direction {
    int32_t dx, dy;  // the candidate cell, from the current one
    int32_t cost;    // of the step
    std::array<CornerBlock, 2> blocks;
    int blockCount;
  };
  static const std::array<Direction, kDirectionCount> kDirections;

  // What a cell's lanes allow, as read at `version`: bit d of `sides` is set when an
  // active lane leaves toward direction d, bit CornerPair(enter, exit) of `corners`
  // when an active curve joins those corners.
  struct LaneBits {
    uint32_t version = 0;
    uint8_t sides = 0;
    uint16_t corners = 0;
  };
  const LaneBits& BitsOf(Slot slot, PathSearchState& state) {
    LaneBits& bits = bits_[slot];
    if (bits.version != version_) {
      const PathSearchState::Entry& entry = state.At(slot);
      ReadLanes(bits, entry.cell);
      if (!entry.kept) bits.version = 0;  // a node that had not started may find its cell later
    }
    return bits;
  }
  void ReadLanes(LaneBits& bits, const GridBase* cell) const;

  struct Place {
    int32_t x, y;
  };

  int64_t minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
  std::vector<Slot> box_;
  std::vector<Place> places_;                                    // per slot
  std::vector<std::array<Slot, kDirectionCount + 1>> around_;   // per slot: each direction, then itself
  std::vector<LaneBits> bits_;                                   // per slot
  uint32_t version_ = 1;
  uint64_t laneVersionSeen_ = 0;
  uint64_t nodesGoneSeen_ = 0;
};

// ---- inline ---------------------------------------------------------------------------

template <class Emit>
void PathSearchGraph::ForEachMove(Slot slot, PathSearchState& state, Emit&& emit) {
  const uint8_t sides = BitsOf(slot, state).sides;
  const std::array<Slot, kDirectionCount + 1>& around = around_[slot];
  for (std::size_t d = 0; d < kDirectionCount; ++d) {
    const Slot candidate = around[d];
    if (candidate == kNone) continue;  // off the board
    // The candidate's cell is read only once the current cell has a lane towards it.
    bool allowed = (sides >> d & 1u) && state.OpenRoad(candidate);
    // The corner test ends on a candidate the lane move already listed.
    const Direction& direction = kDirections[d];
    for (int b = 0; !allowed && b < direction.blockCount; ++b) {
      const CornerBlock& block = direction.blocks[static_cast<std::size_t>(b)];
      const Slot lowest = around[block.lowest];
      allowed = lowest != kNone && (BitsOf(lowest, state).corners & block.pairBit) && state.TwoWayRoad(lowest);
    }
    if (allowed) emit(candidate, state.At(candidate), direction.cost);
  }
}

}  // namespace town
