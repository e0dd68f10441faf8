#pragma once
// The route store of a trip origin (a house or the main street), on the same object
// as its spawn controller. It keeps one or more routes per destination, hands out
// the cheapest by the scores the path search left on the nodes, chooses which store
// of a kind to visit (the main street in rotation, a house by the lowest route
// score), drops routes through a deleted road cell, offers returning cars the
// newest route home, repairs the route of a car whose road was deleted, and while
// the origin has no route at all warns: the house's no-road icon, its off-screen
// marker and a happiness penalty every few seconds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "traffic/pathfinding.h"
#include "traffic/trip_tutorial_gate.h"

namespace town {

class CarControllerNew;
class GridBase;
class House;
class SpawnPointController;

// One stored route: the nodes from the origin's entrance cell to the destination's.
struct PathCostDistance {
  PathNodeList Path;
};

class PathManager : public engine::Component {
 public:
  enum class CandidateType : std::uint8_t { NONE = 0, GROCERY = 1, ELECTRONIC = 2, CLOTHES = 3 };

  // The routes to one destination, in the order they were added.
  struct Destination {
    engine::Ref<engine::GameObject> Target;  // the destination's target point
    std::vector<PathCostDistance> Paths;
  };

  // Seconds without any route between two no-road penalties.
  static constexpr int kNoRoadTimeElapsed = 5;
  // Happiness taken at each no-road penalty.
  static constexpr float kNoRoadHappinessPenalty = 2.0f;

  // Destinations in the order first reached; an entry goes with its last route.
  std::vector<Destination> AllPathsFromHere;
  PathNodeList ReturningPath;
  int _candidateIndex = -1;
  int _candidateElectronicIndex = -1;
  int _candidateClothesIndex = -1;
  float _noRoadTimeLeft = 0.0f;
  int NoRoadTimeElapsed = kNoRoadTimeElapsed;

  // ---- stored routes ----
  void AddPathTo(engine::GameObject* target, const PathNodeList& path);
  static PathNodeList CreateAddingPathList(const PathNodeList& path) { return path; }
  // The first stored route as long as `pathToCheck` visits the same cells in the same order.
  static bool IsPathAlreadyAdded(const std::vector<PathCostDistance>& pathCostDistanceList,
                                 const PathNodeList& pathToCheck);
  bool HasRoute(const engine::GameObject* target) const;
  bool HasAnyRoute() const { return !AllPathsFromHere.empty(); }
  // The stored route with the lowest summed HCost (the first of equals), or null.
  const PathNodeList* GetPathTo(const engine::GameObject* target) const;
  static int32_t RouteScore(const PathNodeList& path);

  // ---- store choice ----
  // The store to visit among the candidates (never empty), or nothing.
  std::optional<std::string> FindTheLowestCostStore(const std::vector<std::string>& candidateTargetNames);
  static CandidateType CandidateTypeOf(const std::string& name);

  // ---- road changes ----
  // Drops every stored route through the cell.
  void DeletePathThatContainsGrid(const GridBase& gridBase);
  // Offers the reverse of `path` to every car and truck out on the road heading for
  // `targetSpawner`; each takes it only if it fits its own route.
  void ChangePathForTheReturningCars(const PathNodeList& path, const engine::GameObject* targetSpawner);
  // A repaired route for a car whose road was deleted, from the cell it is on to the
  // end of its route. It needs no origin, so a car coming home from a store (whose
  // origin keeps no routes) is repaired the same way. True when one was found.
  static bool FindPathForDeletedRoad(CarControllerNew& carController);

  // ---- the warning ----
  // The house's off-screen marker, as a path below the building's root; authored.
  void SetIndicatorPath(std::string path) { indicatorPath_ = std::move(path); }
  void SetIndicator(bool enable);
  // One frame of the no-road warning (and the tutorial's first-route hook).
  void NoRoadWarningStep(float frameTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  Destination* Find(const engine::GameObject* target);
  const Destination* Find(const engine::GameObject* target) const;
  void TutorialFirstRouteHook();
  void UpdateHouseIcon();

  engine::Ref<SpawnPointController> _spawnPointController;
  engine::Ref<House> _house;
  engine::Ref<engine::GameObject> _targetIndicator;
  std::string indicatorPath_;
  TripTutorialLink tutorial_;
};

}  // namespace town
