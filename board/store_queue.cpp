// A store's queue: vehicles absorbed at the arrival point wait here (trucks at the
// head, customers at the tail and drawn on the parking spots) until the release
// timer sends the head home through the store's own scheduler.
#include <algorithm>
#include <utility>

#include "board/store.h"
#include "board/store_links.h"
#include "economy/day_management.h"
#include "economy/traffic_controller.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/visual.h"
#include "traffic/car_spawner.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/scene_random.h"
#include "traffic/spawn_point_controller.h"

namespace town {
namespace {

// The spots of `area` passing `test`.
template <class Test>
std::vector<StorePark*> SpotsWhere(ParkArea& area, Test test) {
  std::vector<StorePark*> spots;
  for (StorePark& spot : area.ParkingArea)
    if (test(spot)) spots.push_back(&spot);
  return spots;
}

}  // namespace

bool Store::CheckForFreeSpace() const { return QueueLength() < _storeCapacity; }

void Store::AddIncomingCar(engine::GameObject* sourceSpawnerTransform, PathNodeList carComingPath, bool IsStockCar) {
  if (IsStockCar) {
    // A truck jumps the queue: it restocks now and is the next to leave.
    IncomingCarsSpawnPoints.insert(IncomingCarsSpawnPoints.begin(), sourceSpawnerTransform);
    IncomingCarsPath.insert(IncomingCarsPath.begin(), std::move(carComingPath));
    IncomingCarsStock.insert(IncomingCarsStock.begin(), true);
    SetStockFull();
    return;
  }
  IncomingCarsSpawnPoints.push_back(sourceSpawnerTransform);
  IncomingCarsPath.push_back(std::move(carComingPath));
  IncomingCarsStock.push_back(false);
  ParkTheCar(false);
}

ParkArea* Store::CurrentParkArea() {
  if (ParkAreas.empty()) return nullptr;
  return &ParkAreas[static_cast<size_t>(
      std::clamp(StoreLevel, 0, std::min(kLastParkAreaLevel, int(ParkAreas.size()) - 1)))];
}

void Store::ParkTheCar(bool IsStockCar) {
  ParkArea* area = CurrentParkArea();
  if (!area) return;
  std::vector<StorePark*> free = SpotsWhere(*area, [](const StorePark& spot) { return !spot.Active; });
  for (StorePark* spot : free) spot->IsStockCar = IsStockCar;
  // No free spot: the customer still waits in the queue, it is just not drawn.
  if (free.empty()) return;
  StorePark& spot = *free[static_cast<size_t>(SceneRandom::Of(GetScene()).Range(0, int(free.size())))];
  spot.Active = true;
  engine::GameObject* car = spot.Car.Get();
  if (!car) return;
  car->SetActive(true);
  // The plain-colour setting ("CarDefaultColor") paints every car alike.
  if (const PathCalculationController* routes = PathCalculationController::Instance;
      routes && routes->UsesDefaultCarColor())
    if (auto* visual = car->GetComponentInChildren<engine::Visual>(true)) visual->color = _parkCarMaterial;
}

void Store::LeaveTheCar(bool IsStockCar) {
  // Trucks never take a spot.
  if (IsStockCar) return;
  ParkArea* area = CurrentParkArea();
  if (!area) return;
  std::vector<StorePark*> taken =
      SpotsWhere(*area, [](const StorePark& spot) { return spot.Active && !spot.IsStockCar; });
  if (taken.empty()) return;
  StorePark& spot = *taken[static_cast<size_t>(SceneRandom::Of(GetScene()).Range(0, int(taken.size())))];
  spot.Active = false;
  if (engine::GameObject* car = spot.Car.Get()) car->SetActive(false);
}

void Store::SendbackTheIncomingCar() {
  // The day clock is the board's switch for simulated time.
  DayManagement* day = DayManagement::Instance;
  if (!day || !day->IsTimeActivate) return;
  if (IncomingCarsStock.empty()) {
    _sendbackTimeElapsed = 0.0f;
    _sendbackTime = _sendbackTimeMax;
    return;
  }
  _sendbackTimeElapsed += GetScene().GetTime().DeltaTime() * TrafficController::CurrentSpeedUpFactor();
  if (_sendbackTime <= _sendbackTimeElapsed) {
    _sendbackTime = _sendbackTimeMax;
    SpawnPointController* scheduler = MySpawnPointController.Get();
    CarSpawner* spawner = scheduler ? scheduler->CarSpawner() : nullptr;
    // A blocked exit keeps the elapsed time past the interval: the head leaves on
    // the first frame the exit is clear.
    if (spawner && spawner->CheckCarSpawnDistance()) {
      const bool truck = IncomingCarsStock.front();
      engine::GameObject* origin = IncomingCarsSpawnPoints.front().Get();
      // The home trip is the arrival route backwards. Reversed as a copy: a head
      // that cannot leave yet keeps its route as it came.
      PathNodeList home(IncomingCarsPath.front().rbegin(), IncomingCarsPath.front().rend());
      // A vehicle whose home is gone has nowhere to go and leaves the queue unserved.
      const bool left = !origin || scheduler->SpawnNewCarFromStore(origin, std::move(home), truck) != nullptr;
      // Refused (spacing, or the colour cap): the head stays queued and tries
      // again at the next release.
      _sendbackTimeElapsed = 0.0f;
      if (left) {
        IncomingCarsSpawnPoints.erase(IncomingCarsSpawnPoints.begin());
        IncomingCarsPath.erase(IncomingCarsPath.begin());
        LeaveTheCar(truck);
        IncomingCarsStock.erase(IncomingCarsStock.begin());
      }
    }
  }
  // The tutorial's first customer waiting at the store moves it on to the truck.
  if (StoreTutorial* tutorial = RunningTutorial();
      tutorial && tutorial->CurrentStep() == StoreTutorial::Step::DRAW_STORE_TO_HOUSE) {
    tutorial->SetStep(StoreTutorial::Step::WAIT_STOCK_TRUCK);
    day->IsTimeActivate = true;
  }
}

}  // namespace town
