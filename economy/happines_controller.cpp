#include "economy/happines_controller.h"

#include <charconv>
#include <string>
#include <utility>

#include "economy/earn_money.h"
#include "core/scene_singleton.h"
#include "economy/traffic_controller.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"
#include "events/game_state_channel.h"
#include "traffic/pooling_manager.h"

namespace town {

// How a popup looks and moves: it rises kPopupRise units while it shows, fades out
// after a pause, and goes back to its pool when the rise ends.
struct HappinesController::PopupStyle {
  char sign;
  engine::Vec4 color;
  size_t emoji;  // index into the label's Emojis
  float fadeDelay;
  float fadeSeconds;
  float riseSeconds;
};

namespace {

constexpr float kPopupRise = 60.0f;
// The popup starts this far behind the car or house, so it does not hide it.
constexpr float kPopupBehind = 5.0f;

bool LevelAlreadyComplete() {
  return TrafficController::instance && TrafficController::instance->playerState == TrafficController::PlayerState::complete;
}

// The count as the player reads it: 1 shows as "1", a half as "0.5".
std::string PlainNumber(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void SetOpacity(const engine::Ref<engine::Label>& text, const engine::Ref<engine::Image>& image, float alpha) {
  if (engine::Label* label = text.Get()) label->color.a = alpha;
  if (engine::Image* face = image.Get()) face->color.a = alpha;
}

}  // namespace

const HappinesController::PopupStyle HappinesController::kHappyPopup{
    '+', {114.0f / 255.0f, 197.0f / 255.0f, 89.0f / 255.0f, 1.0f}, 0, 1.0f, 0.3f, 2.0f};
const HappinesController::PopupStyle HappinesController::kUnhappyPopup{
    '-', {1.0f, 0.0f, 0.0f, 1.0f}, 1, 0.2f, 0.3f, 0.5f};

HappinesController::HappinesController(std::shared_ptr<GameEvent> gameStateEvent, engine::Log* log)
    : GameStateEvent(std::move(gameStateEvent)), log_(log) {}

void HappinesController::Awake() {
  if (!ClaimSceneInstance(Instance, *this)) return;
  if (FillBarMaxCount <= 0) {
    const auto fallback = static_cast<int32_t>(MaxCount());
    if (log_)
      log_->Warning("HappinesController: FillBarMaxCount must be positive, got " + std::to_string(FillBarMaxCount) +
                    "; using " + std::to_string(fallback));
    FillBarMaxCount = fallback;
  }
  FillBarCurrentCount = static_cast<float>(FillBarMaxCount / 2);
}

void HappinesController::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

void HappinesController::UpdateFillBarPosition() {
  engine::UiRect* marker = CurrentMoneyBar.Get();
  if (!marker) return;
  const float x = FillBarCurrentCount * 2.0f * static_cast<float>(_fillBarMaxPosition) /
                      static_cast<float>(FillBarMaxCount) +
                  static_cast<float>(_fillBarMinPosition);
  marker->anchoredPosition = {x, kMarkerHeight};
}

void HappinesController::Increase(float value, engine::Transform& gTransform) {
  ShowPoint(value, gTransform, kHappyPopup);
  FillBarCurrentCount += kCountPerUnit * value;
  if (FillBarCurrentCount > MaxCount()) FillBarCurrentCount = MaxCount();
}

void HappinesController::Decrease(float value, engine::Transform& gTransform, bool showPoint) {
  if (showPoint) ShowPoint(value, gTransform, kUnhappyPopup);
  FillBarCurrentCount -= kCountPerUnit * value;
  if (FillBarCurrentCount < 0.0f) {
    FillBarCurrentCount = 0.0f;
    // A completed level has already been counted and saved as won: the cars that
    // are still on the road when it ends must not turn it into a failure.
    if (!LevelAlreadyComplete()) RaiseGameState(GameStateEvent, GameState::LevelFail);
  }
}

void HappinesController::ShowPoint(float value, const engine::Transform& at, const PopupStyle& style) {
  PoolingManager* pools = PoolingManager::Instance;
  engine::GameObject* popup = pools ? pools->GetObjectFromPool(PoolingManager::kHappinessPointKey) : nullptr;
  if (!popup) return;

  engine::Ref<engine::Label> text;
  engine::Ref<engine::Image> face;
  if (const EarnMoney* widget = popup->GetComponentInChildren<EarnMoney>(true)) {
    text = widget->MoneyText;
    face = widget->Image;
    if (engine::Label* label = text.Get()) {
      label->text = style.sign + PlainNumber(value);
      label->color = style.color;
    }
    if (engine::Image* image = face.Get(); image && style.emoji < widget->Emojis.size())
      image->sprite = widget->Emojis[style.emoji];
  }

  engine::Transform& place = popup->GetTransform();
  place.SetPose(at.Position() - kPopupBehind * at.Forward(), engine::kIdentity);
  popup->SetActive(true);

  engine::TweenRunner& tweens = GetScene().System<engine::TweenRunner>();
  const engine::Tween fade = tweens.Value(1.0f, 0.0f, style.fadeSeconds, [text, face](float alpha) {
                                     SetOpacity(text, face, alpha);
                                   })
                                 .SetDelay(style.fadeDelay)
                                 .SetTarget(*popup);
  // The rise is measured from the height of what the popup belongs to.
  engine::Vec3 top = place.LocalPosition();
  top.y = at.LocalPosition().y + kPopupRise;
  const engine::Ref<engine::GameObject> handle(popup);
  // Everything the ending needs is held by value: a popup still rising when the
  // level ends goes back to its pool after this meter is gone.
  tweens.MoveLocal(*popup, top, style.riseSeconds).OnComplete([handle, text, face, fade] {
    fade.Kill();
    SetOpacity(text, face, 1.0f);
    engine::GameObject* object = handle.Get();
    if (object && PoolingManager::Instance)
      PoolingManager::Instance->SendObjectToPool(*object, PoolingManager::kHappinessPointKey);
  });
}

void HappinesController::LevelComplete() { StartRoutine(WaitAndLevelComplete()); }

engine::Routine HappinesController::WaitAndLevelComplete() {
  const std::shared_ptr<GameEvent> channel = GameStateEvent;
  co_await engine::WaitForSeconds(kCompletionDelaySeconds);
  if (TrafficController::IsPlayStatePlay()) RaiseGameState(channel, GameState::LevelComplete);
}

}  // namespace town
