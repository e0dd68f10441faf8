#include "traffic/path_search_state.h"

#include "board/grid_base.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {

void PathSearchState::Reset(const std::vector<engine::Ref<PathNode>>& nodes) {
  nodes_ = &nodes;
  entries_.assign(nodes.size(), Entry{});
  search_ = 1;
  KeepAddresses();
}

void PathSearchState::KeepAddresses() {
  kept_.assign(nodes_ ? nodes_->size() : 0, Kept{});
  for (std::size_t k = 0; k < kept_.size(); ++k)
    if (PathNode* node = (*nodes_)[k].Get(); node && node->Started()) kept_[k] = {node, node->GridBase()};
  nodesGoneSeen_ = PathNode::DestroyedCount;
}

void PathSearchState::NextSearch() {
  if (nodesGoneSeen_ != PathNode::DestroyedCount) KeepAddresses();
  if (++search_ == 0) {  // the counter wrapped: old numbers could match again
    for (Entry& entry : entries_) entry.search = 0;
    search_ = 1;
  }
}

void PathSearchState::Refresh(Slot slot) {
  Entry& entry = entries_[slot];
  entry = Entry{};
  entry.search = search_;
  if (const Kept& kept = kept_[slot]; kept.node) {
    entry.node = kept.node;
    entry.cell = kept.cell;
  } else {
    entry.node = (*nodes_)[slot].Get();
    entry.cell = entry.node ? entry.node->GridBase() : nullptr;
  }
}

uint8_t PathSearchState::ReadCellFlags(const GridBase* cell) {
  uint8_t flags = kCellRead;
  if (cell && cell->OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD) flags |= kTwoWayRoad;
  if (cell && cell->RoadType == RoadTypeEnum::CLEANED) flags |= kCleaned;
  return flags;
}

}  // namespace town
