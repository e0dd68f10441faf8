#pragma once
// The open set of the path search: a binary heap of node slots that knows where each
// slot sits, so a node whose cost falls moves up in place instead of being pushed
// again. The next node to expand is the one with the lowest FCost, and among equal
// FCost the one that entered the open set first, which is what scanning the open
// list in order would pick: the key is FCost above the entry number. The storage is
// sized for every node when the node list is filled, so a search allocates nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace town {

class PathSearchHeap {
 public:
  using Slot = uint32_t;

  // Room for slots 0 .. slotCount - 1, each at most once.
  void Reset(std::size_t slotCount) {
    entries_.clear();
    entries_.reserve(slotCount);
    positions_.assign(slotCount, 0);
  }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

  // FCost must not be negative: costs only add up from zero.
  static uint64_t Key(int32_t fCost, uint32_t entryOrder) {
    return static_cast<uint64_t>(static_cast<uint32_t>(fCost)) << 32 | entryOrder;
  }

  // A slot not in the heap.
  void Push(Slot slot, uint64_t key) {
    entries_.emplace_back();
    SiftUp(entries_.size() - 1, {key, slot});
  }
  // A slot in the heap whose key fell.
  void Decrease(Slot slot, uint64_t key) {
    SiftUp(positions_[slot], {key, slot});
  }
  Slot PopMin() {
    const Slot top = entries_.front().slot;
    const Entry last = entries_.back();
    entries_.pop_back();
    if (!entries_.empty()) SiftDown(last);
    return top;
  }

 private:
  struct Entry {
    uint64_t key;
    Slot slot;
  };

  void Place(std::size_t at, const Entry& entry) {
    entries_[at] = entry;
    positions_[entry.slot] = static_cast<uint32_t>(at);
  }
  // Puts `moving` in the hole at `at`, or above it.
  void SiftUp(std::size_t at, const Entry& moving) {
    while (at > 0) {
      const std::size_t parent = (at - 1) / 2;
      if (entries_[parent].key <= moving.key) break;
      Place(at, entries_[parent]);
      at = parent;
    }
    Place(at, moving);
  }
  // Puts `moving` in the hole left at the root.
  void SiftDown(const Entry& moving) {
    const std::size_t size = entries_.size();
    std::size_t at = 0;
    for (;;) {
      std::size_t child = 2 * at + 1;
      if (child >= size) break;
      if (child + 1 < size && entries_[child + 1].key < entries_[child].key) ++child;
      if (moving.key <= entries_[child].key) break;
      Place(at, entries_[child]);
      at = child;
    }
    Place(at, moving);
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> positions_;  // where each slot in the heap sits
};

}  // namespace town
