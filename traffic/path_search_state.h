#pragma once
// What one path search knows about each slot of the node list: the live node and its
// cell, whether the node is open or closed, when it entered the open set, its best
// cost so far and where that route comes from. Each entry carries the number of the
// search that wrote it, so a new search starts clean without touching the slots it
// never reaches.
//
// Nodes can go between searches, and a search must not touch one that went. A node
// that has started tells of its end (PathNode::DestroyedCount), so the addresses of
// such a node and of its cell stay in its entry from one search to the next until
// some node goes; reading them through their handles costs more than the rest of the
// search on a big board. A cell goes with its object, and so with its node: nothing in
// the game destroys a cell record alone. A node that had not started when the
// addresses were kept is read through its handle by every search that touches it.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "board/grid_base.h"
#include "engine/object.h"

namespace town {

class PathNode;

class PathSearchState {
 public:
  using Slot = uint32_t;
  static constexpr Slot kNone = UINT32_MAX;
  static constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();
  enum class Mark : uint8_t { none, open, closed };

  // What the search reads of a slot's cell besides its lanes, once per search.
  static constexpr uint8_t kCellRead = 1, kTwoWayRoad = 2, kCleaned = 4;

  struct Entry {
    uint32_t search = 0;
    Mark mark = Mark::none;
    uint8_t cellFlags = 0;
    bool kept = false;  // node and cell hold across searches
    uint32_t entryOrder = 0;
    Slot previous = kNone;
    int32_t gCost = kUnreached;
    PathNode* node = nullptr;
    const GridBase* cell = nullptr;
  };

  // Sizes the entries for a new node list.
  void Reset(const std::vector<engine::Ref<PathNode>>& nodes);
  // Forgets what the last search knew, and the kept addresses if a node went.
  void NextSearch();

  Entry& At(Slot slot) {
    Entry& entry = entries_[slot];
    if (entry.search != search_) Refresh(entry, slot);
    return entry;
  }
  static uint8_t CellFlags(Entry& entry) {
    if (!(entry.cellFlags & kCellRead)) entry.cellFlags = ReadCellFlags(entry.cell);
    return entry.cellFlags;
  }
  uint8_t CellFlags(Slot slot) { return CellFlags(At(slot)); }
  bool TwoWayRoad(Slot slot) { return CellFlags(slot) & kTwoWayRoad; }
  bool Cleaned(Slot slot) { return CellFlags(slot) & kCleaned; }
  // A two-way road that is not CLEANED.
  bool OpenRoad(Slot slot) { return (CellFlags(slot) & (kTwoWayRoad | kCleaned)) == kTwoWayRoad; }

 private:
  void Refresh(Entry& entry, Slot slot) {
    entry.search = search_;
    entry.mark = Mark::none;
    entry.cellFlags = 0;
    entry.previous = kNone;
    entry.gCost = kUnreached;
    if (!entry.kept) ReadHandle(entry, slot);
  }
  void ReadHandle(Entry& entry, Slot slot) const;
  static uint8_t ReadCellFlags(const GridBase* cell) {
    uint8_t flags = kCellRead;
    if (cell && cell->OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD) flags |= kTwoWayRoad;
    if (cell && cell->RoadType == RoadTypeEnum::CLEANED) flags |= kCleaned;
    return flags;
  }
  void KeepAddresses();

  const std::vector<engine::Ref<PathNode>>* nodes_ = nullptr;
  std::vector<Entry> entries_;
  uint64_t nodesGoneSeen_ = 0;
  uint32_t search_ = 1;
};

}  // namespace town
