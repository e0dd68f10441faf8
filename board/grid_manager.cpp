#include "board/grid_manager.h"

#include <string>

#include "board/board_services.h"
#include "board/grid_base.h"
#include "board/primary_pointer.h"
#include "core/scene_singleton.h"
#include "engine/ui_system.h"
#include "engine/visual.h"
#include "traffic/path_node.h"

namespace town {
namespace {

// Markers (entrances, footprints) find their cell by distance to its centre.
constexpr float kCellMatchDistance = 1.5f;
// GetNearestTwoRoad considers only road cells nearer than this.
constexpr float kNearestRoadReach = 10000.0f;

}  // namespace

void GridManager::Awake() {
  services_ = &GetScene().System<BoardServices>();
  ClaimSceneInstance(Instance, *this);
}

void GridManager::OnDestroy() {
  ReleaseSceneInstance(Instance, *this);
}

void GridManager::InitGrid(int row, int column) {
  GridColumnCount = column;
  GridRowCount = row;
  if (!_gridPiece) {
    if (log_) log_->Error("GridManager: no cell template, so the board has no cells");
    return;
  }
  if (!services_) services_ = &GetScene().System<BoardServices>();  // built before it woke
  engine::GameObject* parentObject = _gridParent.Get();
  engine::Transform* parent = parentObject ? &parentObject->GetTransform() : nullptr;
  const float size = static_cast<float>(_gridSize);
  RoadDrawing* drawing = nullptr;
  GridBase* previousRoad = nullptr;
  bool warnedNoDrawing = false;
  for (int i = 0; i < column; ++i) {
    for (int j = 0; j < row; ++j) {
      const engine::Vec3 position(_gridFirstPosition.x + _gridOffset.x + static_cast<float>(j) * size, 0.0f,
                                  _gridFirstPosition.z + _gridOffset.z + static_cast<float>(i) * size);
      engine::GameObject& clone = GetScene().Instantiate(*_gridPiece, position, _gridPiece->localRotation, parent);
      if (engine::Transform* line = clone.GetTransform().Child(0)) line->SetLocalScale({size, 0.0f, size});
      clone.SetName("Row_" + std::to_string(i) + ",Column_" + std::to_string(j));
      GridBase* cell = clone.GetComponent<GridBase>();
      if (!cell) {
        if (log_) log_->Error("GridManager: the cell template has no cell record, so the board has no cells");
        GetScene().Destroy(clone);
        return;
      }
      AllList.emplace_back(cell);
      cell->GridRowColumn = engine::Vec2(static_cast<float>(i), static_cast<float>(j));

      const auto fi = static_cast<float>(i), fj = static_cast<float>(j);
      if (fi == _startPoint.x && fj == _endPoint.y) {
        // The start cell of the initial road: an open end whose road leaves by the top.
        cell->ExitPoint = PointType::top;
        cell->EditEnterPoint = PointType::bottom;
        cell->EnterPoint = PointType::bottom;
        cell->OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
        cell->SetHalfWayFix(false);
        previousRoad = cell;
      } else if (_startPoint.x < fi && fi < _endPoint.x && fj == _endPoint.y) {
        // Laid exactly as a finger drawing the road would. The road piece the step
        // takes from the budget does not last: the tools set the budget from the level
        // record after the build. No route events follow: the new cell was empty.
        if (!drawing) drawing = services_->Drawing();
        if (drawing && previousRoad) {
          drawing->SetCurrentGrid(previousRoad);
          drawing->ConnectNewRaod(*cell);
        } else if (!drawing && !warnedNoDrawing && log_) {
          log_->Warning("GridManager: no road-drawing tool in the scene, so the initial road ends at its start cell");
          warnedNoDrawing = true;
        }
        previousRoad = cell;
      }
    }
  }
}

GridBase* GridManager::GetGridBaseAtIndex(const engine::Vec2& gridIndex) const {
  for (const engine::Ref<GridBase>& ref : AllList)
    if (GridBase* cell = ref.Get())
      if (engine::NearlyEqual(cell->GridRowColumn, gridIndex)) return cell;
  return nullptr;
}

engine::Vec3 GridManager::GetGridWorldPosition(const engine::Vec2& gridIndex) const {
  const GridBase* cell = GetGridBaseAtIndex(gridIndex);
  return cell ? cell->GetTransform().Position() : engine::Vec3(0.0f);
}

void GridManager::SetGridOccupied(const engine::Vec2& gridIndex, GridOccuiedTypes occupiedType) {
  if (GridBase* cell = GetGridBaseAtIndex(gridIndex)) cell->OccupiedType = occupiedType;
}

namespace {

bool EmptyOrRoad(const GridBase& cell) {
  return cell.OccupiedType == GridOccuiedTypes::NONE || cell.OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD;
}

}  // namespace

bool GridManager::CheckGridAvailability(const engine::Vec2& gridPosition) const {
  const GridBase* cell = GetGridBaseAtIndex(gridPosition);
  return cell && EmptyOrRoad(*cell);
}

bool GridManager::CheckHalfWayGridAvailability(const engine::Vec2& gridPosition) const {
  const GridBase* cell = GetGridBaseAtIndex(gridPosition);
  if (!cell) return false;
  const PathNode* node = cell->GetPathNode();
  return node && node->NodeExitPoint == PointType::none && EmptyOrRoad(*cell);
}

bool GridManager::CheckSpawnerPositionAvailability(const engine::Vec2& pivotPosition,
                                                   const engine::Vec2& occupiedArea) const {
  auto empty = [this](const engine::Vec2& index) {
    const GridBase* cell = GetGridBaseAtIndex(index);
    return cell && cell->OccupiedType == GridOccuiedTypes::NONE;
  };
  if (!empty(pivotPosition)) return false;
  for (int i = 0; static_cast<float>(i) < occupiedArea.x; ++i)
    for (int j = 0; static_cast<float>(j) < occupiedArea.y; ++j)
      if (!empty(pivotPosition + engine::Vec2(static_cast<float>(i), static_cast<float>(j)))) return false;
  return true;
}

GridBase* GridManager::FirstCellWithin(const engine::Transform* transform, float distance) const {
  if (!transform) return nullptr;
  const engine::Vec3 point = transform->Position();
  for (const engine::Ref<GridBase>& ref : AllList)
    if (GridBase* cell = ref.Get())
      if (glm::length(cell->GetTransform().Position() - point) < distance) return cell;
  return nullptr;
}

GridBase* GridManager::GetGridBaseFromTransform(const engine::Transform* transform) const {
  return FirstCellWithin(transform, kCellMatchDistance);
}

GridBase* GridManager::GetGridBaseHalfWay(const engine::Transform* halfwaypoint) const {
  return FirstCellWithin(halfwaypoint, kCellMatchDistance);
}

GridBase* GridManager::GetNearestTwoRoad(const engine::Transform* transform) const {
  if (!transform) return nullptr;
  const engine::Vec3 point = transform->Position();
  GridBase* nearest = nullptr;
  float nearestDistance = kNearestRoadReach;
  for (const engine::Ref<GridBase>& ref : AllList) {
    GridBase* cell = ref.Get();
    if (!cell || cell->OccupiedType != GridOccuiedTypes::TWO_WAY_ROAD) continue;
    const float distance = glm::length(cell->GetTransform().Position() - point);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = cell;
    }
  }
  return nearest;
}

void GridManager::SetGridLine(bool isShow) {
  for (const engine::Ref<GridBase>& ref : AllList)
    if (const GridBase* cell = ref.Get())
      if (const engine::Transform* line = cell->GetTransform().Child(0))
        if (engine::Visual* renderer = line->Owner().GetComponent<engine::Visual>()) renderer->SetEnabled(isShow);
}

bool GridManager::PointerOverUI() const {
  const engine::UiSystem* ui = GetScene().FindSystem<engine::UiSystem>();
  return ui && ui->IsPointerOverUi();
}

void GridManager::Update() {
  const auto phase = PrimaryPointerPhase(GetScene());
  if (!phase || PointerOverUI()) return;
  if (*phase == engine::TouchPhase::Began) SetGridLine(true);
  if (*phase == engine::TouchPhase::Ended) SetGridLine(false);
}

}  // namespace town
