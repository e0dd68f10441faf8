#pragma once
// The town's happiness: one count, shown by a marker sliding along the top bar.
// Served customers raise it; empty shelves, cars stuck in traffic and houses with no
// road lower it, with a floating "+n" / "-n" and a face from the "HappinessPoint"
// pool. A decrease that takes it below zero fails the level. Once the level's house
// target is reached, the completion waits here for ten seconds of game time.
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_rect.h"

namespace engine {
class Log;
class Transform;
}  // namespace engine

namespace town {

class GameEvent;

class HappinesController : public engine::Component {
 public:
  static inline HappinesController* Instance = nullptr;

  // One unit of Increase or Decrease moves the count by this much.
  static constexpr float kCountPerUnit = 3.0f;
  // Scaled game seconds from reaching the house target to the level's completion.
  static constexpr float kCompletionDelaySeconds = 10.0f;
  // The marker hangs this far below the bar's centre line, in the bar's units.
  static constexpr float kMarkerHeight = -34.37f;

  // `gameStateEvent`: the game-state channel LevelFail and LevelComplete go out on.
  // `log` hears of an unusable FillBarMaxCount.
  explicit HappinesController(std::shared_ptr<GameEvent> gameStateEvent = nullptr, engine::Log* log = nullptr);

  std::shared_ptr<GameEvent> GameStateEvent;
  // The bar the marker slides along; no operation moves it.
  engine::Ref<engine::GameObject> FillBar;
  // The count that puts the marker at the right end of the bar. 534 makes the end
  // of the bar and the top of the count agree.
  int32_t FillBarMaxCount = 534;
  // The happiness count, in [0, MaxCount()]. Half scale when the level starts; the
  // level snapshot writes its saved value here.
  float FillBarCurrentCount = 0.0f;
  // The marker of the top bar.
  engine::Ref<engine::UiRect> CurrentMoneyBar;

  // Raises happiness by `value` units at `gTransform`, with a happy "+value".
  void Increase(float value, engine::Transform& gTransform);
  // Lowers it by `value` units, with an unhappy "-value" at `gTransform` when
  // `showPoint`. Below zero the count stays at 0 and LevelFail is raised, again on
  // every later decrease (the result screens count on seeing each one).
  void Decrease(float value, engine::Transform& gTransform, bool showPoint);
  // Starts the completion wait on this component.
  void LevelComplete();
  // The completion wait: after kCompletionDelaySeconds of scaled time, LevelComplete
  // goes out if the level is still being played. The house counter starts one on
  // every frame once its target is reached; the first to finish completes the level
  // and the completion screen moves the play state on, so the rest do nothing. It
  // reads nothing of this component after its wait, so it may run on another one.
  engine::Routine WaitAndLevelComplete();
  // Puts the marker where the count says; runs every frame.
  void UpdateFillBarPosition();

  // The highest count: the marker's travel from one end of the bar to the other.
  float MaxCount() const { return 2.0f * static_cast<float>(_fillBarMaxPosition); }

 protected:
  void Awake() override;
  void Update() override { UpdateFillBarPosition(); }
  void OnDestroy() override;

 private:
  struct PopupStyle;
  static const PopupStyle kHappyPopup;
  static const PopupStyle kUnhappyPopup;
  void ShowPoint(float value, const engine::Transform& at, const PopupStyle& style);

  int32_t _fillBarMaxPosition = 267;  // half the marker's travel, in the bar's units
  int32_t _fillBarMinPosition = -267;  // the marker's x at count 0
  engine::Log* log_;
};

}  // namespace town
