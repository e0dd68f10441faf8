#pragma once
// Widgets that answer the pointer: buttons, toggles and sliders. UiSystem finds the
// control under a press by hit-testing the images and labels and walking up from
// the one it hit, so a button is clicked through its own image or any raycast target
// inside it. Callbacks run during the frame start (stage 1), before any Update.
#include <cstdint>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_part.h"
#include "engine/ui_rect.h"

namespace engine {

class GameObject;

// One step of a pointer, in screen pixels.
struct PointerEvent {
  int fingerId = 0;
  Vec2 position{0.0f};
  Vec2 pressPosition{0.0f};
  Vec2 delta{0.0f};  // since the last step this control saw
};

// Something the pointer can press or drag. UiSystem calls the hooks.
class UiControl : public UiPart {
 protected:
  friend class UiSystem;
  // Takes presses and clicks (buttons, toggles, sliders).
  virtual bool TakesPress() const { return false; }
  // Takes drags (sliders, scroll views). A press on a control that takes both is a
  // drag from the start; otherwise a nearby ancestor that drags takes over once the
  // pointer has travelled UiSystem::kDragThreshold, and the press is let go.
  virtual bool TakesDrag() const { return false; }
  virtual bool AcceptsPointer() const;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Down and up over this same control, with no drag taken over in between.
  virtual void OnPointerClick() {}
};

enum class SelectableState : uint8_t { Normal, Pressed, Disabled };

// A control with an interactable switch and the pressed and disabled looks.
class Selectable : public UiControl {
 public:
  Kind PartKind() const override { return Kind::Selectable; }
  bool interactable = true;
  // Multiply the colour of the image on the same object, by state.
  Vec4 normalTint{1.0f};
  Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, live and not being destroyed.
  bool IsInteractable() const;
  // Pressed while a pointer that went down on it is held over it.
  SelectableState State() const;
  Vec4 Tint() const;

 protected:
  bool AcceptsPointer() const override { return IsInteractable(); }
  void OnDisable() override { pressed_ = false; }

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

class Button : public Selectable {
 public:
  Event<> onClick;
  // What a tap does, for scripts and the tutorial; nothing while not interactable.
  void Click();

 protected:
  bool TakesPress() const override { return true; }
  void OnPointerClick() override { Click(); }
};

// Toggles sharing a group are exclusive: turning one on turns the others off.
class ToggleGroup : public Component {
 public:
  // Whether a click may turn off the one that is on, leaving none.
  bool allowSwitchOff = false;
};

class Toggle : public Selectable {
 public:
  Event<bool> onValueChanged;
  Ref<ToggleGroup> group;
  Ref<GameObject> checkmark;  // shown while on

  bool IsOn() const { return isOn_; }
  // Notifies when the value changes; turning on turns the group's others off first,
  // so listeners always see at most one toggle of the group on.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

 protected:
  bool TakesPress() const override { return true; }
  void OnPointerClick() override;
  void OnEnable() override { ShowCheckmark(); }

 private:
  void TurnOffOthersInGroup();
  void ShowCheckmark();
  bool isOn_ = false;
};

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  // Optional parts the slider keeps in step with its value: the fill is stretched
  // from the start to the value, the handle pinned at the value.
  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  // Clamped to the range (and rounded with wholeNumbers); notifies when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // A reversed range is put the right way round; the value is kept inside it,
  // notifying if it has to move.
  void SetRange(float min, float max);
  // 0 at the minimum, 1 at the maximum (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

 protected:
  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnPointerDrag(const PointerEvent& e) override { SetFromPointer(e.position); }
  void OnEnable() override { UpdateParts(); }

 private:
  float Constrain(float value) const;
  void SetFromPointer(const Vec2& screen);
  void UpdateParts();
  bool Vertical() const;
  bool Reversed() const;
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace engine
