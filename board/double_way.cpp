#include "board/double_way.h"

#include <cmath>
#include <string>

#include "board/drawing_links.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "economy/analytics_sink.h"
#include "economy/data_manager_wallet.h"
#include "core/scene_singleton.h"
#include "economy/tool_road.h"
#include "economy/tools_manager.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/ui_system.h"

namespace town {

namespace {

bool IsRoadOrOpenEnd(GridOccuiedTypes type) {
  return type == GridOccuiedTypes::HALF_WAY_ROAD || type == GridOccuiedTypes::TWO_WAY_ROAD;
}

bool HasActiveLane(const GridBase& cell) {
  for (const RoadSpline& lane : cell.RoadSplines)
    if (lane.IsActive) return true;
  return false;
}

void SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (part) part->SetActive(shown);
}

}  // namespace

void DoubleWay::Awake() {
  if (!ClaimSceneInstance(Instance, *this)) return;
  GetScene().System<BoardServices>().Offer(*this, *this);
}

void DoubleWay::Start() {
  _cameraParentController = CameraParentController::Instance;
  if (_cameraParentController) _cameraFollow = _cameraParentController->GetCameraFollow();
}

void DoubleWay::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

// ---- per frame ----------------------------------------------------------------------------

void DoubleWay::Update() {
  const PlayStateSource* play = GetScene().System<BoardServices>().PlayState();
  if (!play || !play->IsPlaying()) return;
  const engine::Input* input = GetScene().FindSystem<engine::Input>();
  if (!input || input->TouchCount() == 0) return;
  if (input->TouchCount() == 2) CurrentInputActionType = InputActionTypes::ZOOM;

  const engine::Touch& touch = input->GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) {
    if (CheckDoubleTap() && !IsPointerOverUIObject() && _cameraParentController)
      _cameraParentController->ZoomFull(touch.position);
  } else if (touch.phase == engine::TouchPhase::Ended) {
    _prevTouchTime = _currentTouchTime;
  }

  const InputActionTypes action = CurrentInputActionType;
  if (IsPointerOverUIObject() && action != InputActionTypes::MOVE_CAMERA) return;
  if (DrawType != Draw::doubleRoad) return;
  if (!PlacementBudgetLeft()) return;

  switch (touch.phase) {
    case engine::TouchPhase::Began:
      OnPress(action, touch);
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      OnHold(action, touch);
      break;
    case engine::TouchPhase::Ended:
      OnRelease(action, touch);
      break;
  }
}

bool DoubleWay::PlacementBudgetLeft() {
  ToolsManager* tools = ToolsManager::Instance;
  if (!tools) return true;
  int32_t left = 1;
  if (CurrentInputActionType == InputActionTypes::ADD_STORE_3X2) left = tools->StoreCount(tools->StoreType);
  else if (CurrentInputActionType == InputActionTypes::ADD_HOUSE) left = tools->HouseDefaultCount;
  if (left > 0) return true;
  CurrentInputActionType = InputActionTypes::DRAW_ROAD;
  tools->CurrentInputActionType = InputActionTypes::DRAW_ROAD;
  tools->RebuildTools();
  return false;
}

void DoubleWay::OnPress(InputActionTypes action, const engine::Touch& touch) {
  ToolsManager* tools = ToolsManager::Instance;
  switch (action) {
    case InputActionTypes::DRAW_ROAD:
      if (tools) tools->SelectOtherTool();
      if (!AtMapView())
        if (auto hit = Ray(touch.position); hit && IsDrawableRoad(*hit, true)) FirstGridTouch(*hit);
      if (CanDraw) return;
      CurrentInputActionType = InputActionTypes::MOVE_CAMERA;
      Pan(engine::TouchPhase::Began);
      return;
    case InputActionTypes::DELETE_ROAD:
      if (auto hit = Ray(touch.position)) DeleteRoad(*hit);
      return;
    case InputActionTypes::ADD_HOUSE:
      if (tools && tools->IsWaitForAddStore) return;
      [[fallthrough]];
    case InputActionTypes::ADD_STORE:
    case InputActionTypes::ADD_STORE_3X2:
      Place(engine::TouchPhase::Began, touch);
      return;
    case InputActionTypes::EDITABLE:
      Pan(engine::TouchPhase::Began);
      return;
    case InputActionTypes::ZOOM:
      Pinch(engine::TouchPhase::Began);
      return;
    case InputActionTypes::MOVE_CAMERA:
    case InputActionTypes::NONE:
      return;
  }
}

