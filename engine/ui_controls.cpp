#include "engine/ui_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

bool UiControl::AcceptsPointer() const { return IsLive() && !Owner().DestroyPending(); }

// ---- Selectable ------------------------------------------------------------------

bool Selectable::IsInteractable() const { return interactable && IsLive() && !Owner().DestroyPending(); }

SelectableState Selectable::State() const {
  if (!IsInteractable()) return SelectableState::Disabled;
  return pressed_ ? SelectableState::Pressed : SelectableState::Normal;
}

Vec4 Selectable::Tint() const {
  switch (State()) {
    case SelectableState::Pressed:
      return pressedTint;
    case SelectableState::Disabled:
      return disabledTint;
    case SelectableState::Normal:
      break;
  }
  return normalTint;
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

// ---- Toggle ----------------------------------------------------------------------

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  if (on) TurnOffOthersInGroup();
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick() {
  // The one that is on in a group that must keep one on stays on.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::TurnOffOthersInGroup() {
  if (!group) return;
  for (Toggle* other : GetScene().FindAll<Toggle>(true))
    if (other != this && other->group == group) other->SetIsOn(false);
}

void Toggle::ShowCheckmark() {
  if (GameObject* mark = checkmark.Get()) mark->SetActive(isOn_);
}

// ---- Slider ----------------------------------------------------------------------

float Slider::Constrain(float value) const {
  if (std::isnan(value)) value = min_;
  value = std::clamp(value, min_, max_);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Constrain(value);
  UpdateParts();
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueWithoutNotify(value);
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  SetValue(value_);
  UpdateParts();
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

bool Slider::Vertical() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::SetFromPointer(const Vec2& screen) {
  const UiRect* rect = GetComponent<UiRect>();
  if (!rect) return;
  const Rect track = rect->ScreenRect();
  const int axis = Vertical() ? 1 : 0;
  const float length = track.max[axis] - track.min[axis];
  if (!(length > 0.0f)) return;
  const float t = std::clamp((screen[axis] - track.min[axis]) / length, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::UpdateParts() {
  const int axis = Vertical() ? 1 : 0;
  const float t = NormalizedValue();
  if (UiRect* fill = fillRect.Get()) {
    fill->anchorMin[axis] = Reversed() ? 1.0f - t : 0.0f;
    fill->anchorMax[axis] = Reversed() ? 1.0f : t;
  }
  if (UiRect* handle = handleRect.Get()) handle->anchorMin[axis] = handle->anchorMax[axis] = Reversed() ? 1.0f - t : t;
}

}  // namespace engine
