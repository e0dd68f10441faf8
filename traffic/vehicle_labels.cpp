/*
 * Takes a label from the pool, dresses it with text, colour and icon, and places it behind the
 * vehicle. Two tweens then run side by side, one fading the text and one lifting the label. The
 * end of the lift restores what was changed for the next user, returns the label to the pool and
 * runs the caller's callback.
 */
#include "traffic/vehicle_labels.h"

#include <utility>

#include "economy/earn_money.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"
#include "traffic/pooling_manager.h"

namespace town {
namespace {

// The tween may outlive the text, so the handle is resolved on each step and a dead one is
// ignored.
void SetTextOpacity(const engine::Ref<engine::Label>& text, float alpha) {
  if (engine::Label* label = text.Get()) label->color.a = alpha;
}

void ShowChild(engine::GameObject& label, int index, bool shown) {
  if (engine::Transform* child = label.GetTransform().Child(index)) child->Owner().SetActive(shown);
}

}  // namespace

bool VehicleLabels::Show(engine::Scene& scene, const engine::Transform& vehicle, const Style& style,
                         std::function<void()> onRiseEnd) {
  PoolingManager* pools = PoolingManager::Instance;
  engine::GameObject* label = pools ? pools->GetObjectFromPool(PoolingManager::kEarnMoneyKey) : nullptr;
  if (!label) return false;

  engine::Ref<engine::Label> text;
  if (const EarnMoney* widget = label->GetComponentInChildren<EarnMoney>(true)) text = widget->MoneyText;
  // The widget's own text comes first; any label below the object serves when the widget is absent
  // or has none set.
  if (!text) text = label->GetComponentInChildren<engine::Label>(true);
  if (engine::Label* shown = text.Get()) {
    shown->text = style.text;
    if (style.color) shown->color = *style.color;
    // Opacity is set after the colour, so the text starts fully visible whatever alpha the style's
    // colour carries.
    shown->color.a = 1.0f;
  }
  if (style.icon == Icon::Money) ShowChild(*label, kMoneyIconChild, true);
  // The money icon is hidden here and stays hidden when the label is pooled, which is why the
  // Money case switches it on explicitly.
  if (style.icon == Icon::NoStock) {
    ShowChild(*label, kMoneyIconChild, false);
    ShowChild(*label, kNoStockIconChild, true);
  }

  engine::Transform& place = label->GetTransform();
  place.SetPose(vehicle.Position() - kBehind * vehicle.Forward(), engine::kIdentity);
  label->SetActive(true);

  engine::TweenRunner& tweens = scene.System<engine::TweenRunner>();
  const engine::Tween fade =
      tweens.Value(1.0f, 0.0f, kFadeSeconds, [text](float alpha) { SetTextOpacity(text, alpha); })
          .SetDelay(kFadeDelay)
          .SetTarget(*label);
  engine::Vec3 top = place.LocalPosition();
  // Only the height changes during the rise: a vehicle at local height 2 with a rise of 60 lifts
  // its label to 62.
  top.y = vehicle.LocalPosition().y + style.rise;
  const engine::Ref<engine::GameObject> handle(label);
  const bool hideNoStock = style.icon == Icon::NoStock;
  // Everything the ending needs is held by value: the vehicle may be back in its pool
  // (or gone with the level) before its label has risen.
  tweens.MoveLocal(*label, top, kRiseSeconds)
      .OnComplete([handle, text, fade, hideNoStock, onRiseEnd = std::move(onRiseEnd)] {
        // The fade ends at 0.2 + 0.3 = 0.5 seconds, the same moment as the rise. It is stopped
        // first so that a last fade step cannot blank the text again after its opacity is
        // restored.
        fade.Kill();
        SetTextOpacity(text, 1.0f);
        if (engine::GameObject* object = handle.Get()) {
          if (hideNoStock) ShowChild(*object, kNoStockIconChild, false);
          if (PoolingManager::Instance) PoolingManager::Instance->SendObjectToPool(*object, PoolingManager::kEarnMoneyKey);
        }
        // The callback runs even if the label object has been destroyed meanwhile, so the booking
        // does not depend on it.
        if (onRiseEnd) onRiseEnd();
      });
  return true;
}

}  // namespace town
