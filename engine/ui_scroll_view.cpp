#include "engine/ui_scroll_view.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_system.h"

namespace engine {

void ScrollView::ScrollBy(const Vec2& pixels) {
  MoveContent(Vec2{horizontal ? pixels.x : 0.0f, vertical ? pixels.y : 0.0f});
  ClampContent();
}

void ScrollView::ScrollToStart() { MoveContent(Correction(true)); }

void ScrollView::ClampContent() { MoveContent(Correction(false)); }

Vec2 ScrollView::Correction(bool toStart) const {
  const UiRect* view = GetComponent<UiRect>();
  const UiRect* moving = content.Get();
  if (!view || !moving) return Vec2{0.0f};
  const Rect window = view->ScreenRect();
  const Rect c = moving->ScreenRect();
  Vec2 shift{0.0f};
  // Across: the left edges meet when the content fits or when asked to start;
  // otherwise neither edge may come inside the window.
  if (horizontal) {
    if (toStart || c.Width() <= window.Width())
      shift.x = window.min.x - c.min.x;
    else if (c.min.x > window.min.x)
      shift.x = window.min.x - c.min.x;
    else if (c.max.x < window.max.x)
      shift.x = window.max.x - c.max.x;
  }
  // Down: the same with the top edges.
  if (vertical) {
    if (toStart || c.Height() <= window.Height())
      shift.y = window.max.y - c.max.y;
    else if (c.max.y < window.max.y)
      shift.y = window.max.y - c.max.y;
    else if (c.min.y > window.min.y)
      shift.y = window.min.y - c.min.y;
  }
  return shift;
}

void ScrollView::MoveContent(const Vec2& pixels) {
  UiRect* moving = content.Get();
  if (!moving || (pixels.x == 0.0f && pixels.y == 0.0f)) return;
  // The offset is in the units of the content's parent.
  const GameObject* parent = moving->Owner().ParentObject();
  if (!parent) return;
  const Vec2 scale = GetScene().System<UiSystem>().FrameOf(*parent).scale;
  if (scale.x != 0.0f) moving->anchoredPosition.x += pixels.x / scale.x;
  if (scale.y != 0.0f) moving->anchoredPosition.y += pixels.y / scale.y;
}

}  // namespace engine