void DoubleWay::OnHold(InputActionTypes action, const engine::Touch& touch) {
  switch (action) {
    case InputActionTypes::DRAW_ROAD: {
      if (AtMapView()) return;
      const auto hit = Ray(touch.position);
      if (!hit || !IsDrawableRoad(*hit, false)) return;
      GridBase* cell = CellOf(*hit);
      if (CanDraw) DrawingStep(*cell, hit->point);
      else FirstGridTouch(*hit);  // a drag that slides onto a road starts drawing there
      return;
    }
    case InputActionTypes::DELETE_ROAD:
      if (auto hit = Ray(touch.position)) DeleteRoad(*hit);
      return;
    case InputActionTypes::ADD_STORE:
    case InputActionTypes::ADD_STORE_3X2:
    case InputActionTypes::ADD_HOUSE:
      Place(engine::TouchPhase::Moved, touch);
      return;
    case InputActionTypes::EDITABLE:
    case InputActionTypes::MOVE_CAMERA:
      Pan(engine::TouchPhase::Moved);
      return;
    case InputActionTypes::ZOOM:
      Pinch(engine::TouchPhase::Moved);
      return;
    case InputActionTypes::NONE:
      return;
  }
}

void DoubleWay::OnRelease(InputActionTypes action, const engine::Touch& touch) {
  ToolsManager* tools = ToolsManager::Instance;
  switch (action) {
    case InputActionTypes::DRAW_ROAD:
      IsFirstDrawFromSpawner = false;
      _spawnersForFindPath.clear();
      CanDraw = false;
      // A touch that began outside play, or under another action, has no cell here:
      // only the cells that are still there lose their preview.
      HidePreview(BeforeGrid.Get());
      HidePreview(CurrentGrid.Get());
      if (CurrentGrid)
        GetScene().System<AnalyticsSink>().Send(
            "Road-Drawed", {{"Level", std::to_string(CurrentLevelOf(GetScene()))},
                            {"Money", std::to_string(DataManager::GetMoney())}});
      return;
    case InputActionTypes::DELETE_ROAD:
      CurrentInputActionType = InputActionTypes::DRAW_ROAD;
      if (tools) {
        tools->CurrentInputActionType = InputActionTypes::DRAW_ROAD;
        tools->RebuildTools();
      }
      return;
    case InputActionTypes::ADD_STORE:
    case InputActionTypes::ADD_STORE_3X2:
    case InputActionTypes::ADD_HOUSE:
      Place(engine::TouchPhase::Ended, touch);
      return;
    case InputActionTypes::EDITABLE:
    case InputActionTypes::MOVE_CAMERA:
      Pan(engine::TouchPhase::Ended);
      CurrentInputActionType = DefaultInputActionType;
      return;
    case InputActionTypes::ZOOM:
      if (_cameraParentController) _cameraParentController->ResetThePreviousTouchesDistance();
      CurrentInputActionType = DefaultInputActionType;
      return;
    case InputActionTypes::NONE:
      return;
  }
}

// ---- drawing ------------------------------------------------------------------------------

bool DoubleWay::IsDrawableRoad(const engine::RaycastHit& hit, bool firstTouch) const {
  if (!hit.collider) return false;
  const engine::GameObject& object = hit.collider->Owner();
  if (!object.CompareTag(kGridTag) && !(firstTouch && object.CompareTag(kGridCornerTag))) return false;
  const GridBase* cell = CellOf(hit);
  return cell && (cell->OccupiedType == GridOccuiedTypes::NONE || IsRoadOrOpenEnd(cell->OccupiedType));
}

void DoubleWay::FirstGridTouch(const engine::RaycastHit& hit) {
  GridBase* cell = CellOf(hit);
  if (!cell) return;
  if (cell->OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD) {
    CurrentGrid = BeforeGrid = cell;
    CanDraw = true;
    Reactivate(*cell);
    _spawnersForFindPath.clear();
    IsFirstDrawFromSpawner = false;
  } else if (cell->OccupiedType == GridOccuiedTypes::HALF_WAY_ROAD) {
    _spawnersForFindPath.clear();
    IsFirstDrawFromSpawner = false;
    if (EntranceLookup* entrances = GetScene().System<DrawingLinks>().Entrances())
      if (EntranceBuilding* building = entrances->GetFromHalfWayToSpawnPointController(cell->GridRowColumn)) {
        AddSpawner(building);
        IsFirstDrawFromSpawner = true;
      }
    CurrentGrid = BeforeGrid = cell;
    CanDraw = true;
  }
}

