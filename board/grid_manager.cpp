#include "board/grid_manager.h"

#include <algorithm>
#include <cmath>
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
// Cells may stand this far from their lattice point and still be indexed by place;
// the lattice steps must be at least kLatticeMinStep long and near square, so that
// the match distance fits between cells with room to spare.
constexpr float kLatticeSlack = 0.25f;
constexpr float kLatticeMinStep = 2.0f * (kCellMatchDistance + kLatticeSlack) + 0.5f;
constexpr float kLatticeSquareness = 0.01f;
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

GridBase* GridManager::ScanForIndex(const engine::Vec2& gridIndex) const {
  for (const engine::Ref<GridBase>& ref : AllList)
    if (GridBase* cell = ref.Get())
      if (engine::NearlyEqual(cell->GridRowColumn, gridIndex)) return cell;
  return nullptr;
}

void GridManager::RefreshCellIndex() const {
  if (indexedCount_ == AllList.size()) return;
  indexedCount_ = AllList.size();
  cellIndex_.clear();
  indexUsable_ = positionsRegular_ = false;
  indexMinI_ = indexMinJ_ = indexRows_ = indexColumns_ = 0;
  int64_t maxI = 0, maxJ = 0;
  bool any = false;
  for (const engine::Ref<GridBase>& ref : AllList) {
    const GridBase* cell = ref.Get();
    if (!cell) continue;
    const engine::Vec2 index = cell->GridRowColumn;
    const engine::Vec2 whole = glm::round(index);
    if (!engine::NearlyEqual(index, whole)) return;  // not a board this index can hold: lookups scan
    const auto i = static_cast<int64_t>(whole.x), j = static_cast<int64_t>(whole.y);
    if (!any) {
      indexMinI_ = maxI = i;
      indexMinJ_ = maxJ = j;
      any = true;
    }
    indexMinI_ = std::min(indexMinI_, i), maxI = std::max(maxI, i);
    indexMinJ_ = std::min(indexMinJ_, j), maxJ = std::max(maxJ, j);
  }
  indexUsable_ = true;  // by indices; by place only once RecordCellPlaces says so
  if (!any) return;
  indexRows_ = maxI - indexMinI_ + 1;
  indexColumns_ = maxJ - indexMinJ_ + 1;
  cellIndex_.assign(static_cast<std::size_t>(indexRows_ * indexColumns_), kNoCell);
  bool shared = false;
  for (std::size_t k = 0; k < AllList.size(); ++k) {
    const GridBase* cell = AllList[k].Get();
    if (!cell) continue;
    const engine::Vec2 whole = glm::round(cell->GridRowColumn);
    std::size_t& slot = cellIndex_[static_cast<std::size_t>((static_cast<int64_t>(whole.x) - indexMinI_) * indexColumns_ +
                                                            (static_cast<int64_t>(whole.y) - indexMinJ_))];
    if (slot == kNoCell) {
      slot = k;
    } else {
      shared = true;
    }
  }
  if (!shared) RecordCellPlaces();  // two cells with the same indices: lookups by place scan
}

void GridManager::RecordCellPlaces() const {
  // Cells stand on a lattice when each stands where its indices say, as the build
  // places them; a point then lies within reach of at most the cell it rounds to.
  const auto at = [this](int64_t i, int64_t j) -> const GridBase* {
    const std::size_t k = IndexedCell(i, j);
    return k == kNoCell ? nullptr : AllList[k].Get();
  };
  const GridBase* origin = at(indexMinI_, indexMinJ_);
  const GridBase* nextI = at(indexMinI_ + 1, indexMinJ_);
  const GridBase* nextJ = at(indexMinI_, indexMinJ_ + 1);
  if (!origin) return;
  indexOrigin_ = origin->GetTransform().Position();
  indexStepI_ = nextI ? nextI->GetTransform().Position() - indexOrigin_ : engine::Vec3(0.0f);
  indexStepJ_ = nextJ ? nextJ->GetTransform().Position() - indexOrigin_ : engine::Vec3(0.0f);
  // Both steps must be known and far enough apart for reach (1.5) to fit between cells.
  if (!nextI || !nextJ || glm::length(indexStepI_) < kLatticeMinStep || glm::length(indexStepJ_) < kLatticeMinStep ||
      std::abs(glm::dot(glm::normalize(indexStepI_), glm::normalize(indexStepJ_))) > kLatticeSquareness)
    return;
  for (std::size_t k = 0; k < AllList.size(); ++k) {
    const GridBase* cell = AllList[k].Get();
    if (cell && glm::length(cell->GetTransform().Position() - LatticePoint(cell->GridRowColumn)) > kLatticeSlack) return;
  }
  positionsRegular_ = true;
}

