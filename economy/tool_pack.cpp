#include "economy/tool_pack.h"

#include <string>

#include "economy/analytics_sink.h"
#include "engine/tween.h"
#include "engine/ui_rect.h"

namespace town {

bool ToolPack::NoticeShown() const { return NoMoveLeftText && NoMoveLeftText->ActiveSelf(); }

void ToolPack::NoMoveLeft() {
  // Once while the notice is up: a drag that keeps asking reports it once.
  if (NoticeShown()) return;
  GetScene().System<AnalyticsSink>().Send("action_no_more_move",
                                          {{"Level", std::to_string(CurrentLevelOf(GetScene()))}});
  engine::TweenRunner& tweens = GetScene().System<engine::TweenRunner>();
  const engine::Vec2 strength{kShakeStrength, kShakeStrength};
  if (NoMoveLeftText) {
    NoMoveLeftText->SetActive(true);
    if (auto* rect = NoMoveLeftText->GetComponent<engine::UiRect>())
      tweens.ShakeAnchored(*rect, kShakeSeconds, strength);
  }
  if (NoMoveFilter) NoMoveFilter->SetActive(true);
  const engine::Ref<ToolPack> self(this);
  auto settle = [self] {
    if (ToolPack* tool = self.Get()) tool->SettleAfterShake();
  };
  if (auto* rect = Owner().GetComponent<engine::UiRect>())
    tweens.ShakeAnchored(*rect, kShakeSeconds, strength).OnComplete(settle);
  else
    tweens.DelayedCall(kShakeSeconds, settle);
  StopRoutine(hideNotice_);
  hideNotice_ = StartRoutine(HideNoticeLater());
}

void ToolPack::CloseNoMovesLeftUi() {
  if (NoMoveLeftText) NoMoveLeftText->SetActive(false);
}

engine::Routine ToolPack::HideNoticeLater() {
  co_await engine::WaitForSeconds(kNoticeSeconds);
  CloseNoMovesLeftUi();
}

void ToolPack::SettleAfterShake() {
  if (NoMoveFilter) NoMoveFilter->SetActive(false);
  RefreshEmptyBudget();
}

}  // namespace town
