// A store's day: the money its served customers brought, its running cost, and
// the bubble that shows both at the day's end.
#include <string>

#include "board/store.h"
#include "economy/day_management.h"
#include "economy/money_math.h"
#include "economy/traffic_controller.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace town {
namespace {

constexpr engine::Vec4 kLossColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Vec4 kGainColor{0.0f, 1.0f, 0.0f, 1.0f};

void Write(const engine::Ref<engine::Label>& label, std::string text) {
  if (engine::Label* shown = label.Get()) shown->text = std::move(text);
}

}  // namespace

void Store::AddDailyProfit(int value) { StoreDailyProfit = SaturatingAdd(StoreDailyProfit, value); }

void Store::ShowDailyProfit() {
  const int32_t net = SaturatingSub(StoreDailyProfit, StoreDailyExpence);
  Write(DailyProfitText, std::to_string(StoreDailyProfit) + "$");
  Write(DailyExpenceText, std::to_string(StoreDailyExpence) + "$");
  if (engine::Label* line = DailyNetProfitText.Get()) {
    line->text = net < 0 ? std::to_string(net) : "+" + std::to_string(net);
    line->color = net < 0 ? kLossColor : kGainColor;
  }
  StoreDailyProfit = 0;
  engine::GameObject* bubble = DailyProfitUi.Get();
  if (!bubble) return;
  // The bubble hangs over the model of the current size level: its first child marks the spot.
  for (const engine::Ref<engine::GameObject>& model : UpgradeModels)
    if (const engine::GameObject* shown = model.Get(); shown && shown->ActiveInHierarchy()) {
      if (!shown->GetTransform().Children().empty())
        bubble->GetTransform().SetPosition(shown->GetTransform().Children().front()->Position());
      break;
    }
  bubble->SetActive(true);
  // Hidden on real time: a paused game (time scale 0) does not keep it up.
  engine::Ref<engine::GameObject> shownBubble(bubble);
  bubbleHide_.Kill();
  bubbleHide_ = GetScene()
                    .System<engine::TweenRunner>()
                    .DelayedCall(kDailyProfitShowTime,
                                 [shownBubble] {
                                   if (engine::GameObject* hide = shownBubble.Get()) hide->SetActive(false);
                                 })
                    .SetUnscaled()
                    .SetTarget(*bubble);
}

void Store::AddDailyExpence() {
  if (DayManagement::Instance && DayManagement::Instance->IsTimeActivate) SetDailyExpence();
}

void Store::CheckStoreLossProfit() {
  if (!DayManagement::Instance || !DayManagement::Instance->IsTimeActivate) return;
  _storeTimeElapsed += GetScene().GetTime().DeltaTime() * TrafficController::CurrentSpeedUpFactor();
  if (_storeTimeElapsed > static_cast<float>(StoreExpenceTime)) {
    _storeTimeElapsed = 0.0f;
    AddDailyExpence();
  }
}

}  // namespace town
