// Trip scheduling of houses and the main street: the pattern walk, the spawn periods
// and loop delays, and the departures themselves.
#include <algorithm>

#include "board/house.h"
#include "core/global_variables.h"
#include "economy/day_management.h"
#include "engine/scene.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_manager.h"
#include "traffic/spawn_point_controller.h"

namespace town {
namespace {

// Used when no tuning object exists (the tuning defaults of the spawn periods).
constexpr float kDefaultCarSpawnTime = 20.0f;

// Only an exact one-letter target has an icon. Any other text gives NONE, which CheckNextTarget
// treats as "leave the house's icons alone".
House::IconTypes MissingStoreIcon(const std::string& patternTarget) {
  if (patternTarget == "G") return House::IconTypes::NO_GROCERY;
  if (patternTarget == "E") return House::IconTypes::NO_ELECTRONIC;
  if (patternTarget == "C") return House::IconTypes::NO_CLOTHES;
  return House::IconTypes::NONE;
}

// The house period shrinks as the days go by, when the tuning asks for it.
float PeriodForDay(float base, int day) {
  // With a base of 20, days 1 and 2 give 20, days 3 to 5 give 15, days 6 to 9 about 13.3, and day
  // 10 onwards 10.
  if (day <= 2) return base;
  if (day <= 5) return base - 0.25f * base;
  if (day <= 9) return base - base / 3.0f;
  return base * 0.5f;
}

// The target may be a part below the building's root, so the controller is looked up through its
// parents. BLUE stands in when there is no target or no building above it.
SpawnerColors ColorOfBuildingAt(const engine::GameObject* target) {
  const SpawnPointController* building = target ? target->GetComponentInParent<SpawnPointController>(true) : nullptr;
  return building ? building->SpawnerColor : SpawnerColors::BLUE;
}

bool UsesDefaultCarColor() {
  const PathCalculationController* routes = PathCalculationController::Instance;
  return routes && routes->UsesDefaultCarColor();
}

// The house is being placed, moved or turned: its pop-up is up.
bool PlacementPanelOpen(const House* house) {
  // A pop-up already marked for destruction counts as closed even while it is still active, so it
  // does not hold up departures.
  const engine::GameObject* popup = house ? house->Popup.Get() : nullptr;
  return popup && popup->ActiveInHierarchy() && !popup->DestroyPending();
}

}  // namespace

void SpawnPointController::WaitingSpawnPeriod() {
  _spawnPeriodElapsed += FrameTime();
  // While the tutorial waits for the first store to be connected, every frame tries.
  if (const TripTutorialGate* tutorial = tutorial_.Get())
    if (tutorial->FirstStoreSet() && tutorial->AtDrawStoreToHouseStep()) {
      // Clearing the flag makes the test below pass in this same frame. SpawnNewCar sets it again,
      // so it has to be cleared every frame for as long as the tutorial step lasts.
      _firstCarCreated = false;
      _spawnPeriodElapsed += kTutorialElapsedPush;
    }
  if (!_firstCarCreated || CheckWaitingSpawnPeriodEnded()) Spawn();
}

void SpawnPointController::Spawn() {
  // Both early returns leave the pattern index and the elapsed time untouched, so the walk stays
  // on the same entry until a later call gets through.
  if (PlacementPanelOpen(House.Get())) return;
  if (Targets.empty() || TargetPattern.empty()) return;
  GetPatternTarget();
  _targetName = GetTargetName(_patternTarget);
  // The name tests come first because Targets[...] would insert an empty entry for a name it does
  // not hold.
  if (!_targetName.empty() && TargetAlive(_targetName) && CheckTargetHasRoute(Targets[_targetName])) {
    CarControllerNew* car = SpawnNewCar(Targets[_targetName].Transform.Get(), false);
    AddCarToCreatedCars(car, _targetName);
    // Cars already on their way to this store are moved to the route the new car takes.
    ChangePathForExistingCars(_targetName, CurrentPath);
  }
  if (CurrentPath)
    if (PathManager* routes = GetPathManager()) routes->ChangePathForTheReturningCars(*CurrentPath, OwnTargetPoint());
  // This runs even when no car left, so one unreachable store cannot stall the rest of the
  // pattern.
  CheckNextTarget();
}

void SpawnPointController::GetPatternTarget() {
  if (_currentTargetPatternIndex < 0 || _currentTargetPatternIndex >= static_cast<int>(TargetPattern.size())) return;
  _paternString = TargetPattern[static_cast<size_t>(_currentTargetPatternIndex)];
  // With the marker at index 1, both indices become 2. After the loop delay the walk restarts at
  // 2, and entries 0 and 1 are not played again. The target and period keep their earlier values
  // until the next call reads entry 2.
  if (_paternString == _patternEndSeperator) {
    // The entries before an end marker are played once: later loops resume here.
    ++_currentTargetPatternIndex;
    _realPatternIndex = _currentTargetPatternIndex;
    return;
  }
  // Without a separator the position is npos, and substr then takes the whole entry as the target.
  const size_t separator = _paternString.find(_paternTargetSeperator);
  _paternSeperatorIndex = separator == std::string::npos ? -1 : static_cast<int>(separator);
  _patternTarget = _paternString.substr(0, separator);
  if (SpawnerType == GridOccuiedTypes::MAIN_STREET) {
    _spawnPeriod = StreetSpawnPeriod();
    return;
  }
  // The kind is the entry's first letter. An empty entry passes a space, which HouseSpawnPeriod
  // handles like clothes.
  _spawnPeriod = HouseSpawnPeriod(_paternString.empty() ? ' ' : _paternString.front());
}

float SpawnPointController::StreetSpawnPeriod() const {
  const PathCalculationController* routes = PathCalculationController::Instance;
  const size_t stores = routes ? routes->AllStoresInScene.size() : 0;
  // More stores mean more frequent street trips: a maximum of 12 with 4 stores gives a period of
  // 3. The zero case is split off to avoid dividing by zero.
  return stores == 0 ? SpawnPeriodMaxForStreet : SpawnPeriodMaxForStreet / static_cast<float>(stores);
}

float SpawnPointController::HouseSpawnPeriod(char kind) {
  const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get();
  float base = kDefaultCarSpawnTime;
  if (tuning)
    base = kind == 'G'   ? tuning->CarSpawnTimeGrocery
           : kind == 'E' ? tuning->CarSpawnTimeElectronic
                         : tuning->CarSpawnTimeClothes;
  // The base is stored before the day's reduction. With a base of 20 on day 4, the caller gets 15
  // while _spawnPeriodMax stays 20, the value WaitingLoopDelay uses later.
  _spawnPeriodMax = base;
  if (!tuning || !tuning->IsMoreCarSpawnForTime) return base;
  const DayManagement* day = DayManagement::Instance;
  // Without a day manager, day 1 applies, which leaves the base unreduced.
  return PeriodForDay(base, day ? day->CurrentDay : 1);
}

void SpawnPointController::CheckNextTarget() {
  ++_currentTargetPatternIndex;
  // Past the last entry there is nothing to read, so the state changes and the index stays out of
  // range until WaitingLoopDelay resets it.
  if (_currentTargetPatternIndex >= static_cast<int>(TargetPattern.size())) {
    SpawnState = SpawnStates::WAITING_LOOP_DELAY;
    SetLoopDelayTime();
    _loopDelayTimeElapsed = 0.0f;
    return;
  }
  _spawnPeriodElapsed = 0.0f;
  // Reading the next entry now sets _spawnPeriod, so the wait that starts here already has the
  // length belonging to that entry.
  GetPatternTarget();
  town::House* house = House.Get();
  const House::IconTypes icon = MissingStoreIcon(_patternTarget);
  if (NextTargetHasRoute(_patternTarget)) {
    if (house && icon != House::IconTypes::NONE) house->ResetIcon(icon);
    return;
  }
  // The wait for a store without a route starts at kRetryElapsed instead of zero, and the house
  // shows which kind of store it lacks. The icon is reset once a route to that kind is found.
  _spawnPeriodElapsed = kRetryElapsed;
  if (house && icon != House::IconTypes::NONE) house->SetIcon(icon);
}

void SpawnPointController::WaitingLoopDelay() {
  _loopDelayTimeElapsed += FrameTime();
  if (_loopDelayTimeElapsed < _loopDelayTime) return;
  _spawnPeriodElapsed = 0.0f;
  _currentTargetPatternIndex = _realPatternIndex;
  // No entry is read until the next Spawn, so the first wait of a new loop takes its period from
  // here. For a house that is the unreduced base of the entry read last.
  _spawnPeriod = SpawnerType == GridOccuiedTypes::MAIN_STREET ? StreetSpawnPeriod() : _spawnPeriodMax;
  SpawnState = SpawnStates::WAITING_SPAWN_PERIOD;
}

// ---- departures ----

CarControllerNew* SpawnPointController::SpawnNewCar(engine::GameObject* target, bool /*forTheNextTarget*/) {
  // Counted before the spawner answers: a refused departure still ends the
  // every-frame attempts of the first one.
  _firstCarCreated = true;
  town::CarSpawner* spawner = CarSpawner();
  // CurrentPath must hold a route before it is dereferenced below. A null result is fine for the
  // caller, because AddCarToCreatedCars ignores it.
  if (!spawner || !target || !CurrentPath) return nullptr;
  const SpawnerColors color = UsesDefaultCarColor() ? SpawnerColors::GREEN : ColorOfBuildingAt(target);
  return spawner->SpawnCar(*CurrentPath, OwnTargetPoint(), target, color, false, false);
}

CarControllerNew* SpawnPointController::SpawnNewCarFromStore(engine::GameObject* target, PathNodeList targetPath,
                                                             bool IsStockCar) {
  town::CarSpawner* spawner = CarSpawner();
  if (!spawner || !target) return nullptr;
  // Here the target is the home, so the car takes the home building's colour, whereas SpawnNewCar
  // uses the store's.
  const SpawnerColors color = UsesDefaultCarColor() ? SpawnerColors::GREEN : ColorOfBuildingAt(target);
  // The way home is the newest route the home building keeps to this store, reversed.
  const SpawnPointController* home = target->GetComponentInParent<SpawnPointController>(true);
  const PathManager* homeRoutes = home ? home->GetPathManager() : nullptr;
  // When the home has no stored route to this store, the caller's targetPath is driven as it was
  // passed in.
  if (const PathNodeList* stored = homeRoutes ? homeRoutes->GetPathTo(OwnTargetPoint()) : nullptr)
    targetPath.assign(stored->rbegin(), stored->rend());
  return spawner->SpawnCar(targetPath, OwnTargetPoint(), target, color, true, IsStockCar);
}

void SpawnPointController::AddCarToCreatedCars(CarControllerNew* carController, const std::string& targetName) {
  if (!carController) return;
  std::vector<engine::Ref<CarControllerNew>>& cars = createdCars[targetName];
  // Handles of destroyed cars are dropped on each addition, which keeps the list from growing with
  // dead entries. The search below then prevents a car sent out again from being listed twice.
  std::erase_if(cars, [](const engine::Ref<CarControllerNew>& car) { return !car; });
  const engine::Ref<CarControllerNew> ref(carController);
  if (std::find(cars.begin(), cars.end(), ref) == cars.end()) cars.push_back(ref);
}

void SpawnPointController::ChangePathForExistingCars(const std::string& targetName,
                                                     const std::optional<PathNodeList>& path) {
  if (!ChangePathForExistanceCars || !path) return;
  // The lookup uses find so that asking about a store without cars does not create an empty list
  // for it.
  const auto cars = createdCars.find(targetName);
  const auto target = Targets.find(_targetName);
  if (cars == createdCars.end() || target == Targets.end()) return;
  const engine::GameObject* self = OwnTargetPoint();
  const engine::GameObject* store = target->second.Transform.Get();
  for (const engine::Ref<CarControllerNew>& ref : cars->second) {
    CarControllerNew* car = ref.Get();
    if (!car || car->HasDeletedRoadPath) continue;
    // A listed car may have been given another trip since it was added, so both its source and its
    // target must still match before its route is replaced.
    if (car->SourceSpawnerTransform.Get() == self && car->TargetSpawner.Get() == store) car->ChangePath(*path);
  }
}

}  // namespace town
