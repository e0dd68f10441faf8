#pragma once
// The records a cell keeps for junction control: the entries of its passing queues
// and the side-and-direction pair the control passes around. Junction control fills
// and reads them; the cell only holds the queues.
#include <cstdint>

#include "core/board_enums.h"
#include "engine/object.h"

namespace town {

class CarControllerNew;
class GridBase;
struct RoadSpline;

// One vehicle waiting for (or holding) permission to cross a cell.
struct JunctionPool {
  engine::Ref<CarControllerNew> Car;
  // The cell of the queue.
  engine::Ref<town::GridBase> GridBase;
  // The lane the vehicle chose, an entry of that cell's RoadSplines or CornerRoadSplines;
  // those lists are filled once when the cell is made, so the entry stays put.
  const RoadSpline* SelectedRoad = nullptr;
  bool CanPass = false;  // never withdrawn once given
  bool IsPassingJunction = false;
  // Arrival number: the last entry's plus 1, or 1 in an empty queue.
  int32_t CarIndex = 0;
};

struct PointEnterExitType {
  enum class EnterExitType : int32_t { enter = 0, exit = 1 };

  town::PointType PointType = town::PointType::none;
  EnterExitType EnterExit = EnterExitType::enter;
};

}  // namespace town
