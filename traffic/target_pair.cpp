/*
 * Picks a building's target point on waking, keeping one already assigned and falling back to its
 * own object.
 */
#include "traffic/target_pair.h"

#include "board/grid_base.h"
#include "engine/scene.h"

namespace town {

void TargetPair::Awake() {
  if (TargetTransform) return;
  engine::GameObject* part = targetPath_.empty() ? nullptr : FindCellPart(GetTransform(), targetPath_).Get();
  TargetTransform = part ? part : &Owner();
}

}  // namespace town