engine::Vec3 GridManager::LatticePoint(const engine::Vec2& gridIndex) const {
  return indexOrigin_ + (gridIndex.x - static_cast<float>(indexMinI_)) * indexStepI_ +
         (gridIndex.y - static_cast<float>(indexMinJ_)) * indexStepJ_;
}

std::size_t GridManager::IndexedCell(int64_t i, int64_t j) const {
  const int64_t row = i - indexMinI_, column = j - indexMinJ_;
  if (row < 0 || column < 0 || row >= indexRows_ || column >= indexColumns_) return kNoCell;
  return cellIndex_[static_cast<std::size_t>(row * indexColumns_ + column)];
}

GridBase* GridManager::GetGridBaseAtIndex(const engine::Vec2& gridIndex) const {
  RefreshCellIndex();
  if (!indexUsable_) return ScanForIndex(gridIndex);
  // Every cell has whole indices, so an index that is not whole names none.
  const engine::Vec2 whole = glm::round(gridIndex);
  if (!engine::NearlyEqual(gridIndex, whole)) return nullptr;
  const std::size_t k = IndexedCell(static_cast<int64_t>(whole.x), static_cast<int64_t>(whole.y));
  if (k == kNoCell) return nullptr;
  GridBase* cell = AllList[k].Get();
  // A cell gone since the index was built: a later one may share its indices.
  if (!cell || !engine::NearlyEqual(cell->GridRowColumn, gridIndex)) return ScanForIndex(gridIndex);
  return cell;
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

GridBase* GridManager::ScanWithin(const engine::Vec3& point, float distance) const {
  for (const engine::Ref<GridBase>& ref : AllList)
    if (GridBase* cell = ref.Get())
      if (glm::length(cell->GetTransform().Position() - point) < distance) return cell;
  return nullptr;
}

GridBase* GridManager::FirstCellWithin(const engine::Transform* transform, float distance) const {
  if (!transform) return nullptr;
  const engine::Vec3 point = transform->Position();
  RefreshCellIndex();
  if (!positionsRegular_ || distance > kCellMatchDistance) return ScanWithin(point, distance);
  // The board has not moved since the index was built: its first cell still stands
  // where it stood. Otherwise the lattice says nothing about where cells are now.
  const GridBase* origin = AllList[IndexedCell(indexMinI_, indexMinJ_)].Get();
  if (!origin || glm::length(origin->GetTransform().Position() - indexOrigin_) > kLatticeSlack)
    return ScanWithin(point, distance);
  // The indices whose lattice point is nearest: solve point = origin + a stepI + b stepJ.
  const engine::Vec3 offset = point - indexOrigin_;
  const float a = glm::dot(offset, indexStepI_) / glm::dot(indexStepI_, indexStepI_);
  const float b = glm::dot(offset, indexStepJ_) / glm::dot(indexStepJ_, indexStepJ_);
  const auto i = static_cast<int64_t>(std::lround(a)) + indexMinI_, j = static_cast<int64_t>(std::lround(b)) + indexMinJ_;
  const std::size_t k = IndexedCell(i, j);
  GridBase* cell = k == kNoCell ? nullptr : AllList[k].Get();
  if (k != kNoCell && !cell) return ScanWithin(point, distance);  // gone: a later cell may stand there
  return cell && glm::length(cell->GetTransform().Position() - point) < distance ? cell : nullptr;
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
