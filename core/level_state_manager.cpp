#include "core/level_state_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "board/house.h"
#include "board/main_street.h"
#include "board/spawner_placement.h"
#include "board/store.h"
#include "core/global_variables.h"
#include "core/level_creator_item.h"
#include "core/level_manager.h"
#include "core/level_state_base.h"
#include "core/stage_tutorial.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/traffic_controller.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/target_pair.h"

namespace town {
namespace {

// The building's name everywhere the game looks it up: its object, its placement
// record and its target pair (which routes are filed under).
void NameBuilding(SpawnerPlacement& placement, const std::string& name) {
  placement.Owner().SetName(name);
  placement.TargetName = name;
  if (TargetPair* pair = placement.GetComponent<TargetPair>()) pair->TargetName = name;
}

}  // namespace

void LevelStateManager::Awake() {
  Instance = this;
  GetScene().System<PlacementLinks>().Offer(*this, *this);
}

void LevelStateManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool LevelStateManager::InTutorial() {
  const LevelManager* level = LevelManager::Instance;
  return level && level->IsTutorial;
}

bool LevelStateManager::TutorialAllowsHouses() const {
  if (!InTutorial()) return true;
  const StageTutorial* tutorial = GetScene().FindFirst<StageTutorial>(true);
  return !tutorial || tutorial->CanAddHouse();
}

void LevelStateManager::Start() {
  IsLevelCreateMode = prefs_ && prefs_->GetInt(kHomeCreateKey, 0) == 1 && !InTutorial();
  HideLateArrivals();
  if (!MyStates.empty()) {
    if (LevelStateBase* first = MyStates.front().Get()) {
      _currentState = first;
      first->OnEnter();
      CurrentStateName = first->StateName;
    }
  }
  GetChildBuildings();
  StartRoutine(LoadingLevel());
  StartRoutine(WaitAndSetFirstState());
}

void LevelStateManager::HideLateArrivals() {
  for (MainStreet* street : Owner().GetComponentsInChildren<MainStreet>(true)) street->Owner().SetActive(false);
  for (House* house : Owner().GetComponentsInChildren<House>(true))
    if (!house->IsUserCreateThis) house->Owner().SetActive(false);
}

void LevelStateManager::Update() {
  if (IsLevelCreateMode) {
    const engine::Input* input = GetScene().FindSystem<engine::Input>();
    if (input && input->GetKeyDown(engine::Key::N)) ChangeState(true);
  }
  if (!TrafficController::IsPlayStatePlay()) return;
  LevelStateBase* current = CurrentState();
  if (!current || !TutorialAllowsHouses()) return;
  current->Execute();
}

engine::Routine LevelStateManager::LoadingLevel() {
  co_await engine::WaitForSeconds(kLoadingDelay);
  LevelManager* level = LevelManager::Instance;
  // The restore sets the day cycle from the snapshot, or from the level's record
  // when there is none; without a restore step the level starts fresh.
  if (RestoreLevelSnapshot)
    RestoreLevelSnapshot(level ? level->startLevel : 1);
  else if (DayManagement* day = DayManagement::Instance)
    day->Init();
  if (level) level->SetMainMenuUis();
  if (InitSettings) InitSettings();
  if (DataManager* wallet = DataManager::Instance) wallet->Init();
}

engine::Routine LevelStateManager::WaitAndSetFirstState() {
  co_await engine::WaitForSeconds(kLoadingDelay);
  if (LevelStateBase* current = CurrentState()) current->Execute();
}

int LevelStateManager::IndexOf(const LevelStateBase* state) const {
  if (!state) return -1;
  for (size_t i = 0; i < MyStates.size(); ++i)
    if (MyStates[i].Get() == state) return static_cast<int>(i);
  return -1;
}

void LevelStateManager::ChangeState(bool isLoop) {
  const int count = static_cast<int>(MyStates.size());
  if (count == 0) return;
  const int next = _currentStateIndex + 1;
  if (isLoop) {
    _currentStateIndex = next % count;
    ChangeState(MyStates[static_cast<size_t>(_currentStateIndex)].Get());
  } else if (next <= count) {
    _currentStateIndex = next;
    if (next == count) {
      // No stage follows: the last one ends but stays current, its steps now idle.
      if (LevelStateBase* current = CurrentState()) current->OnExit();
    } else {
      ChangeState(MyStates[static_cast<size_t>(next)].Get());
    }
  }
  if (const LevelStateBase* current = CurrentState()) CurrentStateName = current->StateName;
}

void LevelStateManager::ChangeState(LevelStateBase* newState) {
  if (IndexOf(newState) < 0) newState = MyStates.empty() ? nullptr : MyStates.front().Get();
  LevelStateBase* current = CurrentState();
  if (!current || !newState) return;
  current->OnExit();
  _currentState = newState;
  newState->OnEnter();
}

GridOccuiedTypes LevelStateManager::SpawnerTypeOf(const SpawnerPlacement& placement) {
  if (const auto* scheduler = dynamic_cast<const SpawnPointController*>(&placement))
    if (scheduler->SpawnerType != GridOccuiedTypes::NONE) return scheduler->SpawnerType;
  if (placement.GetComponent<House>()) return GridOccuiedTypes::HOUSE;
  if (placement.GetComponent<MainStreet>()) return GridOccuiedTypes::MAIN_STREET;
  if (placement.GetComponent<Store>()) return GridOccuiedTypes::OFFICE;
  return GridOccuiedTypes::NONE;
}

void LevelStateManager::GetChildBuildings() {
  int houses = 0;
  int stores = 0;
  for (SpawnerPlacement* placement : Owner().GetComponentsInChildren<SpawnerPlacement>(true)) {
    const GridOccuiedTypes type = SpawnerTypeOf(*placement);
    if (type == GridOccuiedTypes::HOUSE || type == GridOccuiedTypes::MAIN_STREET) {
      NameBuilding(*placement, "House-" + std::string(SpawnerColorName(placement->SpawnerColor)) + "-" +
                                   std::to_string(houses++));
    } else if (type == GridOccuiedTypes::OFFICE) {
      const Store* store = placement->GetComponent<Store>();
      const StoreTypes kind = store ? store->StoreType : StoreTypes::GROCERY;
      NameBuilding(*placement, std::string(StoreKindName(kind)) + "Store-" + std::to_string(stores++));
    }
  }
  GlobalVariables::HouseCount = houses;
  GlobalVariables::StoreCount = stores;
}

std::vector<engine::Vec4> LevelStateManager::DefaultSpawnerColorMaterials() {
  std::vector<engine::Vec4> materials;
  for (int i = 0; i < kSpawnerColorCount; ++i) materials.push_back(SpawnerColorValue(static_cast<SpawnerColors>(i)));
  return materials;
}

engine::Vec4 LevelStateManager::ColorMaterial(SpawnerColors color) const {
  const auto index = static_cast<size_t>(color);
  return index < SpawnerColorMaterials.size() ? SpawnerColorMaterials[index] : SpawnerColorValue(color);
}

engine::Transform* LevelStateManager::BuildingParent() { return &GetTransform(); }

void LevelStateManager::AddToCurrentStage(engine::GameObject& building) {
  if (!IsLevelCreateMode) return;
  LevelCreatorItem* item = building.GetComponent<LevelCreatorItem>();
  if (!item) item = &building.AddComponent<LevelCreatorItem>();
  item->AddToStateObjectList();
}

}  // namespace town