void DoubleWay::DrawingStep(GridBase& cell, const engine::Vec3& point) {
  if (!CurrentGrid) CurrentGrid = &cell;
  ToolsManager* tools = ToolsManager::Instance;
  const bool piecesLeft = !tools || tools->RoadCount >= 1;
  if (IsDiffirentGrid(cell, point)) {
    if (!piecesLeft) return NoRoadPiecesLeft();
    ConnectNewRaod(cell);
    Reactivate(cell);
  } else if (&cell == CurrentGrid.Get()) {
    cell.SetHalRoad(point);
  } else if (!piecesLeft) {
    NoRoadPiecesLeft();
  } else if (!IsNeighBor(cell, *CurrentGrid)) {
    FillEmptyArea(cell);
  }
}

void DoubleWay::NoRoadPiecesLeft() {
  ToolsManager* tools = ToolsManager::Instance;
  if (!tools) return;
  if (ToolRoad* road = tools->RoadTool()) road->NoMoveLeft();
  tools->RoadCount = 0;
  tools->RebuildTools();
}

bool DoubleWay::IsDiffirentGrid(const GridBase& currentHitGridBase, const engine::Vec3& hitPoint) const {
  const GridBase* current = CurrentGrid.Get();
  if (!current || &currentHitGridBase == current) return false;
  const engine::Vec2 d = currentHitGridBase.GridRowColumn - current->GridRowColumn;
  if (std::abs(d.x) > 1.0f || std::abs(d.y) > 1.0f) return false;
  const engine::Vec3 centre = current->Owner().GetTransform().Position();
  return glm::distance(hitPoint, centre) > kEnterNeighbourDistance ||
         currentHitGridBase.OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD;
}

bool DoubleWay::IsNeighBor(const GridBase& a, const GridBase& b) {
  const engine::Vec2 d = a.GridRowColumn - b.GridRowColumn;
  return &a != &b && std::abs(d.x) <= 1.0f && std::abs(d.y) <= 1.0f;
}

void DoubleWay::FillEmptyArea(GridBase& hitGridBase) {
  for (int step = 0; step < kMaxFillSteps; ++step) {
    // Every filled cell is one road piece: a fast swipe stops at the last one.
    ToolsManager* tools = ToolsManager::Instance;
    if (tools && tools->RoadCount < 1) return NoRoadPiecesLeft();
    GridBase* next = FindNearestGrid(hitGridBase);
    if (!next) {
      CanDraw = false;
      return;
    }
    if (next == &hitGridBase) return;
    ConnectNewRaod(*next);
  }
}

