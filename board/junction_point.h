#pragma once
// A junction point: a small trigger at a lane entry of a cell, which a vehicle's
// forward ray meets as it reaches the end of its lane. Tagged "junctionPoint" it
// stands on a side of the cell, where the lanes entering by that side start; tagged
// "junctionPointCorner" it stands where the cell's lanes leaving by a diagonal side
// end and the corner road of that corner begins, and carries the cell's corner name
// there (topRightCorner for the cell's top-right corner).
#include "core/board_enums.h"
#include "engine/component.h"

namespace town {

class JunctionPoint : public engine::Component {
 public:
  JunctionPoint() = default;
  explicit JunctionPoint(PointType type) : JunctionType(type) {}

  PointType JunctionType = PointType::none;
};

}  // namespace town
