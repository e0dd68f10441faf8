#pragma once
// The open set of the path search as a binary heap. The next node to expand is the
// one with the lowest FCost, and among equal FCost the one that entered the open set
// first, which is what scanning the open list in order would pick. A node whose cost
// drops is pushed again; its older, costlier entry is skipped when it surfaces. The
// storage is kept between searches, so a warmed-up search allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace town {

class OpenNodeHeap {
 public:
  struct Entry {
    int32_t fCost;
    uint32_t entryOrder;  // when the node first entered the open set
    std::size_t slot;     // the node's position in the search's node list
  };

  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

  void Push(const Entry& entry) {
    entries_.push_back(entry);
    std::push_heap(entries_.begin(), entries_.end(), Later);
  }

  Entry Pop() {
    std::pop_heap(entries_.begin(), entries_.end(), Later);
    const Entry top = entries_.back();
    entries_.pop_back();
    return top;
  }

 private:
  // std::push_heap keeps the greatest first, so "greater" means "expanded later".
  static bool Later(const Entry& a, const Entry& b) {
    return a.fCost != b.fCost ? a.fCost > b.fCost : a.entryOrder > b.entryOrder;
  }

  std::vector<Entry> entries_;
};

}  // namespace town
