// The end of a trip and the start of the next: route replacement while on the way,
// removal from the road (arrival, no road, stuck), the loss label of a lost customer
// and the reset that makes a vehicle ready for its next trip.
#include <string>

#include "board/grid_base.h"
#include "board/store.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/traffic_controller.h"
#include "economy/trip_tally.h"
#include "engine/scene.h"
#include "services/remote_config_manager.h"
#include "traffic/car_controller_new.h"

#include "traffic/car_spawner.h"
#include "traffic/path_node.h"
#include "traffic/pooling_manager.h"
#include "traffic/vehicle_labels.h"

namespace town {
namespace {

bool SameCell(const PathNode* a, const PathNode* b) { return a && b && a->X == b->X && a->Y == b->Y; }

const PathNode* At(const PathNodeList& path, size_t index) {
  return index < path.size() ? path[index].Get() : nullptr;
}

void RemoveFirstEntryOf(std::vector<JunctionPool>& pools, const CarControllerNew& car) {
  for (auto it = pools.begin(); it != pools.end(); ++it)
    if (it->Car.Get() == &car) {
      pools.erase(it);
      return;
    }
}

}  // namespace

void CarControllerNew::ChangePath(const PathNodeList& newPath) {
  if (!MyPath.empty() && (newPath.empty() || MyPath.front() != newPath.front())) return;
  myNewPath = newPath;
  const GridBase* selected = _selectedGridBase.Get();
  const PathNode* current = selected ? selected->GetPathNode() : nullptr;
  if (!current) return;

  // The first index at which the routes part, and whether the new one passes here.
  size_t partAt = newPath.size();
  bool passesCurrent = false;
  for (size_t i = 0; i < newPath.size(); ++i) {
    const PathNode* node = newPath[i].Get();
    if (partAt == newPath.size() && !SameCell(node, At(MyPath, i))) partAt = i;
    passesCurrent = passesCurrent || SameCell(node, current);
  }
  int currentIndex = -1;
  for (size_t i = 0; i < MyPath.size(); ++i)
    if (SameCell(MyPath[i].Get(), current)) {
      currentIndex = static_cast<int>(i);
      break;
    }
  const bool differs = partAt < newPath.size();
  // Only a vehicle that has not yet reached the cell before the parting can follow
  // the new route from where it is.
  if (differs && passesCurrent && currentIndex < static_cast<int>(partAt) - 1) MyPath = myNewPath;
}

void CarControllerNew::DestroyCar(bool IsNoRoadCar) {
  if (CarSpawner* spawner = spawnPoint.Get()) spawner->RemoveCar(*this);
  if (IsNoRoadCar) {
    GetScene().System<TripTally>().CountFailed();
    LostMoney();
  } else if (Store* store = TargetStore()) {
    store->AddIncomingCar(SourceSpawnerTransform.Get(), MyPath, IsStockCar);
  }
  // Off the road means off every record of it: the queues it waits in and the car
  // lists of the cells it stands on (a cell is reset only once its list is empty).
  if (GridBase* cell = _selectedGridBase.Get()) RemoveFirstEntryOf(cell->JunctionPools, *this);
  if (GridBase* corner = _selectedCornerGridBase.Get()) RemoveFirstEntryOf(corner->JunctionCornerPools, *this);
  LeaveStandingCell();
  TakeOffRoad();
}

void CarControllerNew::TakeOffRoad() {
  const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
  const bool pooling = tuning && tuning->PoolingActive == 1;
  const char* key = IsStockCar ? PoolingManager::kTruckKey : PoolingManager::kCarKey;
  if (pooling && PoolingManager::Instance) {
    PoolingManager::Instance->SendObjectToPool(Owner(), key);
    ResetAllVariables();
  } else {
    ResetAllVariables();
    GetScene().Destroy(Owner());
  }
}

void CarControllerNew::LostMoney() {
  const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
  const int cost = tuning ? tuning->DeleteorNoRoadCarCost : 0;
  VehicleLabels::Style style;
  style.text = "-" + std::to_string(cost) + "$";
  style.rise = VehicleLabels::kLossRise;
  auto book = [cost] {
    if (LevelManager* level = LevelManager::Instance) level->EarneadMoney -= cost;
    if (DataManager* wallet = DataManager::Instance) wallet->RemoveMoney(cost);
  };
  // Without a label to show it, the loss is booked at once.
  if (!VehicleLabels::Show(GetScene(), GetTransform(), style, book)) book();
}

void CarControllerNew::ResetAllVariables() {
  IsStockCar = false;
  IsNoRoadCar = false;
  HasDeletedRoadPath = false;
  IsNoRoadRotateActive = false;
  isInJunction = isInJunctionStep2 = isInCornerJunction = isInCornerJunctionStep2 = false;
  if (engine::GameObject* icon = NoRoadIcon.Get()) icon->SetActive(false);
  lastCollisionPoint = {};
  BeforeGridBase = {};
  CurrentGridBase = {};
  BeforeSpline = {};
  CurrentSpline = {};
  target = {};
  spawnPoint = {};
  // The cells of the last trip: a reused vehicle must not act on them (offering it a
  // new route, or leaving their car lists) before it has chosen a lane of its own.
  _selectedGridBase = {};
  _selectedCornerGridBase = {};
  _selectedPathNode = {};
  _selectedCornerPathNode = {};
  MyPath.clear();
  JunctionType = JunctionTypes::DEFAULT;

  if (const TrafficController* play = TrafficController::instance) carSpeed = play->CarSpeed;
  if (engine::SplineFollower* f = follower.Get()) {
    f->SetFollow(true);
    f->SetSpline({});
    f->SetDirection(engine::SplineFollower::Direction::Forward);
  }
  ResumeCar();

  carType = CarType::blue;
  SetStopTimeLeft(0.0f);
  stopResetTimeLeft = moveResetTimeLeft = 0.0f;
  emojiStartTimer = 0.0f;
  _waitForNewRouteTimeLeft = 0.0f;
  collisionWidth = 6.0f;
  if (const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get()) {
    stopMaxTime = tuning->RemoteStopMaxTime;
    stopResetTimeMax = tuning->RemoteStopResetMaxTime;
  }
  moveResetTimeMax = 0.5f;
  HideEmojis();
  isEmojiActivate = false;
  rayCar = rayKill = rayPoint = {};
  isCar = isKill = isPoint = false;
  _currentCollidedCar.clear();

  direction = Direction::none;
  carModel = rightCar;
  if (engine::GameObject* left = leftCar.Get())
    left->GetTransform().SetLocalPose(kLeftCarPosition, engine::EulerDegrees(0.0f, 180.0f, 0.0f));
  if (engine::GameObject* right = rightCar.Get())
    right->GetTransform().SetLocalPose(kRightCarPosition, engine::kIdentity);
  GetTransform().SetPose(kResetPosition, engine::EulerDegrees(0.0f, kResetYaw, 0.0f));
  lastCarPosition = kResetPosition;
  if (engine::GameObject* trouble = EngineTroubleModel.Get()) trouble->SetActive(false);
}

}  // namespace town
