#pragma once
// The UI service: routes the pointer to widgets and tells the renderer what to draw.
//
// Draw order (back to front): canvases by sort order, then world-space before
// screen-space, farther world canvases first, then the order they were first shown;
// inside a canvas parents before children and later siblings on top. Hit tests walk the same list
// from the top and stop at the first live image or label that is a raycast target,
// contains the point and is not clipped away; hidden (inactive) objects and
// disabled components are skipped.
//
// Each frame start, after the input snapshot, every touch (the mouse shows as one)
// is routed: a press goes to the nearest control that takes presses at or above the
// hit object; releasing over that same control clicks it. Drags go to sliders and
// scroll views. Then the typed text goes to the text field being edited.
#include <cstdint>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_rect.h"

namespace engine {

class GameObject;
class Image;
class Label;
class TextField;
class UiCanvas;

// One widget to draw, with everything the renderer needs to do it.
struct UiDrawItem {
  GameObject* object = nullptr;
  Rect rect;                     // screen pixels, origin bottom left
  Rect clip;                     // draw only inside this (the screen, or scroll views' windows)
  float pixelScale = 1.0f;       // pixels per canvas unit: a label's font size times this
  const Image* image = nullptr;  // live image on the object, if any (drawn first)
  const Label* label = nullptr;  // live label on the object, if any (drawn over the image)
  Vec4 tint{1.0f};               // state tint of a control on the object (pressed, disabled), times the image colour
};

class UiSystem : public SceneSystem {
 public:
  // Pixels a press must travel before a scroll view takes it over from a button.
  static constexpr float kDragThreshold = 10.0f;

  explicit UiSystem(Scene& scene);

  // The front end's drawable size in pixels; screen-space canvases cover it.
  void SetScreenSize(const Vec2& size);
  const Vec2& ScreenSize() const { return screenSize_; }

  // Whether a UI hit test at the point hits any element.
  bool IsPointerOverUi(const Vec2& screenPoint) const;
  // At the primary pointer (the first touch, else the mouse); false on a touch
  // device with no finger down. A gesture that began on the UI stays the UI's up to
  // and including its release frame, even when its click hid the element under it:
  // the board never takes a button's release for a tap of its own.
  bool IsPointerOverUi() const;
  // The topmost raycast target at the point, or null.
  GameObject* Raycast(const Vec2& screenPoint) const;

  // Fills `out` in draw order, reusing its storage.
  void CollectDrawList(std::vector<UiDrawItem>& out) const;
  // An object's frame: its canvas's, then each UiRect on the way down.
  UiFrame FrameOf(const GameObject& object) const;

  void BeginFrame() override;
  void LateFrame() override;

  // Gives a text field the keyboard (its click does this), taking it from another.
  void Focus(TextField& field);
  TextField* FocusedField() const;

  // Live canvases announce themselves, so a hit test never searches the scene.
  void Register(UiCanvas& canvas);
  void Unregister(UiCanvas& canvas);

 private:
  struct PointerState {
    int fingerId = 0;
    Vec2 pressPosition{0.0f};
    Vec2 lastPosition{0.0f};
    Ref<UiControl> press;          // clicked on release over it
    Ref<UiControl> dragCandidate;  // takes the drag once the pointer travels
    Ref<UiControl> drag;           // taking the drag now
    bool beganOnUi = false;        // the press hit a UI element
  };

  // The nearest live control at or above `object` that takes presses, or that
  // takes drags and accepts them now.
  static UiControl* NearestControl(const GameObject& object, bool drags);
  static void SetPressed(UiControl* control, bool pressed);
  // Calls fn with the parts of every live object of every live canvas tree, parents first.
  template <class Fn>
  void ForEachUiObject(Fn&& fn) const;
  void ArrangeLayouts();
  void EndEditUnless(const UiControl* pressed);
  void FeedKeyboard();
  void PointerDown(const Touch& touch);
  void PointerMove(const Touch& touch);
  void PointerUp(const Touch& touch);
  void LetGo(PointerState& pointer);
  PointerState* FindPointer(int fingerId);
  bool PrimaryGestureBeganOnUi() const;
  UiControl* PressControlAt(const Vec2& screenPoint) const;
  UiFrame ScreenFrame() const;
  Rect ClipOf(const GameObject& object) const;
  void Visit(GameObject& object, const UiParts& parts, const UiFrame& frame, const Rect& clip,
             std::vector<UiDrawItem>& out) const;

  Input& input_;
  Vec2 screenSize_{1280.0f, 720.0f};
  std::vector<Ref<UiCanvas>> canvases_;  // live ones, in the order they came alive
  uint64_t nextCanvasSerial_ = 1;
  std::vector<PointerState> pointers_;
  std::vector<int> endedOnUi_;  // fingers whose UI gesture ended this frame
  Ref<TextField> focused_;
  mutable std::vector<UiDrawItem> scratch_;  // hit tests reuse one list
};

}  // namespace engine
