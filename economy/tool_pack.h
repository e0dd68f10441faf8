#pragma once
// A tool whose budget is bought in packs (road pieces, deletions). When the player
// wants one more with the budget used up, it shows its no-moves-left notice and
// the dimming filter, once while the notice is up, and reports it.
#include "economy/tool_base.h"
#include "engine/routine.h"

namespace town {

class ToolPack : public ToolBase {
 public:
  // How long the notice stays up, in game seconds.
  static constexpr float kNoticeSeconds = 1.0f;
  // The notice and the tool button shake for this long, this far (canvas units).
  static constexpr float kShakeSeconds = 0.9f;
  static constexpr float kShakeStrength = 30.0f;

  engine::Ref<engine::GameObject> NoMoveLeftText;
  engine::Ref<engine::GameObject> NoMoveFilter;

  void NoMoveLeft();
  void CloseNoMovesLeftUi();
  bool NoticeShown() const;

 protected:
  // The buy button of an empty budget, as Init shows it.
  virtual void RefreshEmptyBudget() = 0;

 private:
  // After the button's shake: the filter goes and the buy button is offered.
  void SettleAfterShake();
  engine::Routine HideNoticeLater();
  engine::RoutineHandle hideNotice_;
};

}  // namespace town
