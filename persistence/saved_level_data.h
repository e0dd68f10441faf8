#pragma once
// The level snapshot records: what the game-data file keeps of a level in progress.
// Plain records; fields in declaration order, which is also their order in the file.
// Vectors and rotations are records of their own rather than engine types, so the
// file does not change when the maths library does.
#include <cstdint>
#include <string>
#include <vector>

#include "core/board_enums.h"
#include "engine/math.h"
#include "persistence/saved_level_map.h"

namespace town {

struct Vector2DataType {
  float X = 0.0f;
  float Y = 0.0f;

  Vector2DataType() = default;
  Vector2DataType(float x, float y) : X(x), Y(y) {}
  engine::Vec2 GetVector2() const { return {X, Y}; }
  bool operator==(const Vector2DataType&) const = default;
};

struct Vector3DataType {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;

  Vector3DataType() = default;
  Vector3DataType(float x, float y, float z) : X(x), Y(y), Z(z) {}
  bool operator==(const Vector3DataType&) const = default;
};

struct QuaternionDataType {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  float W = 0.0f;

  QuaternionDataType() = default;
  QuaternionDataType(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
  bool operator==(const QuaternionDataType&) const = default;
};

// A house or the main street.
struct SavedHouse {
  bool IsUserCreateThis = false;
  Vector3DataType PositionOnGrid;         // row, column in X, Y
  Vector3DataType HalfWayPositionOnGrid;  // the entrance cell
  Vector3DataType HalfWayOffset;          // houses only
  Vector3DataType Position;               // world position
  QuaternionDataType Rotation;            // world rotation
  std::string HouseId;                    // the building's target name

  engine::Vec2 GetPositionOnGrid() const { return {PositionOnGrid.X, PositionOnGrid.Y}; }
  engine::Vec2 GetHalfWayPositionOnGrid() const { return {HalfWayPositionOnGrid.X, HalfWayPositionOnGrid.Y}; }
  engine::Vec2 GetHalfWayOffset() const { return {HalfWayOffset.X, HalfWayOffset.Y}; }
  engine::Vec3 GetPosition() const { return {Position.X, Position.Y, Position.Z}; }
  engine::Quat GetRotation() const { return {Rotation.W, Rotation.X, Rotation.Y, Rotation.Z}; }
  bool operator==(const SavedHouse&) const = default;
};

struct SavedStore {
  Vector3DataType PositionOnGrid;
  Vector3DataType HalfWayPositionOnGrid;
  Vector3DataType Position;
  QuaternionDataType Rotation;
  Vector3DataType HalfWayPosition;  // the grid position of the entrance cell record
  StoreTypes StoreType = StoreTypes::GROCERY;
  std::int32_t StoreLevel = 0;
  std::int32_t StoreStockLevel = 0;
  std::int32_t StoreSpeedLevel = 0;
  std::int32_t StoreEarningLevel = 0;
  std::int32_t StockCount = 0;
  std::string StoreName;  // the store's target name

  engine::Vec3 GetPosition() const { return {Position.X, Position.Y, Position.Z}; }
  engine::Quat GetRotation() const { return {Rotation.W, Rotation.X, Rotation.Y, Rotation.Z}; }
  engine::Vec2 GetPositionOnGrid() const { return {PositionOnGrid.X, PositionOnGrid.Y}; }
  engine::Vec2 GetHalfWayPositionOnGrid() const { return {HalfWayPositionOnGrid.X, HalfWayPositionOnGrid.Y}; }
  engine::Vec2 GetHalfWayPosition() const { return {HalfWayPosition.X, HalfWayPosition.Y}; }
  bool operator==(const SavedStore&) const = default;
};

// One cell of the board.
struct SavedGrid {
  Vector2DataType GridRowColumn;          // row in X, column in Y
  std::vector<bool> SplineIndexes;        // IsActive of each straight lane curve, in the cell's order
  std::vector<bool> CornerSplineIndexes;  // the same for the corner curves
  GridOccuiedTypes OccupiedType = GridOccuiedTypes::NONE;
  RoadTypeEnum RoadType = RoadTypeEnum::NONE;
  PointType EnterPoint = PointType::bottom;
  PointType ExitPoint = PointType::bottom;
  PointType NodeExitPoint = PointType::none;  // exit side of the cell's path node
  bool AvailableForSpawn = false;

  SavedGrid() = default;
  SavedGrid(float row, float column) : GridRowColumn(row, column) {}
  bool operator==(const SavedGrid&) const = default;
};

struct SavedLevel {
  std::int32_t LevelId = 0;  // the level's index in the catalogue
  std::vector<SavedHouse> Houses;
  std::vector<SavedHouse> Streets;  // the main street (one record)
  std::vector<SavedStore> Stores;
  std::vector<SavedGrid> Grids;  // every cell of the board
  std::string CurrentStateName;
  std::int32_t CurrentMoney = 0;
  std::int32_t MinCost = 0;
  std::int32_t MaxCost = 0;
  std::int32_t BarrowCost = 0;
  std::int32_t CurrentDay = 0;
  std::int32_t MaxDay = 0;
  std::int32_t RoadCount = 0;
  std::int32_t RoadBuyCount = 0;
  std::int32_t DeleteCount = 0;
  std::int32_t GroceriesCount = 0;
  std::int32_t ElectronicsCount = 0;
  std::int32_t ClothesCount = 0;
  std::int32_t CurrentHouseCount = 0;
  float CurrenFillBarCount = 0.0f;  // the happiness bar

  SavedLevel() = default;
  explicit SavedLevel(std::int32_t levelId) : LevelId(levelId) {}
  bool operator==(const SavedLevel&) const = default;
};

// The level snapshots, keyed "Level" followed by the level number ("Level7").
struct SavedLevelData {
  SavedLevelMap Levels;

  bool operator==(const SavedLevelData&) const = default;
};

}  // namespace town
