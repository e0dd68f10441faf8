#pragma once
// The path search written the plain way, step by step: node lookup by scanning the
// node list, the open set a list scanned in order for the lowest FCost (the first of
// equal ones wins), membership by scanning. Slow on a big board, but it is easy to
// check against the rules by eye, so the fast search is proven equal to it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "board/grid_base.h"
#include "traffic/path_node.h"

namespace town::testing {

class ReferencePathfinding {
 public:
  explicit ReferencePathfinding(std::vector<PathNode*> allPathNodes) : allPathNodes_(std::move(allPathNodes)) {}

  PathNode* FindPathNode(int32_t x, int32_t y) const {
    for (PathNode* node : allPathNodes_)
      if (node->X == x && node->Y == y) return node;
    return nullptr;
  }

  const std::vector<PathNode*>* FindPath(int32_t startX, int32_t startY, int32_t endX, int32_t endY) {
    PathNode* start = FindPathNode(startX, startY);
    PathNode* end = FindPathNode(endX, endY);
    if (!start || !end) return nullptr;
    if (IsCleaned(start)) return nullptr;
    std::vector<PathNode*> open{start};
    std::vector<PathNode*> closed;
    for (PathNode* node : allPathNodes_) {
      node->GCost = std::numeric_limits<int32_t>::max();
      node->PreviousNode = {};
    }
    start->GCost = 0;
    start->HCost = CalculateDistanceCost(*start, *end);
    start->FCost = start->GCost + start->HCost;
    while (!open.empty()) {
      PathNode* current = GetLowestFCostNode(open);
      if (current == end) {
        CalculatePath(end);
        return &lastPath;
      }
      open.erase(std::find(open.begin(), open.end(), current));
      closed.push_back(current);
      for (PathNode* neighbour : GetNeighbourList(*current)) {
        if (Contains(closed, neighbour) || IsCleaned(neighbour)) continue;
        const int32_t tentative = current->GCost + CalculateDistanceCost(*current, *neighbour);
        if (tentative >= neighbour->GCost) continue;
        neighbour->PreviousNode = current;
        neighbour->GCost = tentative;
        neighbour->HCost = CalculateDistanceCost(*neighbour, *end);
        neighbour->FCost = neighbour->GCost + neighbour->HCost;
        if (!Contains(open, neighbour)) open.push_back(neighbour);
      }
    }
    return nullptr;
  }

  static int32_t CalculateDistanceCost(const PathNode& from, const PathNode& to) {
    const int32_t dx = std::abs(from.X - to.X), dy = std::abs(from.Y - to.Y);
    return 3 * std::min(dx, dy) + 2 * std::abs(dx - dy);
  }

  std::vector<PathNode*> GetNeighbourList(const PathNode& current) const {
    using P = PointType;
    std::vector<PathNode*> list;
    for (P side : {P::left, P::bottomLeft, P::topLeft, P::right, P::bottomRight, P::topRight, P::bottom, P::top}) {
      auto [dx, dy] = Offset(side);
      PathNode* target = FindPathNode(current.X + dx, current.Y + dy);
      if (!target) continue;
      if (HasActiveExit(current, side) && target->GridBase() &&
          target->GridBase()->OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD && !IsCleaned(target))
        list.push_back(target);
      GetCornerNeighbourList(list, current, side);
    }
    return list;
  }

  void GetCornerNeighbourList(std::vector<PathNode*>& list, const PathNode& current, PointType side) const {
    using P = PointType;
    const int32_t x = current.X, y = current.Y;
    auto [dx, dy] = Offset(side);
    PathNode* candidate = FindPathNode(x + dx, y + dy);
    if (!candidate || Contains(list, candidate)) return;
    auto tryBlock = [&](int32_t lx, int32_t ly, P enter, P exit) {
      const PathNode* lowest = FindPathNode(lx, ly);
      if (!lowest || !lowest->GridBase()) return false;
      const GridBase& cell = *lowest->GridBase();
      if (cell.OccupiedType != GridOccuiedTypes::TWO_WAY_ROAD) return false;
      for (const RoadSpline& curve : cell.CornerRoadSplines)
        if (curve.IsActive && curve.EnterPoint == enter && curve.ExitPoint == exit) return true;
      return false;
    };
    bool allowed = false;
    switch (side) {
      case P::left:
        allowed = tryBlock(x - 1, y, P::topLeftCorner, P::topRightCorner) ||
                  tryBlock(x - 1, y - 1, P::bottomLeftCorner, P::bottomRightCorner);
        break;
      case P::bottomLeft: allowed = tryBlock(x - 1, y - 1, P::bottomLeftCorner, P::topRightCorner); break;
      case P::topLeft: allowed = tryBlock(x - 1, y, P::topLeftCorner, P::bottomRightCorner); break;
      case P::right:
        allowed = tryBlock(x, y, P::topRightCorner, P::topLeftCorner) ||
                  tryBlock(x, y - 1, P::bottomRightCorner, P::bottomLeftCorner);
        break;
      case P::bottomRight: allowed = tryBlock(x, y - 1, P::bottomRightCorner, P::topLeftCorner); break;
      case P::topRight: allowed = tryBlock(x, y, P::topRightCorner, P::bottomLeftCorner); break;
      case P::bottom:
        allowed = tryBlock(x, y - 1, P::bottomRightCorner, P::topRightCorner) ||
                  tryBlock(x - 1, y - 1, P::bottomLeftCorner, P::topLeftCorner);
        break;
      case P::top:
        allowed = tryBlock(x, y, P::topRightCorner, P::bottomRightCorner) ||
                  tryBlock(x - 1, y, P::topLeftCorner, P::bottomLeftCorner);
        break;
      default: break;
    }
    if (allowed) list.push_back(candidate);
  }

  std::vector<PathNode*> lastPath;

 private:
  static std::pair<int32_t, int32_t> Offset(PointType side) {
    switch (side) {
      case PointType::bottom: return {0, -1};
      case PointType::bottomRight: return {1, -1};
      case PointType::right: return {1, 0};
      case PointType::topRight: return {1, 1};
      case PointType::top: return {0, 1};
      case PointType::topLeft: return {-1, 1};
      case PointType::left: return {-1, 0};
      default: return {-1, -1};  // bottomLeft
    }
  }

  static bool HasActiveExit(const PathNode& node, PointType side) {
    if (!node.GridBase()) return false;
    for (const RoadSpline& lane : node.GridBase()->RoadSplines)
      if (lane.IsActive && lane.ExitPoint == side) return true;
    return false;
  }

  static bool IsCleaned(const PathNode* node) {
    return node->GridBase() && node->GridBase()->RoadType == RoadTypeEnum::CLEANED;
  }

  static bool Contains(const std::vector<PathNode*>& list, const PathNode* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
  }

  static PathNode* GetLowestFCostNode(const std::vector<PathNode*>& open) {
    PathNode* lowest = open.front();
    for (PathNode* node : open)
      if (node->FCost < lowest->FCost) lowest = node;
    return lowest;
  }

  void CalculatePath(PathNode* end) {
    lastPath.clear();
    lastPath.push_back(end);
    while (PathNode* previous = lastPath.back()->PreviousNode.Get()) lastPath.push_back(previous);
    std::reverse(lastPath.begin(), lastPath.end());
  }

  std::vector<PathNode*> allPathNodes_;
};

}  // namespace town::testing
