#pragma once
// What the path search knows about each node of its list during one search: the
// live node and its cell (resolved once per search, when first needed), the sides
// its cell's active lanes leave by and the active corner curves it holds (read once
// per search, when first needed: a cell keeps dozens of lanes), whether it is open or
// closed, when it entered the open set and where its best route comes from. Entries
// carry the number of the search that wrote them, so a new search starts clean
// without touching the nodes it never reaches.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "traffic/path_node_index.h"

namespace town {

class GridBase;
class PathNode;

class SearchNodeSlots {
 public:
  enum class Mark : uint8_t { none, open, closed };

  // Sizes the entries for a new node list.
  void Reset(const std::vector<engine::Ref<PathNode>>& nodes);
  // Forgets what the last search knew.
  void NextSearch();

  // The live node at `slot`, or null when it is gone.
  PathNode* Node(std::size_t slot) {
    Touch(slot);
    return entries_[slot].node;
  }
  Mark& MarkOf(std::size_t slot) {
    Touch(slot);
    return entries_[slot].mark;
  }
  uint32_t& EntryOrder(std::size_t slot) {
    Touch(slot);
    return entries_[slot].entryOrder;
  }
  std::size_t& Previous(std::size_t slot) {
    Touch(slot);
    return entries_[slot].previous;
  }
  // The node's cell, or null.
  const GridBase* Cell(std::size_t slot) {
    Touch(slot);
    return entries_[slot].cell;
  }
  // One bit per side (PointType value) that an active lane of the cell leaves by.
  unsigned LaneExits(std::size_t slot) {
    Touch(slot);
    Entry& entry = entries_[slot];
    if (!entry.exitsRead) ReadLaneExits(entry);
    return entry.laneExits;
  }
  // Bit 4 * enter + exit for each active corner curve, the corners numbered from
  // topRightCorner; none unless the cell is a two-way road.
  unsigned CornerCurves(std::size_t slot) {
    Touch(slot);
    Entry& entry = entries_[slot];
    if (!entry.cornersRead) ReadCornerCurves(entry);
    return entry.cornerCurves;
  }

 private:
  struct Entry {
    uint32_t search = 0;
    Mark mark = Mark::none;
    bool exitsRead = false;
    bool cornersRead = false;
    uint8_t laneExits = 0;
    uint16_t cornerCurves = 0;
    uint32_t entryOrder = 0;
    std::size_t previous = PathNodeIndex::kNone;
    PathNode* node = nullptr;
    const GridBase* cell = nullptr;
  };

  void Touch(std::size_t slot) {
    if (entries_[slot].search != search_) Refresh(slot);
  }
  void Refresh(std::size_t slot);
  static void ReadLaneExits(Entry& entry);
  static void ReadCornerCurves(Entry& entry);

  const std::vector<engine::Ref<PathNode>>* nodes_ = nullptr;
  std::vector<Entry> entries_;
  uint32_t search_ = 1;
};

}  // namespace town
