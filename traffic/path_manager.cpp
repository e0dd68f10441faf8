#include "traffic/path_manager.h"

#include <algorithm>

#include "board/grid_base.h"
#include "board/house.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "traffic/car_controller_new.h"
#include "traffic/path_node.h"
#include "traffic/pooling_manager.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/trip_tutorial_gate.h"

namespace town {
namespace {

bool SameCells(const PathNodeList& a, const PathNodeList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool IsStoreRequestIcon(House::IconTypes icon) {
  return icon == House::IconTypes::NO_GROCERY || icon == House::IconTypes::NO_CLOTHES ||
         icon == House::IconTypes::NO_ELECTRONIC;
}

bool IsSide(PointType point) {
  return point == PointType::bottom || point == PointType::right || point == PointType::top || point == PointType::left;
}

}  // namespace

void PathManager::Start() {
  _spawnPointController = GetComponent<SpawnPointController>();
  _house = GetComponent<House>();
  if (_house && !indicatorPath_.empty()) _targetIndicator = FindCellPart(GetTransform(), indicatorPath_);
  tutorial_.Find(GetScene());
}

void PathManager::Update() { NoRoadWarningStep(GetScene().GetTime().DeltaTime()); }

// ---- stored routes ----

PathManager::Destination* PathManager::Find(const engine::GameObject* target) {
  if (!target) return nullptr;
  for (Destination& destination : AllPathsFromHere)
    if (destination.Target.Get() == target) return &destination;
  return nullptr;
}

const PathManager::Destination* PathManager::Find(const engine::GameObject* target) const {
  return const_cast<PathManager*>(this)->Find(target);
}

void PathManager::AddPathTo(engine::GameObject* target, const PathNodeList& path) {
  if (!target) return;
  Destination* destination = Find(target);
  if (!destination) {
    AllPathsFromHere.push_back({target, {{CreateAddingPathList(path)}}});
    return;
  }
  if (!IsPathAlreadyAdded(destination->Paths, path)) destination->Paths.push_back({CreateAddingPathList(path)});
}

bool PathManager::IsPathAlreadyAdded(const std::vector<PathCostDistance>& pathCostDistanceList,
                                     const PathNodeList& pathToCheck) {
  // Only the first stored route of the same length is compared: two different
  // routes of one length to one store are kept side by side.
  for (const PathCostDistance& stored : pathCostDistanceList)
    if (stored.Path.size() == pathToCheck.size()) return SameCells(stored.Path, pathToCheck);
  return false;
}

bool PathManager::HasRoute(const engine::GameObject* target) const { return Find(target) != nullptr; }

int32_t PathManager::RouteScore(const PathNodeList& path) {
  int32_t score = 0;
  for (const engine::Ref<PathNode>& node : path)
    if (const PathNode* n = node.Get()) score += n->HCost;
  return score;
}

const PathNodeList* PathManager::GetPathTo(const engine::GameObject* target) const {
  const Destination* destination = Find(target);
  if (!destination || destination->Paths.empty()) return nullptr;
  // The scores are whatever the latest searches left on the nodes, so the choice
  // follows the board as it was last searched, not as it was when a route was found.
  const PathNodeList* chosen = &destination->Paths.front().Path;
  int32_t chosenScore = RouteScore(*chosen);
  for (size_t i = 1; i < destination->Paths.size(); ++i) {
    const int32_t score = RouteScore(destination->Paths[i].Path);
    if (score < chosenScore) {
      chosen = &destination->Paths[i].Path;
      chosenScore = score;
    }
  }
  return chosen;
}

// ---- store choice ----

PathManager::CandidateType PathManager::CandidateTypeOf(const std::string& name) {
  if (name.find("GRO") != std::string::npos) return CandidateType::GROCERY;
  if (name.find("ELE") != std::string::npos) return CandidateType::ELECTRONIC;
  if (name.find("CLO") != std::string::npos) return CandidateType::CLOTHES;
  return CandidateType::NONE;
}

std::optional<std::string> PathManager::FindTheLowestCostStore(const std::vector<std::string>& candidateTargetNames) {
  if (candidateTargetNames.empty()) return std::nullopt;
  const SpawnPointController* origin = _spawnPointController.Get();
  if (origin && origin->SpawnerType == GridOccuiedTypes::MAIN_STREET) {
    // The trucks take the stores of a kind in turn, whatever the routes cost.
    const CandidateType kind = CandidateTypeOf(candidateTargetNames.front());
    int& position = kind == CandidateType::GROCERY      ? _candidateIndex
                    : kind == CandidateType::ELECTRONIC ? _candidateElectronicIndex
                                                        : _candidateClothesIndex;
    if (kind != CandidateType::NONE) ++position;
    if (position >= 0 && position < static_cast<int>(candidateTargetNames.size()))
      return candidateTargetNames[static_cast<size_t>(position)];
    if (kind != CandidateType::NONE) position = 0;
    return candidateTargetNames.front();
  }
  if (!origin) return std::nullopt;
  std::vector<std::pair<const std::string*, int32_t>> scored;
  for (const std::string& name : candidateTargetNames) {
    const auto target = origin->Targets.find(name);
    if (target == origin->Targets.end()) continue;
    if (const PathNodeList* route = GetPathTo(target->second.Transform.Get()))
      scored.emplace_back(&name, RouteScore(*route));
  }
  // A minimum of 0 counts as not set yet, so a route scoring 0 is beaten by any other.
  int32_t minimum = 0;
  for (const auto& [name, score] : scored)
    if (minimum == 0 || score < minimum) minimum = score;
  for (const auto& [name, score] : scored)
    if (score == minimum) return *name;
  return std::nullopt;
}

// ---- road changes ----

void PathManager::DeletePathThatContainsGrid(const GridBase& gridBase) {
  const int32_t x = static_cast<int32_t>(gridBase.GridRowColumn.y);
  const int32_t y = static_cast<int32_t>(gridBase.GridRowColumn.x);
  auto throughCell = [x, y](const PathCostDistance& route) {
    return std::any_of(route.Path.begin(), route.Path.end(), [x, y](const engine::Ref<PathNode>& node) {
      const PathNode* n = node.Get();
      return n && n->X == x && n->Y == y;
    });
  };
  for (Destination& destination : AllPathsFromHere) std::erase_if(destination.Paths, throughCell);
  std::erase_if(AllPathsFromHere, [](const Destination& destination) { return destination.Paths.empty(); });
}

void PathManager::ChangePathForTheReturningCars(const PathNodeList& path, const engine::GameObject* targetSpawner) {
  ReturningPath.assign(path.rbegin(), path.rend());
  const PoolingManager* pools = PoolingManager::Instance;
  if (!pools || !targetSpawner) return;
  for (const char* key : {PoolingManager::kCarKey, PoolingManager::kTruckKey})
    for (engine::GameObject* vehicle : pools->HandedOut(key))
      if (CarControllerNew* car = vehicle->GetComponent<CarControllerNew>())
        if (car->TargetSpawner.Get() == targetSpawner) car->ChangePath(ReturningPath);
}

bool PathManager::FindPathForDeletedRoad(CarControllerNew& carController) {
  Pathfinding* search = Pathfinding::Instance;
  if (!search || carController.MyPath.empty()) return false;
  const PathNode* end = carController.MyPath.back().Get();
  GridBase* startCell = carController.CurrentGridBase.Get();
  if (startCell && IsSide(startCell->EnterPoint)) {
    if (startCell->OccupiedType == GridOccuiedTypes::HALF_WAY_ROAD) startCell = carController.BeforeGridBase.Get();
  } else {
    startCell = carController._selectedGridBase.Get();
  }
  const PathNode* start = startCell ? startCell->GetPathNode() : nullptr;
  if (!start || !end) return false;
  const PathNodeList* found = search->FindPath(start->X, start->Y, end->X, end->Y);
  if (!found) return false;
  carController.MyPath = *found;
  carController.HasDeletedRoadPath = true;
  return true;
}

// ---- the warning ----

void PathManager::SetIndicator(bool enable) {
  if (engine::GameObject* indicator = _targetIndicator.Get()) indicator->SetActive(enable);
}

void PathManager::TutorialFirstRouteHook() {
  if (AllPathsFromHere.empty()) return;
  TripTutorialGate* tutorial = tutorial_.Get();
  if (!tutorial || !tutorial->AtDrawStoreToHouseStep()) return;
  tutorial->FirstRouteFound();
  if (DayManagement* day = DayManagement::Instance) day->IsTimeActivate = true;
}

void PathManager::NoRoadWarningStep(float frameTime) {
  TutorialFirstRouteHook();
  House* house = _house.Get();
  if (AllPathsFromHere.empty() && TrafficController::IsPlayStatePlay()) {
    _noRoadTimeLeft += frameTime * TrafficController::CurrentSpeedUpFactor();
    if (_noRoadTimeLeft > static_cast<float>(NoRoadTimeElapsed)) {
      _noRoadTimeLeft = 0.0f;
      if (house) {
        if (HappinesController* happiness = HappinesController::Instance)
          happiness->Decrease(kNoRoadHappinessPenalty, house->GetTransform(), true);
        house->BlinkIcon();
      }
    }
  }
  if (!house) return;
  if (AllPathsFromHere.empty()) {
    house->IconType = House::IconTypes::NO_ROAD;
    house->SetIcon(House::IconTypes::NO_ROAD);
    SetIndicator(true);
  } else if (!IsStoreRequestIcon(house->IconType)) {
    // The icon reads NONE first: asked to hide while it reads NO_ROAD the house would
    // show the road request again.
    house->IconType = House::IconTypes::NONE;
    house->SetIcon(House::IconTypes::NONE);
    SetIndicator(false);
  }
}

}  // namespace town
