#pragma once
// The board of a level: builds the cells when the level starts, keeps them in one
// list in build order, and answers every question other parts ask about cells: which
// cell has given indices, which lies under a point, whether an area is free, what
// occupies a cell. One per scene: the first published in Instance; a second one
// switches itself off and goes.
#include <memory>
#include <vector>

#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/object_template.h"

namespace town {

class BoardServices;
class GridBase;

class GridManager : public engine::Component {
 public:
  explicit GridManager(engine::Log* log = nullptr) : log_(log) {}

  // The grid of this scene; null before one wakes and after it is destroyed.
  static inline GridManager* Instance = nullptr;

  // Every cell, in the order the grid build made them.
  std::vector<engine::Ref<GridBase>> AllList;
  int GridColumnCount = 50;  // values of the first index
  int GridRowCount = 50;     // values of the second index

  // ---- authored set-up ----
  // The template cloned for every cell (see content/templates/cell.json).
  void SetGridPiece(std::shared_ptr<const engine::ObjectTemplate> gridPiece) { _gridPiece = std::move(gridPiece); }
  // Cell (0, 0) sits at firstPosition + offset (heights ignored: the board is at 0).
  void SetGridPlacement(const engine::Vec3& firstPosition, const engine::Vec3& offset) {
    _gridFirstPosition = firstPosition;
    _gridOffset = offset;
  }
  void SetGridParent(engine::GameObject* parent) { _gridParent = parent; }
  // The initial road: from the start cell (startPoint.x, endPoint.y) through its top
  // side up to first index endPoint.x - 1. startPoint.y is not used.
  void SetInitialRoad(const engine::Vec2& startPoint, const engine::Vec2& endPoint) {
    _startPoint = startPoint;
    _endPoint = endPoint;
  }
  int GridSize() const { return _gridSize; }

  // Builds `column` by `row` cells: the first index runs over `column` values, the
  // second over `row`. Lays the initial road through the scene's road-drawing tool.
  void InitGrid(int row, int column);

  // ---- lookups (a missing cell gives null, the zero vector or false) ----
  GridBase* GetGridBaseAtIndex(const engine::Vec2& gridIndex) const;
  engine::Vec3 GetGridWorldPosition(const engine::Vec2& gridIndex) const;
  void SetGridOccupied(const engine::Vec2& gridIndex, GridOccuiedTypes occupiedType);
  // An entrance may lie on empty ground or on a road.
  bool CheckGridAvailability(const engine::Vec2& gridPosition) const;
  // The same, and the cell is no other building's entrance yet.
  bool CheckHalfWayGridAvailability(const engine::Vec2& gridPosition) const;
  // The pivot and every cell of the area (pivot.x + i, pivot.y + j) exist and are empty.
  bool CheckSpawnerPositionAvailability(const engine::Vec2& pivotPosition, const engine::Vec2& occupiedArea) const;
  // The first cell in build order whose centre lies within 1.5 units of the point.
  GridBase* GetGridBaseFromTransform(const engine::Transform* transform) const;
  GridBase* GetGridBaseHalfWay(const engine::Transform* halfwaypoint) const;
  // The nearest road cell (under 10000 units; the earlier cell wins a tie).
  GridBase* GetNearestTwoRoad(const engine::Transform* transform) const;

  // Shows or hides every cell's grid line.
  void SetGridLine(bool isShow);
  // The primary pointer is over a user-interface element.
  bool PointerOverUI() const;

  // The subsystems the board calls (board/board_services.h).
  BoardServices& Services() const { return *services_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  GridBase* FirstCellWithin(const engine::Transform* transform, float distance) const;

  std::shared_ptr<const engine::ObjectTemplate> _gridPiece;
  engine::Vec3 _gridFirstPosition{0.0f};
  engine::Vec3 _gridOffset{0.0f};
  int _gridSize = 20;
  engine::Ref<engine::GameObject> _gridParent;
  engine::Vec2 _startPoint{0.0f, 15.0f};
  engine::Vec2 _endPoint{15.0f, 15.0f};
  engine::Log* log_;
  BoardServices* services_ = nullptr;  // a system of the scene: lives as long as it
};

}  // namespace town
