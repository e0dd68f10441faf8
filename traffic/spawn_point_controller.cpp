#include "traffic/spawn_point_controller.h"

#include "board/double_way.h"
#include "board/house.h"
#include "board/store_spawner.h"
#include "core/global_variables.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "traffic/car_spawner.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_manager.h"
#include "traffic/scene_random.h"
#include "traffic/target_pair.h"

namespace town {

SpawnPointController::SpawnPointController() { IsActiveStart = true; }

town::CarSpawner* SpawnPointController::CarSpawner() const {
  return Owner().GetComponentInChildren<town::CarSpawner>(true);
}

PathManager* SpawnPointController::GetPathManager() const { return GetComponent<PathManager>(); }

engine::GameObject* SpawnPointController::OwnTargetPoint() const {
  const TargetPair* pair = MyTargetPair ? MyTargetPair.Get() : GetComponent<TargetPair>();
  engine::GameObject* point = pair ? pair->TargetTransform.Get() : nullptr;
  return point ? point : &Owner();
}

void SpawnPointController::Awake() { SpawnerPlacement::Awake(); }

void SpawnPointController::Start() {
  SubscribeToBoardEvents();
  tutorial_.Find(GetScene());
  Targets.clear();
  _targetKeys.clear();
  MyTargetPair = GetComponent<TargetPair>();
  if (!SchedulesTrips()) return;
  House = GetComponent<town::House>();
  _currentTargetPatternIndex = 0;
  SetLoopDelayTime();
  SpawnState = SpawnStates::WAITING_SPAWN_PERIOD;
  createdCars.clear();
  if (const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get())
    SpawnPeriodMaxForStreet = tuning->CargoSpawnTime;
  if (SpawnerType == GridOccuiedTypes::HOUSE) {
    CreateDictionary();
    Owner().SetActive(IsActiveStart);
  }
}

void SpawnPointController::OnDestroy() { UnsubscribeFromBoardEvents(); }

void SpawnPointController::Update() {
  if (!SchedulesTrips() || !TrafficController::IsPlayStatePlay()) return;
  if (SpawnState == SpawnStates::WAITING_SPAWN_PERIOD)
    WaitingSpawnPeriod();
  else if (SpawnState == SpawnStates::WAITING_LOOP_DELAY)
    WaitingLoopDelay();
}

void SpawnPointController::OnNewPathItemAction() { _newPathActionInvoked = true; }

void SpawnPointController::SubscribeToBoardEvents() {
  UnsubscribeFromBoardEvents();
  const engine::Ref<SpawnPointController> self(this);
  auto listen = [&](engine::Component* source, engine::Event<>& event) {
    const engine::ListenerId id = event.Add([self] {
      if (SpawnPointController* origin = self.Get()) origin->OnNewPathItemAction();
    });
    subscriptions_.push_back({source, &event, id});
  };
  if (DoubleWay* drawing = DoubleWay::Instance) listen(drawing, drawing->OnNewRoadCreated);
  if (StoreSpawner* placer = StoreSpawner::Instance) listen(placer, placer->OnNewStoreCreated);
  if (PathCalculationController* routes = PathCalculationController::Instance)
    listen(routes, routes->OnLoadingComplete);
}

void SpawnPointController::UnsubscribeFromBoardEvents() {
  // An event lives in its component: one already gone took its listeners with it.
  for (const Subscription& subscription : subscriptions_)
    if (subscription.source) subscription.event->Remove(subscription.id);
  subscriptions_.clear();
}

void SpawnPointController::SetLoopDelayTime() {
  _loopDelayTime = SceneRandom::Of(GetScene()).Range(LoopDelayTimeMin, LoopDelayTimeMax);
}

float SpawnPointController::FrameTime() const {
  return GetScene().GetTime().DeltaTime() * TrafficController::CurrentSpeedUpFactor();
}

}  // namespace town
