/*
 * Sends vehicles out of a building and hands each one over ready to drive. SpawnCar carries the
 * work: it checks spacing and the colour cap, takes a pooled object or a clone, gives it route,
 * colour, speed, model and exit curve, and settles a customer's sale last. The list cars ties this
 * together, since SpawnCar appends to it, RemoveCar takes from it and both checks read it. The
 * colour caps apply only once Start has filled their table.
 */
#include "traffic/car_spawner.h"

#include <algorithm>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/main_street.h"
#include "board/spawner_placement.h"
#include "board/store.h"
#include "board/store_links.h"
#include "core/global_variables.h"
#include "core/level_state_manager.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "economy/trip_tally.h"
#include "engine/scene.h"
#include "engine/spline_follower.h"
#include "services/remote_config_manager.h"
#include "traffic/car_controller_new.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/pooling_manager.h"
#include "traffic/scene_random.h"

namespace town {
namespace {

// A truck sent while the tutorial waits for the first restock drives this much faster.
constexpr float kTutorialTruckSpeedFactor = 5.0f;

bool TutorialWaitsForTruck(engine::Scene& scene) {
  const StoreTutorial* tutorial = scene.FindFirst<StoreTutorial>(true);
  return tutorial && tutorial->CurrentStep() == StoreTutorial::Step::WAIT_STOCK_TRUCK;
}

// A pooled vehicle keeps the room of its route lists from trip to trip. The first
// time, they get room for a long route of this board (from one corner to the opposite
// one along the rows and columns), so later trips copy their routes without allocating.
void ReadyRouteRoom(CarControllerNew& car, size_t routeLength) {
  const GridManager* grid = GridManager::Instance;
  const size_t longRoute = grid ? static_cast<size_t>(std::max(0, grid->GridColumnCount + grid->GridRowCount)) : 0;
  // On a board of 20 columns and 30 rows, a route of 12 nodes on a fresh vehicle reserves 50.
  // Without a grid the room is just the route's own length.
  const size_t room = std::max(routeLength, longRoute);
  if (car.MyPath.capacity() < routeLength) car.MyPath.reserve(room);
  if (car.myNewPath.capacity() < routeLength) car.myNewPath.reserve(room);
}

}  // namespace

void CarSpawner::SetSplinePath(std::string splinePath) { splinePath_ = std::move(splinePath); }

void CarSpawner::Awake() { ResolveSpline(); }

void CarSpawner::ResolveSpline() {
  // An authored curve wins over the path. Once a curve is found, further calls return here, so
  // SpawnCar can call this for each vehicle.
  if (spline || splinePath_.empty()) return;
  if (engine::GameObject* holder = FindCellPart(GetTransform(), splinePath_).Get())
    spline = holder->GetComponentInChildren<engine::Spline>(true);
}

void CarSpawner::Start() {
  _levelStateManager = LevelStateManager::Instance;
  _spawnPointController = Owner().GetComponentInParent<SpawnerPlacement>(true);
  _carSpawnDistance =
      static_cast<float>(SceneRandom::Of(GetScene()).Range(_carSpawnDistanceMin, _carSpawnDistanceMax));
  _carMaxCountsAccordingToColor.clear();
  const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
  // Without tuning values the table stays empty, and SpawnCar then applies no colour cap.
  if (!tuning) return;
  const bool mainStreet = IsMainStreet();
  // On the main street only the presence of the entry matters: SpawnCar works out that limit from
  // the number of stores at the time of sending.
  _carMaxCountsAccordingToColor[SpawnerColors::BLUE] = mainStreet ? tuning->CargoCount : tuning->CarCountGrocery;
  _carMaxCountsAccordingToColor[SpawnerColors::ORANGE] = mainStreet ? tuning->CargoCount : tuning->CarCountClothes;
  _carMaxCountsAccordingToColor[SpawnerColors::BROWN] = mainStreet ? tuning->CargoCount : tuning->CarCountElectronic;
}

bool CarSpawner::IsMainStreet() const { return Owner().GetComponentInParent<MainStreet>(true) != nullptr; }

void CarSpawner::ReadExitPoint() {
  const engine::Transform* exit = GetTransform().Child(1);
  _spawnerPointPosition = exit ? exit->Position() : GetTransform().Position();
}

bool CarSpawner::CheckCarSpawnDistance() {
  ReadExitPoint();
  if (!cars.empty() && !cars.back()) cars.clear();
  if (cars.empty()) return true;
  const engine::Vec3 last = cars.back()->GetTransform().Position();
  // Straight-line distance from the newest vehicle to the exit point, not distance along the
  // curve. With a spacing of 20, a vehicle 19.9 away still blocks the exit and one at 20 frees it.
  return glm::length(last - _spawnerPointPosition) >= _carSpawnDistance;
}

int CarSpawner::GetCarCount(SpawnerColors searchingColor) const {
  return static_cast<int>(std::count_if(cars.begin(), cars.end(), [searchingColor](const auto& car) {
    return car && car->CarCollor == searchingColor;
  }));
}

void CarSpawner::RemoveCar(const CarControllerNew& car) {
  // The remaining vehicles keep their order, which CheckCarSpawnDistance needs because it takes
  // the last entry as the newest. A vehicle not in the list changes nothing.
  std::erase_if(cars, [&car](const engine::Ref<CarControllerNew>& out) { return out.Get() == &car; });
}

engine::GameObject* CarSpawner::TakeVehicleObject(bool truck) {
  const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
  PoolingManager* pools = PoolingManager::Instance;
  const char* key = truck ? PoolingManager::kTruckKey : PoolingManager::kCarKey;
  // With pooling on, the pool's answer is final: a null from it makes SpawnCar give up, with no
  // fallback to a clone.
  if (tuning && tuning->PoolingActive == 1) return pools ? pools->GetObjectFromPool(key) : nullptr;
  // Building templates need not name the vehicle: without one of its own the spawner
  // clones the template the pool of that kind is made from.
  const engine::ObjectTemplate* model = carModel.get();
  if (!model && pools)
    for (const PoolingManager::PoolObject& pool : pools->PoolLists())
      if (pool.key == key) {
        model = &pool.objectTemplate;
        break;
      }
  if (!model) return nullptr;
  engine::GameObject* parent = tempTransform.Get();
  return &GetScene().Instantiate(*model, GetTransform().Position(), GetTransform().Rotation(),
                                 parent ? &parent->GetTransform() : nullptr);
}

CarControllerNew* CarSpawner::SpawnCar(const PathNodeList& path, engine::GameObject* sourceSpawner,
                                       engine::GameObject* targetSpawner, SpawnerColors spawnerColor, bool fromStore,
                                       bool IsStockCar) {
  // The refusals come before a vehicle is taken, so a refused call leaves no object to give back.
  if (!CheckCarSpawnDistance()) return nullptr;

  const bool mainStreet = IsMainStreet();
  if (const auto cap = _carMaxCountsAccordingToColor.find(spawnerColor); cap != _carMaxCountsAccordingToColor.end()) {
    const int out = GetCarCount(spawnerColor);
    const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
    if (mainStreet) {
      const PathCalculationController* routes = PathCalculationController::Instance;
      const int stores = routes ? static_cast<int>(routes->AllStoresInScene.size()) : 0;
      // The cap grows with the town: 3 stores and a CargoCount of 2 allow 6 vehicles of a colour,
      // and the seventh is refused. With no stores or no tuning the limit is 0 and each request is
      // refused.
      if (out >= stores * (tuning ? tuning->CargoCount : 0)) return nullptr;
    } else if (out >= cap->second) {
      return nullptr;
    }
  }

  // Whatever the main street sends is a truck, even when IsStockCar is false. The flag is stored
  // on the vehicle below and keeps it out of SettleSale.
  const bool truck = IsStockCar || mainStreet;
  ResolveSpline();
  engine::GameObject* vehicle = TakeVehicleObject(truck);
  if (!vehicle) return nullptr;
  vehicle->GetTransform().SetPose(GetTransform().Position(), GetTransform().Rotation());
  vehicle->SetActive(true);
  CarControllerNew* car = vehicle->GetComponent<CarControllerNew>();
  if (!car) {
    // A template without a controller cannot drive: it never counts as sent.
    GetScene().Destroy(*vehicle);
    return nullptr;
  }
  cars.emplace_back(car);
  // The first argument is true for a vehicle setting out; CarMovementControl passes false when one
  // turns red or recovers.
  if (TrafficController* play = TrafficController::instance) play->SetTrafficInfo(true, true);

  ReadyRouteRoom(*car, path.size());
  car->MyPath = path;
  car->IsStockCar = truck;
  car->SourceSpawnerTransform = sourceSpawner;
  car->TargetSpawner = targetSpawner;
  const LevelStateManager* stages = _levelStateManager.Get();
  // CarMovementControl paints the vehicle with this again when a red spell ends.
  car->defaultMat = stages ? stages->ColorMaterial(spawnerColor) : SpawnerColorValue(spawnerColor);
  car->CarCollor = spawnerColor;
  car->SetEnabled(true);
  engine::SplineFollower* follower = car->follower.Get();
  if (follower) follower->SetEnabled(true);

  const TrafficController* play = TrafficController::instance;
  // Setting the speed afresh keeps the tutorial factor from piling up on a reused vehicle: 10
  // becomes 50 for one trip, and the next starts from 10 again. It must be final before SetSpeed
  // below.
  car->carSpeed = play ? play->CarSpeed : car->carSpeed;
  if (truck && TutorialWaitsForTruck(GetScene())) car->carSpeed *= kTutorialTruckSpeedFactor;

  car->spawnPoint = this;
  car->SetFirstColor();
  engine::GameObject* shown = isForward ? car->rightCar.Get() : car->leftCar.Get();
  engine::GameObject* hidden = isForward ? car->leftCar.Get() : car->rightCar.Get();
  if (hidden) hidden->SetActive(false);
  if (shown) shown->SetActive(true);
  // TurnAroundStep turns this model and ShowEmoji floats the emoji above it, so it must be the
  // visible one.
  car->carModel = shown;

  if (follower) {
    if (engine::Spline* exit = spline.Get()) exit->Rebuild();
    follower->SetDirection(isForward ? engine::SplineFollower::Direction::Forward
                                     : engine::SplineFollower::Direction::Backward);
    // A backward vehicle enters at the curve's far end, 1, and runs towards 0.
    follower->SetSpline(spline, isForward ? 0.0f : 1.0f);
    follower->SetSpeed(car->carSpeed);
  }
  car->direction = isForward ? CarControllerNew::Direction::forward : CarControllerNew::Direction::backward;
  // CarMovementControl compares against this position, so one left from an earlier trip would
  // count as movement.
  car->lastCarPosition = vehicle->GetTransform().Position();

  if (fromStore && !car->IsStockCar) SettleSale(*car, sourceSpawner);
  return car;
}

void CarSpawner::SettleSale(CarControllerNew& car, engine::GameObject* sourceSpawner) {
  Store* store = sourceSpawner ? sourceSpawner->GetComponentInParent<Store>(true) : nullptr;
  if (!store) return;
  HappinesController* happiness = HappinesController::Instance;
  TripTally& tally = GetScene().System<TripTally>();
  // With one item left, the first customer is served and the next finds 0: that one still drives,
  // but brings no money and costs a point of happiness.
  if (store->StockCount <= 0) {
    tally.CountFailed();
    car.NoStock(*store);
    if (happiness) happiness->Decrease(1.0f, car.GetTransform(), false);
    return;
  }
  tally.CountServed();
  store->DecreaseStock();
  car.EarnMoney(*store);
  if (happiness) happiness->Increase(1.0f, car.GetTransform());
}

}  // namespace town
