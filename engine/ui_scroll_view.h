#pragma once
// A window onto content larger than itself, such as the weekly report's rows. A
// drag moves the content along the enabled axes, never so far that a gap opens at
// either end; content smaller than the window sits at its top left. Everything
// under the scroll view is clipped to its rectangle, for drawing and for clicks.
#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/ui_rect.h"

namespace engine {

class ScrollView : public UiControl {
 public:
  Kind PartKind() const override { return Kind::ScrollView; }

  Ref<UiRect> content;  // a descendant; its anchored position is the scroll offset
  bool horizontal = false;
  bool vertical = true;

  // Moves the content by a screen distance, then clamps.
  void ScrollBy(const Vec2& pixels);
  // Brings the content's top left to the window's top left.
  void ScrollToStart();
  // Pulls the content back into range; UiSystem does this every frame, so content
  // that shrinks (rows removed) never leaves an empty window.
  void ClampContent();

 protected:
  bool TakesDrag() const override { return true; }
  void OnPointerDrag(const PointerEvent& e) override { ScrollBy(e.delta); }

 private:
  // The distance the content must move, per enabled axis, to be in range.
  Vec2 Correction(bool toStart) const;
  void MoveContent(const Vec2& pixels);
};

}  // namespace engine
