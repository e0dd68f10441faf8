#pragma once
// The components one per-frame hook of the scene runs over (Update, or FixedUpdate):
// those live now whose class has the hook, in creation order. The scene keeps it up
// to date as components become live or not, so the many hidden ones (idle pooled
// vehicles, the unused parts of every board cell) cost a frame nothing.
//
// A pass may change the list from its own callbacks: an entry that leaves before the
// pass reaches it is not visited, one that joins behind the pass waits for the next
// one, one that joins ahead of it is visited in its place. That is what a walk over
// every component in creation order, asking each whether it is live, would do.
//
// A component that leaves keeps its place as an empty entry until the list is tidied
// between passes, and takes that place again if it comes back first: a vehicle sent
// back to its pool and out again moves nothing in memory. A parked component (one
// asleep) keeps its place for good: thousands of board cells fall asleep and wake
// all through a frame, and a wake must not shift the list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/huge_pages.h"

namespace engine {

class Component;

class LiveComponentList {
 public:
  // `sequence` orders the list: the component's creation number, unique and never
  // reused. Adding a listed or parked sequence again only replaces its component.
  void Add(Component& component, uint64_t sequence);
  // Unknown sequences are ignored.
  void Remove(uint64_t sequence);
  // Leaves a listed component out of passes, its place kept until it is added again
  // (or removed). Unknown or parked sequences are ignored.
  void Park(uint64_t sequence);
  // Listed and not parked.
  bool Contains(uint64_t sequence) const;
  // Listed components, parked ones and empty entries not counted.
  size_t Size() const { return entries_.size() - holes_ - parked_; }

  // Calls visit(component) for every listed component in sequence order, including
  // ones added ahead of the pass while it runs. Passes do not nest.
  template <class Visit>
  void ForEach(Visit&& visit);

 private:
  struct Entry {
    uint64_t sequence = 0;
    Component* component = nullptr;  // null: parked or left
    Component* parked = nullptr;     // set while parked
  };
  // The first entry whose sequence is not below `sequence`.
  size_t LowerBound(uint64_t sequence) const;
  // The entry of `sequence`, or null.
  Entry* Find(uint64_t sequence);
  void TidyIfSparse();

  std::vector<Entry, huge_pages::Allocator<Entry>> entries_;
  size_t holes_ = 0;
  size_t parked_ = 0;
  size_t cursor_ = 0;  // the entry being visited, while visiting_
  bool visiting_ = false;
};

template <class Visit>
void LiveComponentList::ForEach(Visit&& visit) {
  // Fetching a few components ahead hides most of the wait for memory: a board's
  // thousands of cells each do little in a frame, and their components lie apart.
  constexpr size_t kAhead = 8;
  visiting_ = true;
  for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
    if (cursor_ + kAhead < entries_.size())
      if (const Component* ahead = entries_[cursor_ + kAhead].component) __builtin_prefetch(ahead);
    if (Component* component = entries_[cursor_].component) visit(*component);
  }
  visiting_ = false;
  TidyIfSparse();
}

}  // namespace engine
