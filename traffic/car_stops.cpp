// Standing and anger, and waiting for passing permission. A vehicle that stands
// longer than stopMaxTime turns red; once it has been red and standing for
// emojiStartTimerBase it shows an emoji and costs one point of happiness, once per
// episode. The episode ends after it has moved for more than half of
// stopResetTimeMax, and the red colour after more than stopResetTimeMax.
#include "board/grid_base.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_emoji_markers.h"
#include "traffic/junction_traffic_controller.h"
#include "traffic/scene_random.h"

namespace town {
namespace {

// An emoji's off-screen marker is its first child; it is on while that child is shown.
engine::GameObject* MarkerOf(const engine::GameObject& emoji) {
  engine::Transform* child = emoji.GetTransform().Child(0);
  return child ? &child->Owner() : nullptr;
}

// Markers a shown emoji may switch on only when no other is nearer than this.
constexpr float kIndicatorSpacing = 150.0f;
// Chance, in percent, that a chosen emoji is shown at all.
constexpr int kEmojiShowPercent = 30;
// Emojis float this far above the model.
constexpr float kEmojiHeight = 5.0f;

}  // namespace

void CarControllerNew::CarMovementControl() {
  const float dt = FrameTime();
  const engine::Vec3 position = GetTransform().Position();
  if (!engine::NearlyEqual(position, lastCarPosition)) {
    lastCarPosition = position;
    moveResetTimeLeft += dt;
    if (moveResetTimeLeft > moveResetTimeMax) SetStopTimeLeft(0.0f);
    stopResetTimeLeft += dt;
    if (stopResetTimeLeft > stopResetTimeMax) {
      SetMeshColor(defaultMat);
      if (carType == CarType::red)
        if (TrafficController* play = TrafficController::instance) play->SetTrafficInfo(false, false);
      carType = CarType::blue;
      moveResetTimeLeft = 0.0f;
    } else if (stopResetTimeLeft > stopResetTimeMax / 2.0f) {
      HideEmojis();
      isEmojiActivate = false;
      if (SamedsCode) emojiStartTimer = 0.0f;
    }
    return;
  }
  if (!DayManagement::Instance || !DayManagement::Instance->IsTimeActivate) return;

  moveResetTimeLeft = 0.0f;
  SetStopTimeLeft(stopTimeLeft_ + dt);
  stopResetTimeLeft = 0.0f;
  if (stopTimeLeft_ > stopMaxTime) {
    if (carType != CarType::red)
      if (TrafficController* play = TrafficController::instance) play->SetTrafficInfo(false, true);
    SetMeshColor(redCarMat);
    carType = CarType::red;
  }
  if (carType != CarType::red || isEmojiActivate || emojis.empty()) return;
  if (SamedsCode) {
    emojiStartTimer += dt;
    if (emojiStartTimer <= emojiStartTimerBase) return;
    isEmojiActivate = true;
    ShowEmoji();
    if (HappinesController* happiness = HappinesController::Instance) happiness->Decrease(1.0f, GetTransform(), true);
  } else {
    isEmojiActivate = true;
    ShowEmoji();
  }
}

void CarControllerNew::ShowEmoji() {
  HideEmojis();
  engine::Random& random = SceneRandom::Of(GetScene());
  const int index = random.Range(0, static_cast<int>(emojis.size()));
  engine::GameObject* emoji = emojis[static_cast<size_t>(index)].Get();
  const bool shown = random.Range(0, 100) < kEmojiShowPercent;
  if (!emoji) return;
  if (shown) {
    emoji->SetActive(true);
    if (!IsStockCar)
      if (engine::GameObject* marker = MarkerOf(*emoji)) marker->SetActive(!IsNearAnyTrafficIndicator(*emoji));
  }
  const engine::GameObject* model = carModel.Get();
  const engine::Vec3 base = model ? model->GetTransform().Position() : GetTransform().Position();
  emoji->GetTransform().SetPosition(base + engine::Vec3(0.0f, kEmojiHeight, 0.0f));
}

void CarControllerNew::HideEmojis() {
  for (const engine::Ref<engine::GameObject>& handle : emojis) {
    engine::GameObject* emoji = handle.Get();
    if (!emoji) continue;
    emoji->SetActive(false);
    if (!IsStockCar)
      if (engine::GameObject* marker = MarkerOf(*emoji)) marker->SetActive(false);
  }
}

bool CarControllerNew::IsNearAnyTrafficIndicator(const engine::GameObject& currentEmoji) const {
  const CarEmojiMarkers* markers = GetScene().FindSystem<CarEmojiMarkers>();
  return markers &&
         markers->AnyShownNear(currentEmoji.GetTransform().Position(), kIndicatorSpacing, MarkerOf(currentEmoji));
}

void CarControllerNew::Drive() {
  JunctionTrafficController* control = JunctionTrafficController::Instance;
  if (isInJunction) {
    JunctionType = JunctionTypes::DEFAULT;
    if (!control || !control->IsJunctionSuitable(*this, _selectedGridBase.Get(), false)) {
      StopCar();
      CarStopType = CarStopTypes::type2;
      return;
    }
    isInJunction = false;
    isInJunctionStep2 = true;
    ResumeCar();
    CarResumeType = CarResumeTypes::type1;
  } else if (isInJunctionStep2) {
    ResumeCar();
    CarResumeType = CarResumeTypes::type3;
  } else if (isInCornerJunction) {
    JunctionType = JunctionTypes::CORNER;
    if (!control || !control->IsJunctionSuitable(*this, _selectedCornerGridBase.Get(), true)) {
      StopCar();
      CarStopType = CarStopTypes::type3;
      return;
    }
    isInCornerJunction = false;
    isInCornerJunctionStep2 = true;
    ResumeCar();
  } else if (isInCornerJunctionStep2) {
    ResumeCar();
    CarResumeType = CarResumeTypes::type3;
  }
}

}  // namespace town
