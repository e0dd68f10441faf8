#include "traffic/search_node_slots.h"

#include "board/grid_base.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {

void SearchNodeSlots::Reset(const std::vector<engine::Ref<PathNode>>& nodes) {
  nodes_ = &nodes;
  entries_.assign(nodes.size(), Entry{});
  search_ = 1;
}

void SearchNodeSlots::NextSearch() {
  if (++search_ == 0) {  // the counter wrapped: old numbers could match again
    for (Entry& entry : entries_) entry.search = 0;
    search_ = 1;
  }
}

void SearchNodeSlots::Refresh(std::size_t slot) {
  Entry& entry = entries_[slot];
  entry = Entry{};
  entry.search = search_;
  entry.node = (*nodes_)[slot].Get();
  entry.cell = entry.node ? entry.node->GridBase() : nullptr;
}

void SearchNodeSlots::ReadLaneExits(Entry& entry) {
  entry.exitsRead = true;
  if (!entry.cell) return;
  for (const RoadSpline& lane : entry.cell->RoadSplines)
    if (lane.IsActive && static_cast<unsigned>(lane.ExitPoint) < 8u)
      entry.laneExits = static_cast<uint8_t>(entry.laneExits | 1u << static_cast<unsigned>(lane.ExitPoint));
}

void SearchNodeSlots::ReadCornerCurves(Entry& entry) {
  entry.cornersRead = true;
  if (!entry.cell || entry.cell->OccupiedType != GridOccuiedTypes::TWO_WAY_ROAD) return;
  constexpr unsigned kFirst = static_cast<unsigned>(PointType::topRightCorner);
  for (const RoadSpline& curve : entry.cell->CornerRoadSplines) {
    const unsigned enter = static_cast<unsigned>(curve.EnterPoint) - kFirst;
    const unsigned exit = static_cast<unsigned>(curve.ExitPoint) - kFirst;
    if (curve.IsActive && enter < 4u && exit < 4u)
      entry.cornerCurves = static_cast<uint16_t>(entry.cornerCurves | 1u << (4u * enter + exit));
  }
}

}  // namespace town
