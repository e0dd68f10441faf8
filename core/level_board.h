#pragma once
// The authored board of a level, as read from its level file: the buildings it will
// ever have (all hidden at start, brought in by the stages), the stages with their
// conditions, building lists and camera records, and the initial road the grid build
// lays. The stage machine and building placement turn this into scene objects.
//
// Cells are (first index, second index) as everywhere on the board. A building covers
// (Position.x + i, Position.y + j) for i < OccupiedArea.x, j < OccupiedArea.y; its
// entrance cell is Position + HalfwayOffset, entered from HalfwayEnterPointType,
// the side that faces the building.
#include <cstdint>
#include <string>
#include <vector>

#include "board/spawner_colors.h"
#include "camera/camera_state_scriptable.h"
#include "core/board_enums.h"
#include "engine/math.h"

namespace town {

// Which trip role a building plays: houses send shoppers, the main street sends
// restocking trucks, stores receive both.
enum class BuildingKind : std::uint8_t { HOUSE = 0, STORE = 1, MAIN_STREET = 2 };

// The building templates a level board may name (content/templates/).
inline constexpr const char* kHouseTemplate = "House";
inline constexpr const char* kStore3x2Template = "Store3x2";
inline constexpr const char* kMainStreetTemplate = "MainStreet";

struct LevelBuilding {
  std::string Name;  // unique on the board; stages list buildings by it
  BuildingKind Kind = BuildingKind::HOUSE;
  std::string Template;                        // one of the template names above
  StoreTypes StoreType = StoreTypes::GROCERY;  // stores only
  SpawnerColors SpawnerColor = SpawnerColors::BLUE;
  engine::Vec2 PositionOnTheGrid{0.0f, 0.0f};
  int Rotation = -360;  // degrees about the vertical axis
  engine::Vec2 OccupiedArea{1.0f, 1.0f};
  engine::Vec2 HalfwayOffset{-1.0f, 0.0f};
  PointType HalfwayEnterPointType = PointType::top;
  std::string TargetPattern;  // houses and the main street: "G", "E", "C" letters
};

// One stage (`LevelStateBase`): its conditions, the buildings it brings in order and
// the camera limits it pushes.
struct LevelStage {
  std::string StateName;
  bool UseTimeCondition = false;
  float TimeCheckValue = 0.0f;
  bool UseTotalCarCountCondition = false;
  int TotalCarCountCheckValue = 0;
  bool UseGreenCarCondition = false;
  int GreenCarCountCheckValue = 0;
  bool UseRedCarCountCondition = false;
  int RedCarCountCheckValue = 0;
  std::vector<int> StateObjectList;  // indices into LevelBoard::Buildings
  CameraStateScriptable CameraStateData;
};

// The road the grid build lays (GridManager::SetInitialRoad): the start cell
// (StartPoint.x, EndPoint.y), then cells up to first index EndPoint.x - 1.
struct InitialRoad {
  engine::Vec2 StartPoint{0.0f, 15.0f};
  engine::Vec2 EndPoint{15.0f, 15.0f};
};

struct LevelBoard {
  InitialRoad Road;
  std::vector<LevelBuilding> Buildings;
  std::vector<LevelStage> MyStates;
};

}  // namespace town
