// The route side of a trip origin: the stores it knows, the candidates of each kind
// and the route check behind every departure.
#include "board/store.h"
#include "engine/scene.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_manager.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/target_pair.h"

namespace town {
namespace {

const std::vector<std::string> kNoCandidates;

// Placement names a building on its placement record; a target pair may carry a
// name of its own, which wins.
std::string TargetNameOf(const Store& store) {
  const TargetPair* pair = store.GetComponent<TargetPair>();
  if (pair && !pair->TargetName.empty()) return pair->TargetName;
  const SpawnerPlacement* placement = store.Placement();
  return placement ? placement->TargetName : std::string();
}

engine::GameObject* TargetPointOf(const Store& store) {
  const SpawnPointController* controller = store.GetComponent<SpawnPointController>();
  return controller ? controller->OwnTargetPoint() : &store.Owner();
}

}  // namespace

void SpawnPointController::CreateDictionary() {
  if (!SchedulesTrips()) return;
  _recalculate = true;
  if (const PathCalculationController* routes = PathCalculationController::Instance)
    for (const engine::Ref<Store>& ref : routes->AllStoresInScene) {
      // A store that is gone or has no name yet is skipped; the next refresh retries it.
      const Store* store = ref.Get();
      if (!store || store->DestroyPending()) continue;
      const std::string name = TargetNameOf(*store);
      if (name.empty() || Targets.count(name)) continue;
      _targetKeys.push_back(name);
      Targets[name] = {name, TargetPointOf(*store), store->GetComponent<SpawnPointController>()};
    }
  std::vector<std::string> grocery, electronic, clothes;
  for (const std::string& key : _targetKeys) {
    if (key.front() == 'G') grocery.push_back(key);
    if (key.front() == 'E') electronic.push_back(key);
    if (key.front() == 'C') clothes.push_back(key);
  }
  _groceryStores = FindAvailableStores(grocery);
  _electronicStores = FindAvailableStores(electronic);
  _clothesStores = FindAvailableStores(clothes);
  _recalculate = false;
  _newPathActionInvoked = false;
}

std::vector<std::string> SpawnPointController::FindAvailableStores(const std::vector<std::string>& rawList) {
  std::vector<std::string> available;
  for (const std::string& name : rawList)
    if (CheckTargetHasRoute(Targets[name])) available.push_back(name);
  return available;
}

bool SpawnPointController::TargetAlive(const std::string& name) const {
  const auto target = Targets.find(name);
  return target != Targets.end() && target->second.Transform;
}

bool SpawnPointController::CheckTargetHasRoute(const TargetData& target) {
  CurrentPath.reset();
  // A store that no longer exists is never a candidate and never gets a car.
  engine::GameObject* point = target.Transform.Get();
  if (!point) return false;
  PathManager* routes = GetPathManager();
  CurrentPath = TransferPathToTheCurrentPath(routes ? routes->GetPathTo(point) : nullptr);
  if (!_recalculate) {
    if (CurrentPath) return !CurrentPath->empty();
  } else if (!_newPathActionInvoked) {
    // Without a board event nothing changed since the last search: every known store
    // stays a candidate and the check at departure finds out whether a route exists.
    return true;
  }
  CurrentPath = TransferPathToTheCurrentPath(GetNewPath(point, target.SpawnPointController.Get()));
  if (!CurrentPath || CurrentPath->empty()) return false;
  if (routes) routes->AddPathTo(point, *CurrentPath);
  return true;
}

const PathNodeList* SpawnPointController::GetNewPath(const engine::GameObject* /*target*/,
                                                     const SpawnPointController* targetSpawnPoint) {
  Pathfinding* search = Pathfinding::Instance;
  if (!search || !targetSpawnPoint) return nullptr;
  const int32_t startX = static_cast<int32_t>(PositionOnTheGrid.y) + static_cast<int32_t>(HalfwayOffset.y);
  const int32_t startY = static_cast<int32_t>(PositionOnTheGrid.x) + static_cast<int32_t>(HalfwayOffset.x);
  const int32_t endX = static_cast<int32_t>(targetSpawnPoint->HalfWayPositionOnTheGrid.y);
  const int32_t endY = static_cast<int32_t>(targetSpawnPoint->HalfWayPositionOnTheGrid.x);
  return search->FindPath(startX, startY, endX, endY);
}

std::optional<PathNodeList> SpawnPointController::TransferPathToTheCurrentPath(const PathNodeList* pathNodes) {
  if (!pathNodes) return std::nullopt;
  return *pathNodes;
}

const std::vector<std::string>& SpawnPointController::CandidatesFor(const std::string& patternTarget) const {
  if (patternTarget == "G") return _groceryStores;
  if (patternTarget == "E") return _electronicStores;
  if (patternTarget == "C") return _clothesStores;
  return kNoCandidates;
}

std::string SpawnPointController::GetTargetName(const std::string& patternTarget) {
  const std::vector<std::string>& candidates = CandidatesFor(patternTarget);
  PathManager* routes = GetPathManager();
  if (candidates.empty() || !routes) return {};
  return routes->FindTheLowestCostStore(candidates).value_or(std::string());
}

bool SpawnPointController::NextTargetHasRoute(const std::string& patternTarget) const {
  const PathManager* routes = GetPathManager();
  if (!routes) return false;
  for (const std::string& name : CandidatesFor(patternTarget)) {
    const auto target = Targets.find(name);
    if (target != Targets.end() && routes->HasRoute(target->second.Transform.Get())) return true;
  }
  return false;
}

}  // namespace town
