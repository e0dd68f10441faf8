#include "engine/live_component_list.h"

#include <algorithm>

namespace engine {

size_t LiveComponentList::LowerBound(uint64_t sequence) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), sequence,
                                   [](const Entry& entry, uint64_t s) { return entry.sequence < s; });
  return static_cast<size_t>(it - entries_.begin());
}

LiveComponentList::Entry* LiveComponentList::Find(uint64_t sequence) {
  const size_t at = LowerBound(sequence);
  return at < entries_.size() && entries_[at].sequence == sequence ? &entries_[at] : nullptr;
}

void LiveComponentList::Add(Component& component, uint64_t sequence) {
  // Components are mostly made, and so listed, in order: the common case appends.
  if (entries_.empty() || entries_.back().sequence < sequence) {
    entries_.push_back({sequence, &component, nullptr});
    return;
  }
  const size_t at = LowerBound(sequence);
  if (at < entries_.size() && entries_[at].sequence == sequence) {
    Entry& entry = entries_[at];
    if (entry.parked)
      --parked_;
    else if (!entry.component)
      --holes_;
    entry.component = &component;
    entry.parked = nullptr;
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{sequence, &component, nullptr});
  // Joining behind the pass: the entry being visited moved one place on.
  if (visiting_ && at <= cursor_) ++cursor_;
}

void LiveComponentList::Remove(uint64_t sequence) {
  Entry* entry = Find(sequence);
  if (!entry || (!entry->component && !entry->parked)) return;
  if (entry->parked) --parked_;
  entry->component = nullptr;
  entry->parked = nullptr;
  ++holes_;
  if (!visiting_) TidyIfSparse();
}

void LiveComponentList::Park(uint64_t sequence) {
  Entry* entry = Find(sequence);
  if (!entry || !entry->component) return;
  entry->parked = entry->component;
  entry->component = nullptr;
  ++parked_;
}

bool LiveComponentList::Contains(uint64_t sequence) const {
  const size_t at = LowerBound(sequence);
  return at < entries_.size() && entries_[at].sequence == sequence && entries_[at].component;
}

// Empty entries are dropped once they are as many as the others: tidying costs one
// walk, paid for by at least as many removals since the last one.
void LiveComponentList::TidyIfSparse() {
  if (holes_ == 0 || holes_ < entries_.size() - holes_) return;
  std::erase_if(entries_, [](const Entry& entry) { return !entry.component && !entry.parked; });
  holes_ = 0;
}

}  // namespace engine
