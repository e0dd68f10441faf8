#pragma once
// The spawn controller of a building. On a house or the main street it is the trip
// scheduler: it walks the building's trip pattern of store kinds ("G-..", "E-..",
// "C-..", with "end" markers), waits each entry's spawn period, picks a reachable
// store of that kind through the route store and sends a vehicle from the
// building's vehicle spawner; after the last entry it waits a random loop delay and
// resumes after the last end marker. It also keeps the origin's candidate tables:
// every store it has learned of, and per kind the stores that passed the route
// check at the last refresh. On a store it is only a destination record and the
// sender of the vehicles that leave the store again.
//
// Stores are held by weak handle: a store that has been destroyed is never a
// candidate and never gets a car.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/drawing_links.h"
#include "board/spawner_placement.h"
#include "core/board_enums.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "traffic/pathfinding.h"
#include "traffic/trip_tutorial_gate.h"

namespace town {

class CarControllerNew;
class CarSpawner;
class House;
class PathManager;
class TargetPair;

class SpawnPointController : public SpawnerPlacement, public EntranceBuilding {
 public:
  enum class SpawnStates : std::uint8_t { NONE = 0, WAITING_SPAWN_PERIOD = 1, WAITING_LOOP_DELAY = 2 };

  // What an origin knows of a store.
  struct TargetData {
    std::string Key;                                               // the store's target name
    engine::Ref<engine::GameObject> Transform;                     // the store's target point
    engine::Ref<town::SpawnPointController> SpawnPointController;  // the store's own controller
  };

  // Separator inside a pattern entry and the end marker entry.
  static constexpr char kPatternSeparator = '-';
  static constexpr const char* kPatternEnd = "end";
  // A departure that found no store is retried at once: the elapsed time jumps past any period.
  static constexpr float kRetryElapsed = 1000.0f;
  // The tutorial's first-store step pushes the elapsed time this far every frame.
  static constexpr float kTutorialElapsedPush = 10000.0f;

  // Houses show themselves when they start unless told otherwise.
  SpawnPointController();

  // ---- authored ----
  GridOccuiedTypes SpawnerType = GridOccuiedTypes::NONE;  // HOUSE, MAIN_STREET or OFFICE (a store)
  std::vector<std::string> TargetPattern;
  float LoopDelayTimeMin = 5.0f;
  float LoopDelayTimeMax = 10.0f;
  bool ChangePathForExistanceCars = true;

  // ---- candidates (the route side) ----
  std::map<std::string, TargetData> Targets;
  std::vector<std::string> _targetKeys;
  std::vector<std::string> _groceryStores;
  std::vector<std::string> _electronicStores;
  std::vector<std::string> _clothesStores;
  std::optional<PathNodeList> CurrentPath;
  bool _recalculate = true;
  bool _newPathActionInvoked = true;

  // ---- scheduling ----
  int _currentTargetPatternIndex = 0;
  int _realPatternIndex = 0;
  char _paternTargetSeperator = kPatternSeparator;
  std::string _patternEndSeperator = kPatternEnd;
  std::string _paternString;
  int _paternSeperatorIndex = -1;
  std::string _patternTarget;
  std::string _targetName;
  SpawnStates SpawnState = SpawnStates::NONE;
  float _spawnPeriod = 0.0f;
  float _spawnPeriodMax = 20.0f;
  float _spawnPeriodElapsed = 0.0f;
  float SpawnPeriodMaxForStreet = 40.0f;
  float _loopDelayTime = 0.0f;
  float _loopDelayTimeElapsed = 0.0f;
  bool _firstCarCreated = false;
  // The cars sent so far to each store, each listed once.
  std::map<std::string, std::vector<engine::Ref<CarControllerNew>>> createdCars;

  engine::Ref<TargetPair> MyTargetPair;
  engine::Ref<town::House> House;

  // This building's vehicle spawner and route store (either may be missing).
  town::CarSpawner* CarSpawner() const;
  town::PathManager* GetPathManager() const;
  // The building's target point: its TargetPair's, else the building's root.
  engine::GameObject* OwnTargetPoint() const;
  bool SchedulesTrips() const {
    return SpawnerType == GridOccuiedTypes::HOUSE || SpawnerType == GridOccuiedTypes::MAIN_STREET;
  }

  // ---- route side ----
  // The candidate refresh: learns of new stores and rebuilds the candidate lists.
  void CreateDictionary() override;
  // A board event: the next refresh searches afresh to every known store.
  void OnNewPathItemAction() override;
  // Whether a route to the store is available, searching one when needed; leaves
  // the route found in CurrentPath.
  bool CheckTargetHasRoute(const TargetData& target);
  // A fresh search from this origin's half-way cell to the store's; null for none.
  const PathNodeList* GetNewPath(const engine::GameObject* target, const SpawnPointController* targetSpawnPoint);
  static std::optional<PathNodeList> TransferPathToTheCurrentPath(const PathNodeList* pathNodes);
  std::vector<std::string> FindAvailableStores(const std::vector<std::string>& rawList);

  // ---- trips ----
  // Sends a vehicle toward `target` along CurrentPath; the car, or null when refused.
  CarControllerNew* SpawnNewCar(engine::GameObject* target, bool forTheNextTarget);
  // On a store's controller: a vehicle leaves the store for the building whose
  // target point is `target`.
  CarControllerNew* SpawnNewCarFromStore(engine::GameObject* target, PathNodeList targetPath, bool IsStockCar);
  void AddCarToCreatedCars(CarControllerNew* carController, const std::string& targetName);
  void ChangePathForExistingCars(const std::string& targetName, const std::optional<PathNodeList>& path);
  void CheckNextTarget();
  bool NextTargetHasRoute(const std::string& patternTarget) const;
  void GetPatternTarget();
  std::string GetTargetName(const std::string& patternTarget);
  void WaitingSpawnPeriod();
  void WaitingLoopDelay();
  bool CheckWaitingSpawnPeriodEnded() const { return _spawnPeriodElapsed >= _spawnPeriod; }
  void SetLoopDelayTime();
  void Spawn();
  // The candidate list of a pattern letter; an empty list for other letters.
  const std::vector<std::string>& CandidatesFor(const std::string& patternTarget) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SubscribeToBoardEvents();
  void UnsubscribeFromBoardEvents();
  // The period of the main street: its street period shared by the stores of the level.
  float StreetSpawnPeriod() const;
  float HouseSpawnPeriod(char kind);
  // The store's target point is still there.
  bool TargetAlive(const std::string& name) const;
  float FrameTime() const;

  struct Subscription {
    engine::Ref<engine::Component> source;
    engine::Event<>* event = nullptr;
    engine::ListenerId id;
  };
  std::vector<Subscription> subscriptions_;
  TripTutorialLink tutorial_;
};

}  // namespace town
