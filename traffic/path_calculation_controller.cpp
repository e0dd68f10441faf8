#include "traffic/path_calculation_controller.h"

#include <algorithm>

#include "board/house.h"
#include "board/store.h"
#include "core/scene_singleton.h"
#include "economy/traffic_controller.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "traffic/path_manager.h"

namespace town {

void PathCalculationController::Awake() {
  if (!ClaimSceneInstance(Instance, *this)) return;
  engine::Scene& scene = GetScene();
  scene.System<PlacementLinks>().Offer(*this, static_cast<PlacementRoutes&>(*this));
  scene.System<DrawingLinks>().Offer(*this, static_cast<EntranceLookup&>(*this));
}

void PathCalculationController::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

void PathCalculationController::Start() { CheckNewPathTime = kCheckNewPathTime; }

void PathCalculationController::Update() {
  if (!TrafficController::IsPlayStatePlay()) return;
  // Plain frame time: the refresh paces path searches against the frame budget, so
  // the game speed must not make it search more often.
  _checkNewPathTimeElapsed += GetScene().GetTime().UnscaledDeltaTime();
  if (_checkNewPathTimeElapsed < CheckNewPathTime) return;
  CheckNewPaths(_currentIndex);
  _checkNewPathTimeElapsed = 0.0f;
  ++_currentIndex;
}

void PathCalculationController::CheckNewPaths(int index) {
  if (index < 0 || index >= static_cast<int>(AllSpawnPointControllers.size())) {
    _currentIndex = 0;
    index = 0;
  }
  if (AllSpawnPointControllers.empty()) return;
  if (SpawnPointController* origin = AllSpawnPointControllers[static_cast<size_t>(index)].Get())
    if (!origin->DestroyPending()) origin->CreateDictionary();
}

void PathCalculationController::AddNewSpawnPointController(SpawnPointController& spawnPointController) {
  const engine::Ref<SpawnPointController> ref(&spawnPointController);
  if (std::find(AllSpawnPointControllers.begin(), AllSpawnPointControllers.end(), ref) ==
      AllSpawnPointControllers.end())
    AllSpawnPointControllers.push_back(ref);
}

void PathCalculationController::AddNewSpawnPointController(SpawnerPlacement& scheduler) {
  // Buildings made from our templates always carry the full controller; a bare
  // placement record has no trips to schedule.
  if (auto* controller = dynamic_cast<SpawnPointController*>(&scheduler)) AddNewSpawnPointController(*controller);
}

void PathCalculationController::AddNewStore(Store& store) {
  const engine::Ref<Store> ref(&store);
  if (std::find(AllStoresInScene.begin(), AllStoresInScene.end(), ref) == AllStoresInScene.end())
    AllStoresInScene.push_back(ref);
}

void PathCalculationController::RemoveStore(Store& store) {
  const auto it = std::find(AllStoresInScene.begin(), AllStoresInScene.end(), engine::Ref<Store>(&store));
  if (it != AllStoresInScene.end()) AllStoresInScene.erase(it);
}

void PathCalculationController::RemoveEmptyStoreRemote() { StartRoutine(RemoveEmptyStoresAfterDelay()); }

engine::Routine PathCalculationController::RemoveEmptyStoresAfterDelay() {
  co_await engine::WaitForSeconds(kRemoveEmptyStoreDelay);
  for (size_t i = AllStoresInScene.size(); i-- > 0;)
    if (!AllStoresInScene[i]) AllStoresInScene.erase(AllStoresInScene.begin() + static_cast<std::ptrdiff_t>(i));
}

int PathCalculationController::GetStoreCount(StoreTypes type) const {
  return static_cast<int>(std::count_if(AllStoresInScene.begin(), AllStoresInScene.end(),
                                        [type](const auto& store) { return store && store->StoreType == type; }));
}

SpawnPointController* PathCalculationController::GetFromHalfWayToSpawnPointController(
    const engine::Vec2& halfWayPosition) {
  for (const engine::Ref<SpawnPointController>& ref : AllSpawnPointControllers)
    if (SpawnPointController* origin = ref.Get())
      if (engine::NearlyEqual(origin->HalfWayPositionOnTheGrid, halfWayPosition)) return origin;
  return nullptr;
}

bool PathCalculationController::UsesDefaultCarColor() const {
  return prefs_ && prefs_->GetInt(kCarDefaultColorKey, 0) == 1;
}

bool PathCalculationController::HasAnyPath(const House& house) const {
  const PathManager* routes = house.GetComponent<PathManager>();
  return routes && routes->HasAnyRoute();
}

void PathCalculationController::SetIndicator(const House& house, bool isShown) {
  if (PathManager* routes = house.GetComponent<PathManager>()) routes->SetIndicator(isShown);
}

}  // namespace town
