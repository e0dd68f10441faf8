#pragma once
// One stage of a level: the buildings it brings onto the board, one every 0.2 s,
// and the conditions (time played, cars counted) it waits for before the next stage
// begins. Its timer runs only while every house of the stage two before it has a
// route, so the player connects older houses before new ones come. Stages live on
// the board's root next to the stage manager, which switches between them.
//
// An arriving building keeps its authored cell when that cell and its entrance are
// free; otherwise it searches a few cells along the diagonal (see
// CheckSpawnerPositionAvailability). A building that finds no place stays hidden.
#include <string>
#include <vector>

#include "camera/camera_state_scriptable.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace town {

class GridBase;
class GridManager;
class LevelStateManager;
class SpawnerBuilding;
class SpawnerPlacement;
class StageTutorial;

class LevelStateBase : public engine::Component {
 public:
  // Seconds between two arriving buildings.
  static constexpr float kCreationTime = 0.2f;
  // Steps of the placement search.
  static constexpr int kSpawnerPositionAvailabilityTryCountMax = 10;
  // A stage whose time condition is longer than this starts the tutorial's upgrade prompt.
  static constexpr float kTutorialUpgradePromptTime = 15.0f;
  // What SpawnNextHouse writes to the elapsed time: past any authored time condition.
  static constexpr float kSkippedTime = 1000.0f;

  // ---- found when the stage starts ----
  engine::Ref<town::LevelStateManager> LevelStateManager;
  engine::Ref<town::GridManager> GridManager;

  // ---- authored ----
  std::string StateName;
  float TotalTimeElapdes = 0.0f;
  bool UseTimeCondition = false;
  float TimeCheckValue = 0.0f;
  bool UseTotalCarCountCondition = false;
  int TotalCarCountCheckValue = 0;
  bool UseGreenCarCondition = false;
  int GreenCarCountCheckValue = 0;
  bool UseRedCarCountCondition = false;
  int RedCarCountCheckValue = 0;
  std::vector<engine::Ref<engine::GameObject>> StateObjectList;
  CameraStateScriptable CameraStateData;

  // ---- the stage's life ----
  virtual void OnEnter();
  virtual void Execute();
  virtual void OnExit();
  virtual bool CheckNextStateConditions();
  virtual void CreateStateObjects();

  // Every active building of the stage two before the current one that keeps routes
  // (houses and the main street) has at least one. Also holds this stage's timer at
  // 0 while false, and shows the house counter's pause marker.
  bool AllCarConnecteInState();
  // The arrival of the building at _stateObjectIndex, then the next ones, each after
  // kCreationTime.
  engine::Routine CreateStateObjectAtCurrentIndex();
  // An entrance on a road links that road to its neighbour on the side facing the
  // building (`side`), as placement does; true then. Otherwise the entrance becomes
  // an open half-way cell (SetHalfway) and the result is false.
  bool AutoSnap(GridBase& gridBase, PointType side, int stateObjectIndex);
  // The placement search for the building at _stateObjectIndex; the cell found goes
  // to _spawnerFinalPivotPosition.
  bool CheckSpawnerPositionAvailability();
  void SetSpawnerGridAsOccupied(const engine::Vec2& pivotPosition, const engine::Vec2& occupiedArea,
                                GridOccuiedTypes occupiedType);
  // The entrance of the building at that index becomes an open half-way cell with
  // its driveway stub.
  void SetHalfway(int stateObjectIndex);
  // Pushes the stage's camera record: zoom distances to the camera, pan bounds to the rig.
  void SetCameraZoomOutPosition();
  void SetCameraMoveBoundries();

  // The search for a building with this placement, without touching the stage's
  // state: the pivot found, or false.
  bool FindSpawnerPosition(const SpawnerPlacement& placement, engine::Vec2& found) const;

 protected:
  void Start() override;

 private:
  // The manager and grid, looked up again when a stage runs before it started.
  town::LevelStateManager* Manager();
  town::GridManager* Grid();
  bool IsFirstState();
  // The building arrives at its found cell: shown, moved there, its cells and
  // entrance set.
  void ArriveAt(engine::GameObject& building, const engine::Vec2& pivot);
  // The tutorial component, when the level is the tutorial; null otherwise.
  StageTutorial* Tutorial() const;

  int _stateObjectIndex = 0;
  float _creationTime = kCreationTime;
  bool _areObjectsCreated = false;
  int _spawnerPositionAvailabilityTryCountMax = kSpawnerPositionAvailabilityTryCountMax;
  engine::Vec2 _spawnerFinalPivotPosition{0.0f};
};

}  // namespace town
