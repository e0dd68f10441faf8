#pragma once
// The root of a level's board: it switches between the level's stages, names every
// building on the board, hides those that arrive later, and a second after the
// level starts restores the level's snapshot and fills the start-of-level panel.
// While the level is played it runs the current stage's step every frame.
//
// In the level-creation mode (preference "HomeCreate" = 1, never in the tutorial)
// the stages never end on their own: the key N moves to the next stage, round to the
// first after the last, and every building the player places joins the current
// stage's list.
//
// One per level; a newer manager overwrites Instance.
#include <functional>
#include <string>
#include <vector>

#include "board/placement_links.h"
#include "board/spawner_colors.h"
#include "core/board_enums.h"
#include "core/level_state_base.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Prefs;
}

namespace town {

class SpawnerPlacement;

class LevelStateManager : public engine::Component, public PlacementStages {
 public:
  using SpawnerColors = town::SpawnerColors;

  static constexpr const char* kHomeCreateKey = "HomeCreate";
  // Seconds from level start to the snapshot restore and the first stage step.
  static constexpr float kLoadingDelay = 1.0f;

  static inline LevelStateManager* Instance = nullptr;

  bool IsLevelCreateMode = false;
  std::vector<engine::Ref<LevelStateBase>> MyStates;
  std::string CurrentStateName;
  // One body colour per SpawnerColors member, in member order.
  std::vector<engine::Vec4> SpawnerColorMaterials = DefaultSpawnerColorMaterials();

  // The steps a second after level start that belong to other parts, set by the
  // scene: restore the level snapshot (with the level number), initialise the
  // settings screen. Without a restore step the day cycle takes the level's record
  // (a fresh start); without a settings step that step is skipped.
  std::function<void(int startLevel)> RestoreLevelSnapshot;
  std::function<void()> InitSettings;

  // The preference store, for "HomeCreate"; without one the mode is off.
  void SetPrefs(const engine::Prefs* prefs) { prefs_ = prefs; }

  // ---- stages ----
  LevelStateBase* CurrentState() const { return _currentState.Get(); }
  void SetCurrentState(LevelStateBase* newState) { ChangeState(newState); }
  // To the next stage; with isLoop after the last comes the first again, without it
  // the last stage ends (its exit runs) and stays current.
  void ChangeState(bool isLoop);
  // Exit of the current stage, entry of `newState` (a stage of another board counts
  // as the first one of this board).
  void ChangeState(LevelStateBase* newState);
  void ChangeStateIndex(int value) { _currentStateIndex = value; }
  int GetStateIndex() const { return _currentStateIndex; }
  // The index of a stage in MyStates, or -1.
  int IndexOf(const LevelStateBase* state) const;

  // Names every building below the board by its trip role: "House-<colour>-<h>" for
  // houses and the main street, "<KIND>Store-<s>" for stores; sets the game-wide
  // house and store counts to h and s.
  void GetChildBuildings();
  // The trip role a building's scheduler plays (its SpawnerType); a building without
  // a scheduler takes it from its own kind.
  static GridOccuiedTypes SpawnerTypeOf(const SpawnerPlacement& placement);
  // The colour's body colour from SpawnerColorMaterials.
  engine::Vec4 ColorMaterial(SpawnerColors color) const;
  static std::vector<engine::Vec4> DefaultSpawnerColorMaterials();

  engine::Routine LoadingLevel();
  engine::Routine WaitAndSetFirstState();

  // The level is the scripted tutorial, and whether it lets houses arrive now.
  static bool InTutorial();
  bool TutorialAllowsHouses() const;

  // ---- placement (the level-creation mode) ----
  engine::Transform* BuildingParent() override;
  void AddToCurrentStage(engine::GameObject& building) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HideLateArrivals();

  int _currentStateIndex = 0;
  engine::Ref<LevelStateBase> _currentState;
  const engine::Prefs* prefs_ = nullptr;
};

}  // namespace town
