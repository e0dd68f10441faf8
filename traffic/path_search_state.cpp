#include "traffic/path_search_state.h"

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
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    Entry& entry = entries_[k];
    PathNode* node = (*nodes_)[k].Get();
    entry.kept = node && node->Started();
    entry.node = entry.kept ? node : nullptr;
    entry.cell = entry.kept ? node->GridBase() : nullptr;
    entry.search = 0;  // started again by the next search that touches it
  }
  nodesGoneSeen_ = PathNode::DestroyedCount;
}

void PathSearchState::NextSearch() {
  if (nodesGoneSeen_ != PathNode::DestroyedCount) KeepAddresses();
  if (++search_ == 0) {  // the counter wrapped: old numbers could match again
    for (Entry& entry : entries_) entry.search = 0;
    search_ = 1;
  }
}

void PathSearchState::ReadHandle(Entry& entry, Slot slot) const {
  entry.node = (*nodes_)[slot].Get();
  entry.cell = entry.node ? entry.node->GridBase() : nullptr;
}

}  // namespace town
