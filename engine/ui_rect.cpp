#include "engine/ui_rect.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_system.h"

namespace engine {

Rect Rect::Intersect(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }

Rect UiFrame::Screen() const {
  const Vec2 a = ToScreen(local.min), b = ToScreen(local.max);
  return {glm::min(a, b), glm::max(a, b)};
}

void UiRect::Stretch(float inset) {
  anchorMin = Vec2{0.0f};
  anchorMax = Vec2{1.0f};
  sizeDelta = Vec2{-2.0f * inset};
  // Keeps the margin even on both sides whatever the pivot.
  anchoredPosition = inset * (Vec2{1.0f} - 2.0f * pivot);
}

void UiRect::Pin(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& size) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  anchoredPosition = position;
  sizeDelta = size;
}

UiFrame UiRect::FrameIn(const UiFrame& parent) const {
  const Rect& p = parent.local;
  const Vec2 spanMin = p.min + p.Size() * anchorMin;
  const Vec2 spanMax = p.min + p.Size() * anchorMax;
  const Vec2 size = (spanMax - spanMin) + sizeDelta;
  const Vec2 pivotPoint = spanMin + (spanMax - spanMin) * pivot + anchoredPosition;
  UiFrame frame;
  frame.local.min = pivotPoint - size * pivot;
  frame.local.max = frame.local.min + size;
  // Our own scale acts about the pivot: point q of ours is pivotPoint + s (q - pivotPoint)
  // in the parent's units.
  const Vec2 s{GetTransform().LocalScale()};
  frame.scale = parent.scale * s;
  frame.offset = parent.offset + parent.scale * (pivotPoint - s * pivotPoint);
  return frame;
}

Rect UiRect::ScreenRect() const { return GetScene().System<UiSystem>().FrameOf(Owner()).Screen(); }

Vec2 UiRect::PixelScale() const { return glm::abs(GetScene().System<UiSystem>().FrameOf(Owner()).scale); }

}  // namespace engine
