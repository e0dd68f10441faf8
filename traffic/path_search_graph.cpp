#include "traffic/path_search_graph.h"

#include <algorithm>

#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {

using P = PointType;

// The neighbour order, and for each direction the blocks tried in turn.
const std::array<PathSearchGraph::Direction, PathSearchGraph::kDirectionCount> PathSearchGraph::kDirections{{
    {P::left, -1, 0, {{{-1, 0, P::topLeftCorner, P::topRightCorner}, {-1, -1, P::bottomLeftCorner, P::bottomRightCorner}}}, 2},
    {P::bottomLeft, -1, -1, {{{-1, -1, P::bottomLeftCorner, P::topRightCorner}, {}}}, 1},
    {P::topLeft, -1, 1, {{{-1, 0, P::topLeftCorner, P::bottomRightCorner}, {}}}, 1},
    {P::right, 1, 0, {{{0, 0, P::topRightCorner, P::topLeftCorner}, {0, -1, P::bottomRightCorner, P::bottomLeftCorner}}}, 2},
    {P::bottomRight, 1, -1, {{{0, -1, P::bottomRightCorner, P::topLeftCorner}, {}}}, 1},
    {P::topRight, 1, 1, {{{0, 0, P::topRightCorner, P::bottomLeftCorner}, {}}}, 1},
    {P::bottom, 0, -1, {{{0, -1, P::bottomRightCorner, P::topRightCorner}, {-1, -1, P::bottomLeftCorner, P::topLeftCorner}}}, 2},
    {P::top, 0, 1, {{{0, 0, P::topRightCorner, P::bottomRightCorner}, {-1, 0, P::topLeftCorner, P::bottomLeftCorner}}}, 2},
}};

namespace {

bool IsCorner(PointType point) {
  return point >= PointType::topRightCorner && point <= PointType::bottomLeftCorner;
}

}  // namespace

void PathSearchGraph::Build(const std::vector<engine::Ref<PathNode>>& nodes) {
  minX_ = minY_ = 0;
  width_ = height_ = 0;
  box_.clear();
  coordinates_.assign(nodes.size(), Coordinates{0, 0});
  layoutOf_.assign(nodes.size(), kNoLayout);
  builtCells_.assign(nodes.size(), nullptr);
  layouts_.clear();

  int64_t maxX = 0, maxY = 0;
  bool any = false;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const PathNode* node = nodes[k].Get();
    if (!node) continue;
    coordinates_[k] = {node->X, node->Y};
    if (!any) {
      minX_ = maxX = node->X;
      minY_ = maxY = node->Y;
      any = true;
    }
    minX_ = std::min<int64_t>(minX_, node->X);
    minY_ = std::min<int64_t>(minY_, node->Y);
    maxX = std::max<int64_t>(maxX, node->X);
    maxY = std::max<int64_t>(maxY, node->Y);
    if (const GridBase* cell = node->GridBase()) {
      builtCells_[k] = cell;
      layoutOf_[k] = LayoutIndex(*cell);
    }
  }
  if (!any) return;
  width_ = maxX - minX_ + 1;
  height_ = maxY - minY_ + 1;
  box_.assign(static_cast<std::size_t>(width_ * height_), kNone);
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (!nodes[k].Get()) continue;
    Slot& slot = box_[static_cast<std::size_t>((coordinates_[k].y - minY_) * width_ + (coordinates_[k].x - minX_))];
    if (slot == kNone) slot = static_cast<Slot>(k);
  }
}

uint16_t PathSearchGraph::LayoutIndex(const GridBase& cell) {
  const std::size_t laneCount = cell.RoadSplines.size(), cornerCount = cell.CornerRoadSplines.size();
  if (laneCount >= kNoLayout || cornerCount >= kNoLayout) return kNoLayout;  // too many to index: scanned
  auto matches = [&](const LaneLayout& layout) {
    if (layout.laneExits.size() != laneCount || layout.corners.size() != cornerCount) return false;
    for (std::size_t k = 0; k < laneCount; ++k)
      if (layout.laneExits[k] != cell.RoadSplines[k].ExitPoint) return false;
    for (std::size_t k = 0; k < cornerCount; ++k) {
      const RoadSpline& curve = cell.CornerRoadSplines[k];
      if (layout.corners[k] != std::pair{curve.EnterPoint, curve.ExitPoint}) return false;
    }
    return true;
  };
  // Nearly always the layout of the cell before.
  for (std::size_t k = layouts_.size(); k-- > 0;)
    if (matches(layouts_[k])) return static_cast<uint16_t>(k);
  if (layouts_.size() >= kNoLayout) return kNoLayout;

  LaneLayout layout;
  for (const RoadSpline& lane : cell.RoadSplines) layout.laneExits.push_back(lane.ExitPoint);
  for (const RoadSpline& curve : cell.CornerRoadSplines) layout.corners.emplace_back(curve.EnterPoint, curve.ExitPoint);
  // Lanes grouped by exit side, each group in the cell's order.
  for (std::size_t side = 0; side < kSides; ++side) {
    layout.sideBegin[side] = static_cast<uint16_t>(layout.laneBySide.size());
    for (std::size_t k = 0; k < laneCount; ++k)
      if (static_cast<std::size_t>(layout.laneExits[k]) == side) layout.laneBySide.push_back(static_cast<uint16_t>(k));
  }
  layout.sideBegin[kSides] = static_cast<uint16_t>(layout.laneBySide.size());
  // Curves grouped by the ordered pair of corners they join; other curves join none.
  for (unsigned pair = 0; pair < kCornerPairs; ++pair) {
    layout.pairBegin[pair] = static_cast<uint16_t>(layout.cornerByPair.size());
    for (std::size_t k = 0; k < cornerCount; ++k) {
      const auto [enter, exit] = layout.corners[k];
      if (IsCorner(enter) && IsCorner(exit) && CornerPair(enter, exit) == pair)
        layout.cornerByPair.push_back(static_cast<uint16_t>(k));
    }
  }
  layout.pairBegin[kCornerPairs] = static_cast<uint16_t>(layout.cornerByPair.size());
  layouts_.push_back(std::move(layout));
  return static_cast<uint16_t>(layouts_.size() - 1);
}

}  // namespace town
