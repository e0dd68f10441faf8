#pragma once
// The house counter of the play screen. Every stage that begins counts as one more
// house: the label shows "<houses> / <target>", a ring empties as the current
// stage's time runs, a marker shows while the stage timer is held for unconnected
// houses, and reaching the level's house target starts the level's completion
// (ten seconds later, on the happiness meter).
//
// A scene singleton: a second counter hides and destroys its own object.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"

namespace town {

class LevelStateBase;

class HouseSpawnerController : public engine::Component {
 public:
  static inline HouseSpawnerController* Instance = nullptr;

  // ---- authored ----
  engine::Ref<engine::Label> HouseCount;
  engine::Ref<engine::Label> HouseCountTop;
  // The ring; its parent is hidden once the target is reached.
  engine::Ref<engine::Image> HouseImage;
  engine::Ref<engine::GameObject> HouseSpawnPause;

  // ---- state ----
  bool IsPause = false;  // the stage timer is held (the stage sets it)
  engine::Ref<LevelStateBase> _beforeStateBase;
  engine::Ref<LevelStateBase> _currentStateBase;
  int CurrentHouseCount = -1;  // stages started so far, minus one

  // The button that skips the wait: the current stage's time condition ends at its
  // next step.
  void SpawnNextHouse();
  // "<count> / <target>".
  static std::string CounterText(int houseCount, int targetHouse);
  // The level's completion has been started.
  bool CompletionStarted() const { return completionStarted_; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowRing(const LevelStateBase& state);
  void CompleteLevel();

  bool completionStarted_ = false;
};

}  // namespace town
