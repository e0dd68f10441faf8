#pragma once
// The moves of the path graph: which cells a car can reach from a cell in one step.
// A lane move follows an active lane curve of the cell to the road cell it exits
// towards; a corner move crosses the shared corner of a 2 by 2 block on an active
// corner curve held by the block's lowest cell. The moves come in a fixed order
// (left, bottomLeft, topLeft, right, bottomRight, topRight, bottom, top; each lane
// move before its corner move), and that order settles ties between equal routes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "traffic/path_node_index.h"
#include "traffic/search_node_slots.h"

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

// The board as the search sees it: node coordinates to positions in a node list, and
// that list's live nodes (null where a node is gone).
struct PathGraphView {
  const PathNodeIndex* index = nullptr;
  SearchNodeSlots* nodes = nullptr;
};

// At most one move per direction.
struct NeighbourMoves {
  std::array<std::size_t, 8> slots{};
  int count = 0;
};

// The moves out of the node at `currentSlot` in tie-breaking order, as positions in
// the node list.
void CollectNeighbours(const PathGraphView& graph, std::size_t currentSlot, NeighbourMoves& moves);

}  // namespace town
