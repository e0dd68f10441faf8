#pragma once
// The sides of a cell and the corner-curve ends, as the road shapes, the lane curves
// and the cell template name them. A side is also a direction on the board: it names
// the neighbour that lies that way (bottom is one row down, (x - 1, y)).
#include <optional>
#include <string_view>

#include "core/board_enums.h"
#include "engine/math.h"

namespace town {

// bottom .. bottomLeft: the eight neighbours.
bool IsSide(PointType point);
// bottomRight, topRight, topLeft, bottomLeft: the sides that are a cell's corners.
bool IsDiagonalSide(PointType point);
// topRightCorner .. bottomLeftCorner: the ends of the curves across a 2 by 2 block.
bool IsCornerPoint(PointType point);

// The side facing `side` from the neighbour that lies that way (top for bottom).
// Anything that is not a side gives none.
PointType OppositeSide(PointType side);
// The side towards the neighbour (x + dx, y + dy) for dx, dy in -1..1 and not both 0;
// none otherwise.
PointType SideToward(int dx, int dy);
// The first and second index steps to the neighbour on `side`; (0, 0) for a non-side.
engine::Vec2 SideOffset(PointType side);
// The corner end that a lane leaving by a diagonal side leads into: that side's name
// with "Corner" appended (topRight gives topRightCorner); none for anything else.
PointType CornerOf(PointType diagonalSide);

// The member name ("bottomRight"), and back; nothing for a name that is not a member.
std::string_view PointTypeName(PointType point);
std::optional<PointType> PointTypeFromName(std::string_view name);

}  // namespace town
