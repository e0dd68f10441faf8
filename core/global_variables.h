#pragma once
// Process-wide values that many parts of the game share: the tuning object, the
// loaded game data, the map display flag, the running numbers of the buildings of
// the level, the placement rotation and the footprint tables of houses and stores
// for the four rotations. A static holder, never instantiated. Every field is
// constant-initialised, so any other static may read it whatever the order in
// which statics are built.
//
// Grid coordinates are cell indices carried as two-float vectors: x is the first
// index, y the second. A footprint (a, b) covers the cells (px + i, py + j) for
// 0 <= i < a and 0 <= j < b from the placement cell (px, py); an entrance offset
// (ox, oy) names the half-way cell (px + ox, py + oy) where the driveway meets the
// road network.
#include <memory>

#include "engine/math.h"
#include "services/remote_config_manager.h"

namespace town {

struct GameData;

// The plain values of GlobalVariables with their values at process start, written
// once here; the named fields of GlobalVariables refer into this record so that
// Reset can restore it whole.
struct GlobalVariableValues {
  bool IsMapBuildingShowing = false;
  int HouseCount = 0;
  int StoreCount = 0;
  engine::Vec2 HouseOccupiedArea{1.0f, 1.0f};
  engine::Vec2 HouseDefaultHalfWayOffset{0.0f, 1.0f};
  engine::Vec2 StoreOccupiedArea{2.0f, 2.0f};
  engine::Vec2 StoreDefaultHalfWayOffset{1.0f, 2.0f};
  int StoreRotation = -360;
  engine::Vec2 Store3x2OccupiedArea{2.0f, 3.0f};
  engine::Vec2 Store3x2DefaultHalfWayOffset{-1.0f, 2.0f};
  engine::Vec2 Store3x2OccupiedArea0{2.0f, 3.0f};
  engine::Vec2 Store3x2DefaultHalfWayOffset0{-1.0f, 2.0f};
  engine::Vec2 Store3x2OccupiedArea90{3.0f, 2.0f};
  engine::Vec2 Store3x2DefaultHalfWayOffset90{0.0f, -1.0f};
  engine::Vec2 Store3x2OccupiedArea180{2.0f, 3.0f};
  engine::Vec2 Store3x2DefaultHalfWayOffset180{2.0f, 0.0f};
  engine::Vec2 Store3x2OccupiedArea270{3.0f, 2.0f};
  engine::Vec2 Store3x2DefaultHalfWayOffset270{2.0f, 2.0f};
  engine::Vec2 HouseOccupiedArea0{1.0f, 1.0f};
  engine::Vec2 HouseDefaultHalfWayOffset0{-1.0f, 0.0f};
  engine::Vec2 HouseOccupiedArea90{1.0f, 1.0f};
  engine::Vec2 HouseDefaultHalfWayOffset90{0.0f, -1.0f};
  engine::Vec2 HouseOccupiedArea180{1.0f, 1.0f};
  engine::Vec2 HouseDefaultHalfWayOffset180{1.0f, 0.0f};
  engine::Vec2 HouseOccupiedArea270{1.0f, 1.0f};
  engine::Vec2 HouseDefaultHalfWayOffset270{0.0f, 1.0f};
};

struct GlobalVariables {
  GlobalVariables() = delete;

  using Values = GlobalVariableValues;
  static constinit inline Values values{};

  // The tuning object, made by the remote-connection component.
  static constinit inline std::unique_ptr<RemoteConfigManager> RemoteConfig{};
  // Whether the world map shows buildings on the states.
  static constexpr bool& IsMapBuildingShowing = values.IsMapBuildingShowing;
  // Running numbers for the names of the level's houses and stores.
  static constexpr int& HouseCount = values.HouseCount;
  static constexpr int& StoreCount = values.StoreCount;
  // The current footprints; the house and 3x2 ones follow the placement rotation,
  // the 2x2 store's never change.
  static constexpr engine::Vec2& HouseOccupiedArea = values.HouseOccupiedArea;
  static constexpr engine::Vec2& HouseDefaultHalfWayOffset = values.HouseDefaultHalfWayOffset;
  static constexpr engine::Vec2& StoreOccupiedArea = values.StoreOccupiedArea;
  static constexpr engine::Vec2& StoreDefaultHalfWayOffset = values.StoreDefaultHalfWayOffset;
  // Degrees about the vertical axis: -360, -270, -180 or -90; 0 counts as -360.
  static constexpr int& StoreRotation = values.StoreRotation;
  static constexpr engine::Vec2& Store3x2OccupiedArea = values.Store3x2OccupiedArea;
  static constexpr engine::Vec2& Store3x2DefaultHalfWayOffset = values.Store3x2DefaultHalfWayOffset;
  // The per-rotation rows; the suffix names the row that StoreRotation -360 (or 0),
  // -270, -180 and -90 select.
  static constexpr engine::Vec2& Store3x2OccupiedArea0 = values.Store3x2OccupiedArea0;
  static constexpr engine::Vec2& Store3x2DefaultHalfWayOffset0 = values.Store3x2DefaultHalfWayOffset0;
  static constexpr engine::Vec2& Store3x2OccupiedArea90 = values.Store3x2OccupiedArea90;
  static constexpr engine::Vec2& Store3x2DefaultHalfWayOffset90 = values.Store3x2DefaultHalfWayOffset90;
  static constexpr engine::Vec2& Store3x2OccupiedArea180 = values.Store3x2OccupiedArea180;
  static constexpr engine::Vec2& Store3x2DefaultHalfWayOffset180 = values.Store3x2DefaultHalfWayOffset180;
  static constexpr engine::Vec2& Store3x2OccupiedArea270 = values.Store3x2OccupiedArea270;
  static constexpr engine::Vec2& Store3x2DefaultHalfWayOffset270 = values.Store3x2DefaultHalfWayOffset270;
  static constexpr engine::Vec2& HouseOccupiedArea0 = values.HouseOccupiedArea0;
  static constexpr engine::Vec2& HouseDefaultHalfWayOffset0 = values.HouseDefaultHalfWayOffset0;
  static constexpr engine::Vec2& HouseOccupiedArea90 = values.HouseOccupiedArea90;
  static constexpr engine::Vec2& HouseDefaultHalfWayOffset90 = values.HouseDefaultHalfWayOffset90;
  static constexpr engine::Vec2& HouseOccupiedArea180 = values.HouseOccupiedArea180;
  static constexpr engine::Vec2& HouseDefaultHalfWayOffset180 = values.HouseDefaultHalfWayOffset180;
  static constexpr engine::Vec2& HouseOccupiedArea270 = values.HouseOccupiedArea270;
  static constexpr engine::Vec2& HouseDefaultHalfWayOffset270 = values.HouseDefaultHalfWayOffset270;
  // The loaded game data with the level snapshots, set by the snapshot controller.
  static constinit inline std::shared_ptr<::town::GameData> GameData{};

  // The row selection behind placement's SetHouseAreaForDegree and
  // SetStoreAreaForDegree: copy the row of `degree` into the current house (or 3x2
  // store) values. A rotation outside the five known values sets them to (0, 0).
  static void SelectHouseFootprint(int degree);
  static void SelectStore3x2Footprint(int degree);

  // Every field back to its value at process start, the per-rotation rows included;
  // the tuning object and the game data are let go. Used by tests, and by a new
  // game start.
  static void Reset();
};

}  // namespace town
