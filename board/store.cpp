#include "board/store.h"

#include <string>

#include "board/building_footprint.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/placement_links.h"
#include "board/spawner_placement.h"
#include "board/store_economy_parts.h"
#include "board/store_spawner.h"
#include "core/global_variables.h"
#include "economy/analytics_sink.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "traffic/path_node.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/target_pair.h"

namespace town {

void Store::Awake() {
  SpawnerBuilding::Awake();
  KillPoint = FindCellPart(GetTransform(), killPointPath_);
  if (const StoreEconomyParts* parts = GetComponent<StoreEconomyParts>()) parts->ApplyTo(*this);
  MyTargetPair = GetComponent<TargetPair>();
  if (!MySpawnPointController) MySpawnPointController = GetComponent<SpawnPointController>();
}

void Store::Start() { InitStore(); }

void Store::Update() {
  if (TrafficController::IsPlayStatePlay()) SendbackTheIncomingCar();
}

void Store::RotateStore(bool isFirst) {
  SpawnerPlacement* placement = TurnTo(Rotation, isFirst, StoreRotationStep);
  if (!placement) return;
  // The 3x2 footprint turns about another corner: its placement cell moves with it.
  placement->PositionOnTheGrid += StoreRotationStep(Rotation).positionChange;
  PlacementLinks& links = GetScene().System<PlacementLinks>();
  if (links.TutorialStep() == PlacementTutorial::Step::ROTATE_STORE && Rotation == -180)
    links.Tutorial()->SetStep(PlacementTutorial::Step::APPLY_STORE);
  const bool entranceUsable = AddHalfWayEdit();
  if (engine::Button* button = SetToGridButton.Get())
    button->interactable = entranceUsable && CheckRotateSpawnerPositionAvailability();
}

bool Store::CheckRotateSpawnerPositionAvailability() const {
  const SpawnerPlacement* placement = Placement();
  const GridManager* grid = GridManager::Instance;
  if (!placement || !grid) return false;
  const Footprint footprint = StoreFootprint(Rotation, placement->PositionOnTheGrid, placement->OccupiedArea);
  return grid->CheckSpawnerPositionAvailability(footprint.pivot, footprint.area);
}


void Store::SetSpawnerGridAsOccupiedWithTransform(const std::vector<engine::Ref<engine::GameObject>>& points,
                                                  GridOccuiedTypes occupiedType) {
  const GridManager* grid = GridManager::Instance;
  if (!grid) return;
  for (const engine::Ref<engine::GameObject>& point : points)
    if (const engine::GameObject* marker = point.Get())
      if (GridBase* cell = grid->GetGridBaseFromTransform(&marker->GetTransform())) cell->OccupiedType = occupiedType;
}

void Store::ActivateStore() {
  PlacementLinks& links = GetScene().System<PlacementLinks>();
  const PlacementTutorial::Step step = links.TutorialStep();
  const bool inTutorial = links.Tutorial() && links.Tutorial()->IsTutorialRunning();
  // In the tutorial a store is set only when the tutorial asks for it.
  if (inTutorial && step != PlacementTutorial::Step::APPLY_STORE) return;
  // The day starts with the first store on the board.
  if (DayManagement* day = DayManagement::Instance) day->IsTimeActivate = true;
  if (!CheckStoreAvailable()) {
    if (engine::Button* button = SetToGridButton.Get()) button->interactable = false;
    return;
  }
  DestroyPopup();
  if (engine::GameObject* killPoint = KillPoint.Get()) killPoint->SetActive(true);
  GridBase* entrance = EntranceCell();
  if (!entrance) return;
  SetEntrance(*entrance, GetHalfWayEnterPoint(GlobalVariables::StoreRotation), true);
  SetSpawnerGridAsOccupiedWithTransform(AreaPoints, GridOccuiedTypes::OFFICE);
  ResetTools();
  if (StoreSpawner* spawner = StoreSpawner::Instance) spawner->NewStoreActivated();
  DayManagement* day = DayManagement::Instance;
  if (day) day->RegisterStore(*this);
  if (PlacementTools* tools = links.Tools()) {
    tools->TakeStore(StoreType);
    tools->RebuildTools();
  }
  if (inTutorial) links.Tutorial()->StartScreenMove();
  const size_t books = day ? day->AllStores.size() : 0;
  GetScene().System<AnalyticsSink>().Send("Store-Added", {{"Level", std::to_string(CurrentLevelOf(GetScene()))},
                                                          {"StoreCount", std::to_string(books)},
                                                          {"Money", std::to_string(DataManager::GetMoney())}});
}

void Store::MoveStore() {
  const PlacementTutorial::Step step = GetScene().System<PlacementLinks>().TutorialStep();
  if (step == PlacementTutorial::Step::ROTATE_STORE || step == PlacementTutorial::Step::APPLY_STORE) return;
  RemoveEditHalfWay();
  StoreSpawner::SetStoreAreaForDegree(Rotation);
  if (GridManager* grid = GridManager::Instance) grid->SetGridLine(true);
  StoreSpawner::SetInputAction(GetScene(), StoreSpawner::InputActionTypes::ADD_STORE_3X2);
  HideEntranceStub();
  DestroyPopup();
  if (PlacementRoutes* routes = GetScene().System<PlacementLinks>().Routes()) routes->RemoveEmptyStoreRemote();
  GetScene().Destroy(Owner());
}

void Store::DestoryStore() {
  PlacementRoutes* routes = GetScene().System<PlacementLinks>().Routes();
  if (routes) routes->RemoveStore(*this);
  RemoveEditHalfWay();
  HideEntranceStub();
  DestroyPopup();
  if (routes) routes->RemoveEmptyStoreRemote();
  GetScene().Destroy(Owner());
  ResetTools();
}

}  // namespace town
