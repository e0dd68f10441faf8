#pragma once
// Where a building stands on the board, as its trip scheduler keeps it: the
// placement cell, the entrance (half-way) cell, the authored footprint, the entrance
// offset and side, the marker over the entrance cell, the colour and whether it
// starts its traffic. Placement writes these; traffic reads them.
#include <string>

#include "board/spawner_colors.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

namespace town {

class SpawnerPlacement : public engine::Component {
 public:
  engine::Vec2 PositionOnTheGrid{0.0f};
  engine::Vec2 HalfWayPositionOnTheGrid{0.0f};
  // Cells along the first and the second index at rotation -360; authored.
  engine::Vec2 OccupiedArea{1.0f, 1.0f};
  engine::Vec2 HalfwayOffset{0.0f};
  PointType HalfwayEnterPointType = PointType::none;
  // Sits over the entrance cell and turns with the building; authored.
  engine::Ref<engine::GameObject> HalfWayPoint;
  SpawnerColors SpawnerColor = SpawnerColors::BLUE;
  bool IsActiveStart = false;
  // The building's unique name as the route side knows it (its TargetPair's name).
  std::string TargetName;

  // The marker's path below the building's root, resolved when the building wakes.
  void SetHalfWayPointPath(std::string path) { halfWayPointPath_ = std::move(path); }

 protected:
  void Awake() override;

 private:
  std::string halfWayPointPath_;
};

}  // namespace town
