#pragma once
// The rotation tables of building placement: which side of its entrance cell faces a
// building, where the entrance lies from the placement cell, and which cells the
// building covers, for the four placement rotations (-360, -270, -180, -90 degrees
// about the vertical axis; 0 counts as -360). A building turns about its own
// position, so its placement cell and footprint pivot move with the turn.
#include "core/board_enums.h"
#include "engine/math.h"

namespace town {

// The side of the entrance cell that faces the building: -180 bottom, -90 left,
// -270 right, any other value top.
PointType GetHalfWayEnterPoint(int degree);

// The next rotation of a house or store (+90, and 0 becomes -360), and of the main
// street (-90, and -360 becomes 0).
int NextBuildingRotation(int degree);
int NextMainStreetRotation(int degree);

struct Footprint {
  engine::Vec2 pivot{0.0f};
  engine::Vec2 area{0.0f};
};

// The cells a house or main street covers when set, from its placement cell and
// authored area (a, b).
Footprint HouseFootprint(int rotation, const engine::Vec2& position, const engine::Vec2& area);
// The entrance offset a house has once set at that rotation.
engine::Vec2 HouseSetHalfwayOffset(int rotation);
// The cells a store covers, from its placement cell and authored area.
Footprint StoreFootprint(int rotation, const engine::Vec2& position, const engine::Vec2& area);

// What turning a building to `rotation` gives it.
struct RotationStep {
  PointType side = PointType::top;
  engine::Vec2 halfwayOffset{0.0f};
  engine::Vec2 positionChange{0.0f};  // added to the placement cell (stores only)
};
RotationStep HouseRotationStep(int rotation);
RotationStep StoreRotationStep(int rotation);

// The placement cell of a 3x2 store touched at `touched`: it turns about a point
// that is not its corner, so the cell shifts with the rotation.
engine::Vec2 Store3x2CreationCell(int rotation, const engine::Vec2& touched);

}  // namespace town