GridBase* DoubleWay::FindNearestGrid(const GridBase& hitGridBase) const {
  const GridBase* current = CurrentGrid.Get();
  const GridManager* grid = GridManager::Instance;
  if (!current || !grid) return nullptr;
  static constexpr int kSteps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  const engine::Vec3 target = hitGridBase.Owner().GetTransform().Position();
  GridBase* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& [di, dj] : kSteps) {
    const engine::Vec2 index = current->GridRowColumn + engine::Vec2(di, dj);
    GridBase* candidate = grid->GetGridBaseAtIndex(index);
    if (!candidate || !grid->CheckGridAvailability(index)) continue;
    const float distance = glm::distance(candidate->Owner().GetTransform().Position(), target);
    if (!best || distance < bestDistance) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

void DoubleWay::SetCurrentGrid(GridBase* grid) { CurrentGrid = grid; }

void DoubleWay::ConnectNewRaod(GridBase& currentHitGridBase) {
  GridBase& c = currentHitGridBase;
  if (&c == BeforeGrid.Get()) return;  // stepping back onto the previous cell changes nothing
  GridBase* s = CurrentGrid.Get();
  if (!s) {
    CurrentGrid = &c;
    return;
  }
  const bool joinsNetwork = IsRoadOrOpenEnd(s->OccupiedType) && IsRoadOrOpenEnd(c.OccupiedType);

  BeforeGrid = s;
  s->OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
  SetShown(s->HalfWayRoad, false);
  SetShown(s->HalfWayRoadFix, false);
  CurrentGrid = &c;
  s->SetRoad(c);
  if (!HasActiveLane(*s)) {
    s->OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
    s->SetHalfWayFix(false);
  }
  SetShown(c.HalfWayRoadFix, false);
  if (ToolsManager* tools = ToolsManager::Instance) {
    --tools->RoadCount;
    tools->RebuildTools();
  }

  if (!joinsNetwork) return;
  if (IsFirstDrawFromSpawner) {
    if (EntranceLookup* entrances = GetScene().System<DrawingLinks>().Entrances())
      AddSpawner(entrances->GetFromHalfWayToSpawnPointController(c.GridRowColumn));
    for (const engine::Ref<engine::Component>& owner : _spawnersForFindPath)
      if (auto* building = dynamic_cast<EntranceBuilding*>(owner.Get())) {
        building->OnNewPathItemAction();
        building->CreateDictionary();
      }
  } else {
    RaiseNewRoadCreated();
  }
}

void DoubleWay::AddSpawner(EntranceBuilding* building) {
  auto* owner = dynamic_cast<engine::Component*>(building);
  if (!owner) return;
  for (const engine::Ref<engine::Component>& known : _spawnersForFindPath)
    if (known.Get() == owner) return;
  _spawnersForFindPath.emplace_back(owner);
}

void DoubleWay::Reactivate(GridBase& cell) {
  if (cell.RoadType != RoadTypeEnum::CLEANED) return;
  cell.RoadType = RoadTypeEnum::ACTIVE;
  if (RoadDeletion* deletion = GetScene().System<DrawingLinks>().Deletion()) deletion->PaintRoad(cell, true);
}

void DoubleWay::HidePreview(GridBase* cell) const {
  if (cell) SetShown(cell->HalfWayRoad, false);
}

// ---- deleting, placing and the camera -----------------------------------------------------

void DoubleWay::DeleteRoad(const engine::RaycastHit& hit) {
  if (!hit.collider) return;
  const engine::GameObject& object = hit.collider->Owner();
  if (!object.CompareTag(kGridTag) && !object.CompareTag(kGridCornerTag)) return;
  GridBase* cell = CellOf(hit);
  if (!cell || !IsRoadOrOpenEnd(cell->OccupiedType)) return;
  // Road removal keeps the deletion budget (the cells it has marked and not yet let
  // go are already spoken for), shows the delete tool's notice when none is left,
  // and tells every trip scheduler to recompute after a deletion.
  if (RoadDeletion* deletion = GetScene().System<DrawingLinks>().Deletion()) deletion->DeleteRoad(*cell);
}

void DoubleWay::Place(engine::TouchPhase phase, const engine::Touch& touch) {
  if (BuildingPlacement* placement = GetScene().System<DrawingLinks>().Placement())
    placement->InputInterpretor(phase, Ray(touch.position));
}

void DoubleWay::Pan(engine::TouchPhase phase) {
  if (_cameraParentController) _cameraParentController->Move(phase);
}

void DoubleWay::Pinch(engine::TouchPhase phase) {
  const engine::Input* input = GetScene().FindSystem<engine::Input>();
  if (!_cameraParentController || !input || input->TouchCount() != 2) return;
  _cameraParentController->InputInterpretor(input->GetTouch(0).position, input->GetTouch(1).position, phase);
}

bool DoubleWay::CheckDoubleTap() {
  _currentTouchTime = static_cast<float>(GetScene().GetTime().UnscaledElapsed());
  return _currentTouchTime - _prevTouchTime < _doubleTapLimit;
}

bool DoubleWay::IsPointerOverUIObject() const {
  const engine::UiSystem* ui = GetScene().FindSystem<engine::UiSystem>();
  return ui && ui->IsPointerOverUi();
}

std::optional<engine::RaycastHit> DoubleWay::Ray(const engine::Vec2& screen) const {
  const engine::Camera* camera = RayCamera();
  engine::PhysicsWorld* physics = GetScene().FindSystem<engine::PhysicsWorld>();
  if (!camera || !physics) return std::nullopt;
  return physics->RaycastFromScreen(*camera, screen, engine::kUnlimited, LayerMask);
}

engine::Camera* DoubleWay::RayCamera() const {
  if (_cameraParentController)
    if (engine::Camera* camera = _cameraParentController->MainCamera()) return camera;
  return GetScene().FindFirst<engine::Camera>();
}

bool DoubleWay::AtMapView() const { return _cameraFollow && _cameraFollow->IsAtTheZoomOutMapView; }

GridBase* DoubleWay::CellOf(const engine::RaycastHit& hit) {
  return hit.collider ? hit.collider->Owner().GetComponentInParent<GridBase>(true) : nullptr;
}

}  // namespace town
