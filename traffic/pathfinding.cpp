#include "traffic/pathfinding.h"

#include <algorithm>
#include <limits>

#include "board/grid_base.h"
#include "core/scene_singleton.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {
namespace {

constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();
constexpr std::size_t kNoSlot = PathNodeIndex::kNone;

bool Cleaned(const GridBase* cell) { return cell && cell->RoadType == RoadTypeEnum::CLEANED; }

}  // namespace

void Pathfinding::Awake() { ClaimSceneInstance(Instance, *this); }

void Pathfinding::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

void Pathfinding::Start() { StartRoutine(FillAfterDelay()); }

engine::Routine Pathfinding::FillAfterDelay() {
  co_await engine::WaitForSeconds(kFillDelaySeconds);
  FillAllPathNodesList();
}

void Pathfinding::FillAllPathNodesList() {
  _allPathNodes.clear();
  for (PathNode* node : GetScene().FindAll<PathNode>(true)) _allPathNodes.emplace_back(node);
  index_.Build(_allPathNodes);
  slots_.Reset(_allPathNodes);
  reached_.clear();
  resetAll_ = true;  // new nodes hold whatever they were made with
}

PathNode* Pathfinding::FindPathNode(int32_t xValue, int32_t yValue) const {
  const std::size_t slot = index_.Find(xValue, yValue);
  return slot == kNoSlot ? nullptr : _allPathNodes[slot].Get();
}

int32_t Pathfinding::CalculateDistanceCost(const PathNode& from, const PathNode& to) {
  return DistanceCost(from.X, from.Y, to.X, to.Y);
}

std::vector<PathNode*> Pathfinding::GetNeighbourList(const PathNode& currentNode) {
  std::vector<PathNode*> neighbours;
  const std::size_t slot = index_.Find(currentNode.X, currentNode.Y);
  if (slot == kNoSlot || _allPathNodes[slot].Get() != &currentNode) return neighbours;
  slots_.NextSearch();  // cells may have changed since the last search
  NeighbourMoves moves;
  CollectNeighbours(Graph(), slot, moves);
  for (int m = 0; m < moves.count; ++m) neighbours.push_back(slots_.Node(moves.slots[static_cast<std::size_t>(m)]));
  return neighbours;
}

void Pathfinding::ResetNodes() {
  auto reset = [](PathNode* node) {
    if (!node) return;
    node->GCost = kUnreached;
    node->PreviousNode = {};
  };
  if (resetAll_) {
    for (const engine::Ref<PathNode>& ref : _allPathNodes) reset(ref.Get());
    resetAll_ = false;
  } else {
    for (std::size_t slot : reached_) reset(_allPathNodes[slot].Get());
  }
  reached_.clear();
  slots_.NextSearch();
  open_.Clear();
}

const PathNodeList* Pathfinding::FindPath(int32_t startNodeX, int32_t startNodeY, int32_t endNodeX,
                                          int32_t endNodeY) {
  using Mark = SearchNodeSlots::Mark;
  const std::size_t startSlot = index_.Find(startNodeX, startNodeY);
  const std::size_t endSlot = index_.Find(endNodeX, endNodeY);
  if (startSlot == kNoSlot || endSlot == kNoSlot) return nullptr;
  PathNode* start = _allPathNodes[startSlot].Get();
  const PathNode* end = _allPathNodes[endSlot].Get();
  if (!start || !end || Cleaned(start->GridBase())) return nullptr;

  ResetNodes();
  uint32_t nextEntry = 0;
  reached_.push_back(startSlot);
  start->GCost = 0;
  start->HCost = CalculateDistanceCost(*start, *end);
  start->FCost = start->GCost + start->HCost;
  slots_.MarkOf(startSlot) = Mark::open;
  slots_.EntryOrder(startSlot) = nextEntry++;
  open_.Push({start->FCost, 0, startSlot});

  const PathGraphView graph = Graph();
  NeighbourMoves moves;
  while (!open_.Empty()) {
    const OpenNodeHeap::Entry entry = open_.Pop();
    PathNode& current = *slots_.Node(entry.slot);
    Mark& mark = slots_.MarkOf(entry.slot);
    // A node pushed again after its cost fell leaves its older entry behind.
    if (mark != Mark::open || entry.fCost != current.FCost) continue;
    if (entry.slot == endSlot) {
      CalculatePath(endSlot);
      return &_lastPath;
    }
    mark = Mark::closed;

    CollectNeighbours(graph, entry.slot, moves);
    for (int m = 0; m < moves.count; ++m) {
      const std::size_t slot = moves.slots[static_cast<std::size_t>(m)];
      Mark& neighbourMark = slots_.MarkOf(slot);
      if (neighbourMark == Mark::closed) continue;
      PathNode& neighbour = *slots_.Node(slot);
      if (Cleaned(slots_.Cell(slot))) continue;
      const int32_t tentative = current.GCost + CalculateDistanceCost(current, neighbour);
      if (tentative >= neighbour.GCost) continue;
      if (neighbourMark == Mark::none) {
        // First reached by this search: it joins the open set now, for good.
        neighbourMark = Mark::open;
        slots_.EntryOrder(slot) = nextEntry++;
        reached_.push_back(slot);
      }
      neighbour.PreviousNode = &current;
      slots_.Previous(slot) = entry.slot;
      neighbour.GCost = tentative;
      neighbour.HCost = CalculateDistanceCost(neighbour, *end);
      neighbour.FCost = neighbour.GCost + neighbour.HCost;
      open_.Push({neighbour.FCost, slots_.EntryOrder(slot), slot});
    }
  }
  return nullptr;
}

void Pathfinding::CalculatePath(std::size_t endSlot) {
  _lastPath.clear();
  for (std::size_t slot = endSlot; slot != kNoSlot; slot = slots_.Previous(slot)) _lastPath.emplace_back(slots_.Node(slot));
  std::reverse(_lastPath.begin(), _lastPath.end());
}

}  // namespace town
