#include "core/global_variables.h"

namespace town {
namespace {

struct Row {
  engine::Vec2* area;
  engine::Vec2* offset;
};

// Which suffix a rotation selects; nothing for a rotation outside the five values.
enum class RotationRow { R0, R90, R180, R270, None };

RotationRow RowOf(int degree) {
  switch (degree) {
    case -360:
    case 0: return RotationRow::R0;
    case -270: return RotationRow::R90;
    case -180: return RotationRow::R180;
    case -90: return RotationRow::R270;
    default: return RotationRow::None;
  }
}

void Select(const Row (&rows)[4], RotationRow row, engine::Vec2& area, engine::Vec2& offset) {
  if (row == RotationRow::None) {
    area = engine::Vec2(0.0f);
    offset = engine::Vec2(0.0f);
    return;
  }
  const Row& selected = rows[static_cast<int>(row)];
  area = *selected.area;
  offset = *selected.offset;
}

}  // namespace

void GlobalVariables::SelectHouseFootprint(int degree) {
  const Row rows[4] = {{&HouseOccupiedArea0, &HouseDefaultHalfWayOffset0},
                       {&HouseOccupiedArea90, &HouseDefaultHalfWayOffset90},
                       {&HouseOccupiedArea180, &HouseDefaultHalfWayOffset180},
                       {&HouseOccupiedArea270, &HouseDefaultHalfWayOffset270}};
  Select(rows, RowOf(degree), HouseOccupiedArea, HouseDefaultHalfWayOffset);
}

void GlobalVariables::SelectStore3x2Footprint(int degree) {
  const Row rows[4] = {{&Store3x2OccupiedArea0, &Store3x2DefaultHalfWayOffset0},
                       {&Store3x2OccupiedArea90, &Store3x2DefaultHalfWayOffset90},
                       {&Store3x2OccupiedArea180, &Store3x2DefaultHalfWayOffset180},
                       {&Store3x2OccupiedArea270, &Store3x2DefaultHalfWayOffset270}};
  Select(rows, RowOf(degree), Store3x2OccupiedArea, Store3x2DefaultHalfWayOffset);
}

void GlobalVariables::Reset() {
  values = Values{};
  RemoteConfig.reset();
  GameData.reset();
}

}  // namespace town
