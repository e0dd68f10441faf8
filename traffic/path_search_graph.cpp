#include "traffic/path_search_graph.h"

#include <algorithm>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {
namespace {

using P = PointType;

constexpr bool IsCorner(PointType point) { return point >= P::topRightCorner && point <= P::bottomLeftCorner; }

// The bit of an ordered pair of corners, one of 16.
constexpr uint16_t PairBit(PointType enter, PointType exit) {
  constexpr unsigned kFirst = static_cast<unsigned>(P::topRightCorner);
  return static_cast<uint16_t>(1u << (4u * (static_cast<unsigned>(enter) - kFirst) +
                                      (static_cast<unsigned>(exit) - kFirst)));
}

// The direction (place in the neighbour order) a lane leaving by each side goes.
constexpr std::array<uint8_t, 8> kDirectionOfSide = [] {
  std::array<uint8_t, 8> direction{};
  const P order[] = {P::left, P::bottomLeft, P::topLeft, P::right, P::bottomRight, P::topRight, P::bottom, P::top};
  for (uint8_t d = 0; d < 8; ++d) direction[static_cast<std::size_t>(order[d])] = d;
  return direction;
}();

// The neighbours that can be a block's lowest cell, by their place in the order.
constexpr uint8_t kLeft = 0, kBottomLeft = 1, kBottom = 6;

constexpr int32_t kStraight = kMoveStraightCost, kDiagonal = kMoveDiagonalCost;

}  // namespace

// The neighbour order, and for each direction the blocks tried in turn.
const std::array<PathSearchGraph::Direction, PathSearchGraph::kDirectionCount> PathSearchGraph::kDirections{{
    {-1, 0, kStraight, {{{kLeft, PairBit(P::topLeftCorner, P::topRightCorner)},
              {kBottomLeft, PairBit(P::bottomLeftCorner, P::bottomRightCorner)}}}, 2},                   // left
    {-1, -1, kDiagonal, {{{kBottomLeft, PairBit(P::bottomLeftCorner, P::topRightCorner)}, {}}}, 1},                  // bottomLeft
    {-1, 1, kDiagonal, {{{kLeft, PairBit(P::topLeftCorner, P::bottomRightCorner)}, {}}}, 1},                         // topLeft
    {1, 0, kStraight, {{{kSelf, PairBit(P::topRightCorner, P::topLeftCorner)},
             {kBottom, PairBit(P::bottomRightCorner, P::bottomLeftCorner)}}}, 2},                         // right
    {1, -1, kDiagonal, {{{kBottom, PairBit(P::bottomRightCorner, P::topLeftCorner)}, {}}}, 1},                       // bottomRight
    {1, 1, kDiagonal, {{{kSelf, PairBit(P::topRightCorner, P::bottomLeftCorner)}, {}}}, 1},                          // topRight
    {0, -1, kStraight, {{{kBottom, PairBit(P::bottomRightCorner, P::topRightCorner)},
              {kBottomLeft, PairBit(P::bottomLeftCorner, P::topLeftCorner)}}}, 2},                        // bottom
    {0, 1, kStraight, {{{kSelf, PairBit(P::topRightCorner, P::bottomRightCorner)},
             {kLeft, PairBit(P::topLeftCorner, P::bottomLeftCorner)}}}, 2},                               // top
}};

void PathSearchGraph::Build(const std::vector<engine::Ref<PathNode>>& nodes) {
  minX_ = minY_ = 0;
  width_ = height_ = 0;
  box_.clear();
  places_.assign(nodes.size(), Place{0, 0});
  bits_.assign(nodes.size(), LaneBits{});
  version_ = 1;
  laneVersionSeen_ = GridManager::LaneVersion;
  nodesGoneSeen_ = PathNode::DestroyedCount;

  int64_t maxX = 0, maxY = 0;
  bool any = false;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const PathNode* node = nodes[k].Get();
    if (!node) continue;
    places_[k] = {node->X, node->Y};
    if (!any) {
      minX_ = maxX = node->X;
      minY_ = maxY = node->Y;
      any = true;
    }
    minX_ = std::min<int64_t>(minX_, node->X);
    minY_ = std::min<int64_t>(minY_, node->Y);
    maxX = std::max<int64_t>(maxX, node->X);
    maxY = std::max<int64_t>(maxY, node->Y);
  }
  std::array<Slot, kDirectionCount + 1> nowhere;
  nowhere.fill(kNone);
  around_.assign(nodes.size(), nowhere);
  if (!any) return;
  width_ = maxX - minX_ + 1;
  height_ = maxY - minY_ + 1;
  box_.assign(static_cast<std::size_t>(width_ * height_), kNone);
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (!nodes[k].Get()) continue;
    Slot& slot = box_[static_cast<std::size_t>((places_[k].y - minY_) * width_ + (places_[k].x - minX_))];
    if (slot == kNone) slot = static_cast<Slot>(k);
  }
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (!nodes[k].Get()) continue;
    for (std::size_t d = 0; d < kDirectionCount; ++d)
      around_[k][d] = Find(places_[k].x + kDirections[d].dx, places_[k].y + kDirections[d].dy);
    around_[k][kSelf] = static_cast<Slot>(k);
  }
}

void PathSearchGraph::NextSearch() {
  if (laneVersionSeen_ == GridManager::LaneVersion && nodesGoneSeen_ == PathNode::DestroyedCount) return;
  laneVersionSeen_ = GridManager::LaneVersion;
  nodesGoneSeen_ = PathNode::DestroyedCount;
  if (++version_ == 0) {  // the counter wrapped: old numbers could match again
    for (LaneBits& bits : bits_) bits.version = 0;
    version_ = 1;
  }
}

void PathSearchGraph::ReadLanes(LaneBits& bits, const GridBase* cell) const {
  bits = LaneBits{};
  bits.version = version_;
  if (!cell) return;
  for (const RoadSpline& lane : cell->RoadSplines)
    if (lane.IsActive && lane.ExitPoint < P::topRightCorner)
      bits.sides |= static_cast<uint8_t>(1u << kDirectionOfSide[static_cast<std::size_t>(lane.ExitPoint)]);
  for (const RoadSpline& curve : cell->CornerRoadSplines)
    if (curve.IsActive && IsCorner(curve.EnterPoint) && IsCorner(curve.ExitPoint))
      bits.corners |= PairBit(curve.EnterPoint, curve.ExitPoint);
}

}  // namespace town
