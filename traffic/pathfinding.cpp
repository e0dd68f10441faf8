#include "traffic/pathfinding.h"

#include <algorithm>

#include "board/grid_base.h"
#include "core/scene_singleton.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {
namespace {

using Slot = PathSearchGraph::Slot;
using Mark = PathSearchState::Mark;
constexpr Slot kNoSlot = PathSearchGraph::kNone;
constexpr uint8_t kCleaned = PathSearchState::kCleaned;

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
  graph_.Build(_allPathNodes);
  state_.Reset(_allPathNodes);
  open_.Reset(_allPathNodes.size());
  reached_.clear();
  reached_.reserve(_allPathNodes.size());
  lastReached_.clear();
  lastReached_.reserve(_allPathNodes.size());
  _lastPath.reserve(_allPathNodes.size());
  resetAll_ = true;  // new nodes hold whatever they were made with
}

PathNode* Pathfinding::FindPathNode(int32_t xValue, int32_t yValue) const {
  const Slot slot = graph_.Find(xValue, yValue);
  return slot == kNoSlot ? nullptr : _allPathNodes[slot].Get();
}

int32_t Pathfinding::CalculateDistanceCost(const PathNode& from, const PathNode& to) {
  return DistanceCost(from.X, from.Y, to.X, to.Y);
}

std::vector<PathNode*> Pathfinding::GetNeighbourList(const PathNode& currentNode) {
  std::vector<PathNode*> neighbours;
  const Slot slot = graph_.Find(currentNode.X, currentNode.Y);
  if (slot == kNoSlot || _allPathNodes[slot].Get() != &currentNode) return neighbours;
  state_.NextSearch();  // cells may have changed since the last search
  graph_.NextSearch();
  graph_.ForEachMove(slot, state_, [&](Slot, PathSearchState::Entry& entry, int32_t) {
    if (entry.node) neighbours.push_back(entry.node);
  });
  return neighbours;
}

void Pathfinding::ResetEveryNode() {
  for (const engine::Ref<PathNode>& ref : _allPathNodes)
    if (PathNode* node = ref.Get()) ResetScratch(*node);
  resetAll_ = false;
  lastReached_.clear();
}

void Pathfinding::ResetScratch(PathNode& node) {
  node.GCost = PathSearchState::kUnreached;
  node.PreviousNode = {};
}

const PathNodeList* Pathfinding::FindPath(int32_t startNodeX, int32_t startNodeY, int32_t endNodeX,
                                          int32_t endNodeY) {
  const Slot startSlot = graph_.Find(startNodeX, startNodeY);
  const Slot endSlot = graph_.Find(endNodeX, endNodeY);
  if (startSlot == kNoSlot || endSlot == kNoSlot) return nullptr;
  state_.NextSearch();
  graph_.NextSearch();
  PathSearchState::Entry& start = state_.At(startSlot);
  if (!start.node || !state_.At(endSlot).node || state_.Cleaned(startSlot)) return nullptr;

  if (resetAll_) ResetEveryNode();
  reached_.clear();
  open_.Clear();
  uint32_t nextEntry = 0;
  reached_.push_back(startSlot);
  start.gCost = 0;
  start.mark = Mark::open;
  start.entryOrder = nextEntry++;
  open_.Push(startSlot, PathSearchHeap::Key(graph_.Cost(startSlot, endSlot), start.entryOrder));

  while (!open_.Empty()) {
    const Slot currentSlot = open_.PopMin();
    if (currentSlot == endSlot) {
      WriteScratch(endSlot);
      CalculatePath(endSlot);
      return &_lastPath;
    }
    PathSearchState::Entry& current = state_.At(currentSlot);
    current.mark = Mark::closed;
    graph_.ForEachMove(currentSlot, state_, [&](Slot slot, PathSearchState::Entry& neighbour, int32_t stepCost) {
      if (!neighbour.node || neighbour.mark == Mark::closed || (PathSearchState::CellFlags(neighbour) & kCleaned)) return;
      const int32_t tentative = current.gCost + stepCost;
      if (tentative >= neighbour.gCost) return;
      neighbour.gCost = tentative;
      neighbour.previous = currentSlot;
      const int32_t fCost = tentative + graph_.Cost(slot, endSlot);
      if (neighbour.mark == Mark::none) {
        // First reached by this search: it joins the open set now, for good, and its
        // node is written when the search ends.
        neighbour.mark = Mark::open;
        neighbour.entryOrder = nextEntry++;
        reached_.push_back(slot);
        __builtin_prefetch(&neighbour.node->GCost, 1);
        open_.Push(slot, PathSearchHeap::Key(fCost, neighbour.entryOrder));
      } else {
        open_.Decrease(slot, PathSearchHeap::Key(fCost, neighbour.entryOrder));
      }
    });
  }
  WriteScratch(endSlot);
  return nullptr;
}

void Pathfinding::WriteScratch(Slot endSlot) {
  for (Slot slot : reached_) {
    const PathSearchState::Entry& entry = state_.At(slot);
    PathNode& node = *entry.node;
    node.GCost = entry.gCost;
    node.HCost = graph_.Cost(slot, endSlot);
    node.FCost = node.GCost + node.HCost;
    node.PreviousNode = entry.previous == kNoSlot ? engine::Ref<PathNode>() : _allPathNodes[entry.previous];
  }
  // The nodes the search before reached and this one did not get the reset values.
  for (Slot slot : lastReached_) {
    const PathSearchState::Entry& entry = state_.At(slot);
    if (entry.mark == Mark::none && entry.node) ResetScratch(*entry.node);
  }
  std::swap(reached_, lastReached_);
}

void Pathfinding::CalculatePath(Slot endSlot) {
  _lastPath.clear();
  for (Slot slot = endSlot; slot != kNoSlot; slot = state_.At(slot).previous) _lastPath.push_back(_allPathNodes[slot]);
  std::reverse(_lastPath.begin(), _lastPath.end());
}

}  // namespace town
