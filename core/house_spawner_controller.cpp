#include "core/house_spawner_controller.h"

#include "core/level_state_base.h"
#include "core/level_state_manager.h"
#include "core/scene_singleton.h"
#include "core/stage_tutorial.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"

namespace town {

void HouseSpawnerController::Awake() { ClaimSceneInstance(Instance, *this); }

void HouseSpawnerController::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

std::string HouseSpawnerController::CounterText(int houseCount, int targetHouse) {
  return std::to_string(houseCount) + " / " + std::to_string(targetHouse);
}

void HouseSpawnerController::SpawnNextHouse() {
  if (const LevelStateManager* manager = LevelStateManager::Instance)
    if (LevelStateBase* state = manager->CurrentState()) state->TotalTimeElapdes = LevelStateBase::kSkippedTime;
}

void HouseSpawnerController::Update() {
  if (!TrafficController::IsPlayStatePlay()) return;
  const LevelStateManager* manager = LevelStateManager::Instance;
  if (!manager || !manager->TutorialAllowsHouses()) return;
  LevelStateBase* current = manager->CurrentState();
  if (current && _currentStateBase.Get() != current) {
    // A stage that begins is one more house.
    _beforeStateBase = _currentStateBase;
    _currentStateBase = current;
    ++CurrentHouseCount;
  }
  if (!current) return;  // a board without stages counts nothing
  const DayManagement* day = DayManagement::Instance;
  const int target = day ? day->TargetHouse : 0;
  const std::string text = CounterText(CurrentHouseCount, target);
  for (engine::Ref<engine::Label>* label : {&HouseCount, &HouseCountTop})
    if (engine::Label* shown = label->Get(); shown && shown->text != text) shown->text = text;
  ShowRing(*current);
  // Until the day cycle has the level's record (a second in) there is no target yet.
  if (target > 0 && CurrentHouseCount >= target) {
    if (engine::Image* ring = HouseImage.Get())
      if (engine::GameObject* parent = ring->Owner().ParentObject()) parent->SetActive(false);
    const StageTutorial* tutorial = LevelStateManager::InTutorial() ? GetScene().FindFirst<StageTutorial>(true) : nullptr;
    // The tutorial completes only once it has reached its last step.
    if (!tutorial || tutorial->CurrentStep() == StageTutorial::Step::SELECT_CLOTHES) CompleteLevel();
  }
  if (engine::GameObject* marker = HouseSpawnPause.Get(); marker && marker->ActiveSelf() != IsPause)
    marker->SetActive(IsPause);
}

void HouseSpawnerController::ShowRing(const LevelStateBase& state) {
  engine::Image* ring = HouseImage.Get();
  if (!ring || state.TimeCheckValue <= 0.0f || state.TotalTimeElapdes >= state.TimeCheckValue) return;
  ring->fillAmount = 1.0f - state.TotalTimeElapdes / state.TimeCheckValue;
}

void HouseSpawnerController::CompleteLevel() {
  // One completion wait is enough: it ends the level ten seconds on unless the level
  // ended otherwise meanwhile.
  if (completionStarted_) return;
  if (HappinesController* happiness = HappinesController::Instance) {
    happiness->LevelComplete();
    completionStarted_ = true;
  }
}

}  // namespace town
