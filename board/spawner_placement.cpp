#include "board/spawner_placement.h"

#include "board/grid_base.h"

namespace town {

void SpawnerPlacement::Awake() { HalfWayPoint = FindCellPart(GetTransform(), halfWayPointPath_); }

}  // namespace town
