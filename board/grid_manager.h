#pragma once
// The board of a level: builds the cells when the level starts, keeps them in one
// list in build order, and answers every question other parts ask about cells: which
// cell has given indices, which lies under a point, whether an area is free, what
// occupies a cell. One per scene: the first published in Instance; a second one
// switches itself off and goes.
#include <cstddef>
#include <cstdint>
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

  // Grows each time a lane or corner curve of any cell, in any scene, is switched on
  // or off. Whatever switches one (ActivateLane, CleanLane, or a test's hand) bumps it:
  // the path search keeps what each cell's lanes allow while it stays the same.
  static inline uint64_t LaneVersion = 0;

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
  // They answer as a scan of AllList in build order would, in constant time through
  // an index by cell indices kept beside the list. A cell's indices are fixed when
  // the grid makes it, and cells do not move on the board.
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
  GridBase* ScanForIndex(const engine::Vec2& gridIndex) const;
  GridBase* ScanWithin(const engine::Vec3& point, float distance) const;
  // Builds the index again once AllList has changed size.
  void RefreshCellIndex() const;
  // Position in AllList of the first live cell with indices (i, j), or kNoCell.
  static constexpr std::size_t kNoCell = SIZE_MAX;
  std::size_t IndexedCell(int64_t i, int64_t j) const;
  void RecordCellPlaces() const;
  // Where the cell with these indices stands on the lattice the index recorded.
  engine::Vec3 LatticePoint(const engine::Vec2& gridIndex) const;

  // The index: AllList positions by cell indices, over the box the cells span.
  mutable std::vector<std::size_t> cellIndex_;
  mutable std::size_t indexedCount_ = 0;
  mutable bool indexUsable_ = false;  // every cell had whole indices when it was built
  mutable int64_t indexMinI_ = 0, indexMinJ_ = 0, indexRows_ = 0, indexColumns_ = 0;
  // Where the cells stood when the index was built, for lookups by position.
  mutable engine::Vec3 indexOrigin_{0.0f};
  mutable engine::Vec3 indexStepI_{0.0f}, indexStepJ_{0.0f};
  mutable bool positionsRegular_ = false;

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
