#include "core/level_state_base.h"

#include <algorithm>
#include <limits>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/house.h"
#include "board/placement_links.h"
#include "board/spawner_building.h"
#include "board/spawner_placement.h"
#include "board/store.h"
#include "board/store_spawner.h"
#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "core/house_spawner_controller.h"
#include "core/level_state_manager.h"
#include "core/stage_tutorial.h"
#include "economy/day_management.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "engine/visual.h"
#include "traffic/path_manager.h"
#include "traffic/path_node.h"

namespace town {

void LevelStateBase::Start() {
  LevelStateManager = GetComponent<town::LevelStateManager>();
  GridManager = town::GridManager::Instance;
}

LevelStateManager* LevelStateBase::Manager() {
  if (!LevelStateManager) LevelStateManager = GetComponent<town::LevelStateManager>();
  return LevelStateManager.Get();
}

GridManager* LevelStateBase::Grid() {
  if (!GridManager) GridManager = town::GridManager::Instance;
  return GridManager.Get();
}

bool LevelStateBase::IsFirstState() {
  const town::LevelStateManager* manager = Manager();
  return manager && manager->IndexOf(this) == 0;
}

StageTutorial* LevelStateBase::Tutorial() const {
  return town::LevelStateManager::InTutorial() ? GetScene().FindFirst<StageTutorial>(true) : nullptr;
}

// ---- the stage's life ----

void LevelStateBase::OnEnter() {
  if (StageTutorial* tutorial = Tutorial()) {
    const StageTutorial::Step step = tutorial->CurrentStep();
    if (step == StageTutorial::Step::DRAW_HOUSE_TO_STORE || step == StageTutorial::Step::DRAW_STORE_TO_HOUSE) {
      const int created = tutorial->CreatedHouseCount();
      if (created == 2) tutorial->StartGroceryUpgradeRoutine();
      if (created <= 1) tutorial->StartDrawHouseToRoadRoutine();
      if (created <= 2) tutorial->AddCreatedHouse();
    }
  }
  // The camera's limits change as the stage begins (the zoom itself waits for a
  // lifted finger), so the view grows with the board.
  SetCameraZoomOutPosition();
  SetCameraMoveBoundries();
  // The first stage's buildings come with its first step, once the level has loaded.
  if (!IsFirstState()) CreateStateObjects();
}

void LevelStateBase::Execute() {
  if (IsFirstState() && !_areObjectsCreated) CreateStateObjects();
  if (!AllCarConnecteInState()) return;
  TotalTimeElapdes += GetScene().GetTime().DeltaTime() * TrafficController::CurrentSpeedUpFactor();
  if (CheckNextStateConditions())
    if (town::LevelStateManager* manager = Manager()) manager->ChangeState(false);
}

void LevelStateBase::OnExit() { TotalTimeElapdes = 0.0f; }

bool LevelStateBase::CheckNextStateConditions() {
  // A designer moves on by key.
  if (const town::LevelStateManager* manager = Manager(); manager && manager->IsLevelCreateMode) return false;
  if (UseTimeCondition) {
    if (StageTutorial* tutorial = Tutorial()) {
      const StageTutorial::Step step = tutorial->CurrentStep();
      if (TimeCheckValue > kTutorialUpgradePromptTime && step == StageTutorial::Step::DRAW_HOUSE_TO_STORE)
        tutorial->SetGroceryUpdate();
      else if (step == StageTutorial::Step::DRAW_STORE_TO_HOUSE)
        return false;
    }
    if (TotalTimeElapdes < TimeCheckValue) return false;
  }
  const TrafficController* traffic = TrafficController::instance;
  const int total = traffic ? traffic->TOTALCARCOUNT : 0;
  const int red = traffic ? traffic->REDCARCOUNT : 0;
  if (UseTotalCarCountCondition && total < TotalCarCountCheckValue) return false;
  if (UseGreenCarCondition && total - red < GreenCarCountCheckValue) return false;
  if (UseRedCarCountCondition && red < RedCarCountCheckValue) return false;
  return true;
}

void LevelStateBase::CreateStateObjects() {
  _areObjectsCreated = true;
  if (!StateObjectList.empty()) StartRoutine(CreateStateObjectAtCurrentIndex());
}

// ---- the connection hold ----

bool LevelStateBase::AllCarConnecteInState() {
  bool connected = true;
  const town::LevelStateManager* manager = Manager();
  const int k = manager ? manager->GetStateIndex() - 2 : -1;
  if (k >= 0 && k < static_cast<int>(manager->MyStates.size())) {
    if (const LevelStateBase* older = manager->MyStates[static_cast<size_t>(k)].Get()) {
      // Only buildings that keep routes can be connected: a store listed by a stage
      // would otherwise hold every later stage for ever. A building that never
      // arrived (still hidden) holds nothing either.
      for (const engine::Ref<engine::GameObject>& ref : older->StateObjectList) {
        const engine::GameObject* building = ref.Get();
        if (!building || !building->ActiveInHierarchy()) continue;
        const PathManager* routes = building->GetComponent<PathManager>();
        if (routes && !routes->HasAnyRoute()) connected = false;
      }
    }
  }
  if (!connected) TotalTimeElapdes = 0.0f;
  if (HouseSpawnerController* counter = HouseSpawnerController::Instance) counter->IsPause = !connected;
  return connected;
}

// ---- arrival ----

engine::Routine LevelStateBase::CreateStateObjectAtCurrentIndex() {
  while (_stateObjectIndex < static_cast<int>(StateObjectList.size())) {
    co_await engine::WaitForSeconds(_creationTime);
    if (_stateObjectIndex >= static_cast<int>(StateObjectList.size())) co_return;  // the list shrank meanwhile
    engine::GameObject* building = StateObjectList[static_cast<size_t>(_stateObjectIndex)].Get();
    // A building already on the board is left alone; one with no place stays hidden.
    if (building && !building->ActiveSelf() && CheckSpawnerPositionAvailability())
      ArriveAt(*building, _spawnerFinalPivotPosition);
    if (_stateObjectIndex + 1 >= static_cast<int>(StateObjectList.size())) co_return;
    ++_stateObjectIndex;
  }
}

bool LevelStateBase::CheckSpawnerPositionAvailability() {
  if (_stateObjectIndex < 0 || _stateObjectIndex >= static_cast<int>(StateObjectList.size())) return false;
  const engine::GameObject* building = StateObjectList[static_cast<size_t>(_stateObjectIndex)].Get();
  const SpawnerPlacement* placement = building ? building->GetComponent<SpawnerPlacement>() : nullptr;
  engine::Vec2 found(0.0f);
  if (!placement || !FindSpawnerPosition(*placement, found)) return false;
  _spawnerFinalPivotPosition = found;
  return true;
}

bool LevelStateBase::FindSpawnerPosition(const SpawnerPlacement& placement, engine::Vec2& found) const {
  const town::GridManager* grid = GridManager.Get() ? GridManager.Get() : town::GridManager::Instance;
  if (!grid) return false;
  const engine::Vec2 p = placement.PositionOnTheGrid;
  const engine::Vec2 area = placement.OccupiedArea;
  const engine::Vec2 offset = placement.HalfwayOffset;
  // Every candidate's entrance must be free of other buildings' entrances too: the
  // weaker check would let an arriving building take over another one's driveway.
  auto fits = [&](const engine::Vec2& c) { return grid->CheckHalfWayGridAvailability(c + offset); };
  if (grid->CheckSpawnerPositionAvailability(p, area) && fits(p)) {
    found = p;
    return true;
  }
  // Up the diagonal for the first half of the steps, then back to p (not tested)
  // and down the diagonal.
  const int steps = _spawnerPositionAvailabilityTryCountMax;
  engine::Vec2 candidate = p;
  for (int i = 1; i <= steps; ++i) {
    if (2 * i < steps) {
      candidate += engine::Vec2(1.0f, 1.0f);
    } else if (2 * i == steps) {
      candidate = p;
      continue;
    } else {
      candidate -= engine::Vec2(1.0f, 1.0f);
    }
    if (!grid->CheckSpawnerPositionAvailability(candidate, area)) continue;
    // The first free footprint decides: its entrance blocked ends the search.
    if (!fits(candidate)) return false;
    found = candidate;
    return true;
  }
  return false;
}

namespace {

// Moves a shown building so that its lowest footprint marker stands on `cell`: the
// building keeps its turn, and its markers then lie over its footprint cells.
void StandOver(engine::GameObject& object, const SpawnerBuilding* building, const GridBase& cell) {
  engine::Transform& transform = object.GetTransform();
  const engine::Vec3 target = cell.GetTransform().Position();
  float minX = std::numeric_limits<float>::max();
  float minZ = std::numeric_limits<float>::max();
  bool anyMarker = false;
  if (building)
    for (const engine::Ref<engine::GameObject>& point : building->AreaPoints)
      if (const engine::GameObject* marker = point.Get()) {
        const engine::Vec3 at = marker->GetTransform().Position();
        minX = std::min(minX, at.x);
        minZ = std::min(minZ, at.z);
        anyMarker = true;
      }
  const engine::Vec3 position = transform.Position();
  if (!anyMarker) {
    transform.SetPosition({target.x, position.y, target.z});
    return;
  }
  transform.SetPosition({position.x + target.x - minX, position.y, position.z + target.z - minZ});
}

// An arriving building is set, not being edited: no pop-up, and its body shows its
// colour. A store also opens for trade as a placed one does: its arrival trigger
// shows, the route side and the day ledger learn of it, and the day clock starts.
void OpenForBusiness(SpawnerBuilding& building, const engine::Vec4& color) {
  if (engine::GameObject* popup = building.Popup.Get()) popup->SetActive(false);
  if (engine::Visual* body = building.Body.Get()) body->color = color;
  auto* store = dynamic_cast<Store*>(&building);
  if (!store) return;
  if (engine::GameObject* killPoint = store->KillPoint.Get()) killPoint->SetActive(true);
  if (PlacementRoutes* routes = building.GetScene().System<PlacementLinks>().Routes()) routes->AddNewStore(*store);
  if (DayManagement* day = DayManagement::Instance) {
    day->IsTimeActivate = true;
    day->RegisterStore(*store);
  }
  if (StoreSpawner* spawner = StoreSpawner::Instance) spawner->NewStoreActivated();
}

}  // namespace

void LevelStateBase::ArriveAt(engine::GameObject& building, const engine::Vec2& pivot) {
  town::GridManager* grid = Grid();
  SpawnerPlacement* placement = building.GetComponent<SpawnerPlacement>();
  const GridBase* pivotCell = grid ? grid->GetGridBaseAtIndex(pivot) : nullptr;
  if (!placement || !pivotCell) return;
  placement->PositionOnTheGrid = pivot;
  building.SetActive(true);  // wakes it: its parts and markers are found now
  auto* spawner = building.GetComponent<SpawnerBuilding>();
  StandOver(building, spawner, *pivotCell);
  SetSpawnerGridAsOccupied(pivot, placement->OccupiedArea, town::LevelStateManager::SpawnerTypeOf(*placement));

  const engine::Vec2 entranceIndex = pivot + placement->HalfwayOffset;
  GridBase* entrance = grid->GetGridBaseAtIndex(entranceIndex);
  if (entrance) {
    placement->HalfWayPositionOnTheGrid = entranceIndex;
    if (spawner) spawner->HalfWayGridBase = entrance;
    // As placement sets an entrance: the side facing the building first, then the snap.
    entrance->EnterPoint = placement->HalfwayEnterPointType;
    entrance->IsEditHalfWay = false;
    AutoSnap(*entrance, placement->HalfwayEnterPointType, _stateObjectIndex);
    if (PathNode* node = entrance->GetPathNode()) node->NodeExitPoint = placement->HalfwayEnterPointType;
  }
  if (spawner) {
    const town::LevelStateManager* manager = Manager();
    OpenForBusiness(*spawner, manager ? manager->ColorMaterial(placement->SpawnerColor)
                                      : SpawnerColorValue(placement->SpawnerColor));
  }
}

bool LevelStateBase::AutoSnap(GridBase& gridBase, PointType side, int stateObjectIndex) {
  if (gridBase.OccupiedType != GridOccuiedTypes::TWO_WAY_ROAD) {
    SetHalfway(stateObjectIndex);
    return false;
  }
  SpawnerBuilding::AutoSnap(gridBase, side, true);
  if (stateObjectIndex >= 0 && stateObjectIndex < static_cast<int>(StateObjectList.size()))
    if (const engine::GameObject* building = StateObjectList[static_cast<size_t>(stateObjectIndex)].Get())
      if (House* house = building->GetComponent<House>()) house->IconType = House::IconTypes::NONE;
  return true;
}

void LevelStateBase::SetHalfway(int stateObjectIndex) {
  if (stateObjectIndex < 0 || stateObjectIndex >= static_cast<int>(StateObjectList.size())) return;
  const engine::GameObject* building = StateObjectList[static_cast<size_t>(stateObjectIndex)].Get();
  const SpawnerPlacement* placement = building ? building->GetComponent<SpawnerPlacement>() : nullptr;
  town::GridManager* grid = Grid();
  GridBase* entrance =
      placement && grid ? grid->GetGridBaseAtIndex(placement->PositionOnTheGrid + placement->HalfwayOffset) : nullptr;
  if (!entrance) return;
  entrance->OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
  entrance->EnterPoint = placement->HalfwayEnterPointType;
  if (PathNode* node = entrance->GetPathNode()) node->NodeExitPoint = placement->HalfwayEnterPointType;
  entrance->CheckGridSituation();
}

void LevelStateBase::SetSpawnerGridAsOccupied(const engine::Vec2& pivotPosition, const engine::Vec2& occupiedArea,
                                              GridOccuiedTypes occupiedType) {
  SpawnerBuilding::SetSpawnerGridAsOccupied(pivotPosition, occupiedArea, occupiedType);
}

// ---- the camera ----

void LevelStateBase::SetCameraZoomOutPosition() {
  CameraParentController* rig = CameraParentController::Instance;
  CameraFollow* follow = rig ? rig->GetCameraFollow() : nullptr;
  if (!follow) return;
  follow->SetZoomOutOffsetMax(CameraStateData.CameraZoomOutMaxValue);
  follow->_zoomOutMapViewZoomOffset = CameraStateData.MapViewZoomOutValue;
}

void LevelStateBase::SetCameraMoveBoundries() {
  if (CameraParentController* rig = CameraParentController::Instance)
    rig->SetMoveBoundry(CameraStateData.XMinBoundry, CameraStateData.XMaxBoundry, CameraStateData.YMinBoundry,
                        CameraStateData.YMaxBoundry);
}

}  // namespace town
