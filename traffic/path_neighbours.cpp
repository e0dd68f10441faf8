#include "traffic/path_neighbours.h"

#include "board/grid_base.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {
namespace {

using P = PointType;

// One block that may join the current cell to the candidate: where its lowest cell
// lies from the current cell, and the corner curve it needs.
struct CornerBlock {
  int32_t dx, dy;
  PointType enter, exit;
};

struct Direction {
  PointType side;
  int32_t dx, dy;  // the candidate cell, from the current one
  std::array<CornerBlock, 2> blocks;
  int blockCount;
};

// The neighbour order, and for each direction the blocks tried in turn.
constexpr std::array<Direction, 8> kDirections{{
    {P::left, -1, 0, {{{-1, 0, P::topLeftCorner, P::topRightCorner}, {-1, -1, P::bottomLeftCorner, P::bottomRightCorner}}}, 2},
    {P::bottomLeft, -1, -1, {{{-1, -1, P::bottomLeftCorner, P::topRightCorner}, {}}}, 1},
    {P::topLeft, -1, 1, {{{-1, 0, P::topLeftCorner, P::bottomRightCorner}, {}}}, 1},
    {P::right, 1, 0, {{{0, 0, P::topRightCorner, P::topLeftCorner}, {0, -1, P::bottomRightCorner, P::bottomLeftCorner}}}, 2},
    {P::bottomRight, 1, -1, {{{0, -1, P::bottomRightCorner, P::topLeftCorner}, {}}}, 1},
    {P::topRight, 1, 1, {{{0, 0, P::topRightCorner, P::bottomLeftCorner}, {}}}, 1},
    {P::bottom, 0, -1, {{{0, -1, P::bottomRightCorner, P::topRightCorner}, {-1, -1, P::bottomLeftCorner, P::topLeftCorner}}}, 2},
    {P::top, 0, 1, {{{0, 0, P::topRightCorner, P::bottomRightCorner}, {-1, 0, P::topLeftCorner, P::bottomLeftCorner}}}, 2},
}};

bool OpenRoad(const GridBase* cell) {
  return cell && cell->OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD && cell->RoadType != RoadTypeEnum::CLEANED;
}

unsigned CornerBit(PointType enter, PointType exit) {
  constexpr unsigned kFirst = static_cast<unsigned>(PointType::topRightCorner);
  return 1u << (4u * (static_cast<unsigned>(enter) - kFirst) + (static_cast<unsigned>(exit) - kFirst));
}

}  // namespace

void CollectNeighbours(const PathGraphView& graph, std::size_t currentSlot, NeighbourMoves& moves) {
  moves.count = 0;
  SearchNodeSlots& nodes = *graph.nodes;
  const PathNode& current = *nodes.Node(currentSlot);
  const unsigned exits = nodes.LaneExits(currentSlot);
  for (const Direction& direction : kDirections) {
    const std::size_t slot = graph.index->Find(current.X + direction.dx, current.Y + direction.dy);
    if (slot == PathNodeIndex::kNone) continue;  // off the board
    // The candidate is resolved only once a move towards it is found.
    bool allowed = (exits & (1u << static_cast<unsigned>(direction.side))) && OpenRoad(nodes.Cell(slot));
    // The corner test ends on a candidate the lane move already listed.
    for (int b = 0; !allowed && b < direction.blockCount; ++b) {
      const CornerBlock& block = direction.blocks[static_cast<std::size_t>(b)];
      const std::size_t lowest = graph.index->Find(current.X + block.dx, current.Y + block.dy);
      allowed = lowest != PathNodeIndex::kNone && (nodes.CornerCurves(lowest) & CornerBit(block.enter, block.exit));
    }
    if (allowed && nodes.Node(slot)) moves.slots[static_cast<std::size_t>(moves.count++)] = slot;
  }
}

}  // namespace town
