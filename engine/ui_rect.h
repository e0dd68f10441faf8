#pragma once
// Where a widget sits: a rectangle placed inside its parent's rectangle by anchors,
// a pivot, an offset and a size, in canvas units. The canvas at the top of the tree
// (engine/ui_canvas.h) turns canvas units into screen pixels.
//
// The object's Transform plays no part except its local scale (x and y), which
// scales the widget and everything under it about its pivot, so a tween on the scale
// makes a button pop.
#include "engine/math.h"
#include "engine/ui_part.h"

namespace engine {

class GameObject;

// An axis-aligned rectangle; screen rectangles are in pixels, origin bottom left.
struct Rect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  // Edges included, so two touching widgets share their border pixel.
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  // The common part; empty (min > max) when they do not meet.
  Rect Intersect(const Rect& other) const;
  bool Empty() const { return max.x < min.x || max.y < min.y; }
};

// A widget's rectangle in its own canvas units and the map from those units to
// screen pixels (screen = offset + scale * point).
struct UiFrame {
  Rect local;
  Vec2 scale{1.0f};
  Vec2 offset{0.0f};

  Vec2 ToScreen(const Vec2& p) const { return offset + scale * p; }
  Rect Screen() const;
};

class UiRect : public UiPart {
 public:
  Kind PartKind() const override { return Kind::Rect; }

  // Fractions of the parent's rectangle. Equal min and max pin the widget to one
  // point of the parent (a corner, the centre); different ones stretch it.
  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  // The point of the widget (as a fraction of its size) that sits at the anchor.
  Vec2 pivot{0.5f};
  // Offset of the pivot from the anchor point (between the anchors when stretched).
  Vec2 anchoredPosition{0.0f};
  // Size on top of the anchor span: the full size when the anchors meet, the
  // growth past them (negative to inset) when they stretch.
  Vec2 sizeDelta{100.0f, 100.0f};

  // Fills the parent with `inset` canvas units of margin on every side.
  void Stretch(float inset = 0.0f);
  // Pins the widget to a point of its parent with its pivot there.
  void Pin(const Vec2& anchorAndPivot, const Vec2& position, const Vec2& size);

  // This widget's frame inside a parent frame.
  UiFrame FrameIn(const UiFrame& parent) const;
  // Where the widget is on screen now, in pixels.
  Rect ScreenRect() const;
  // Pixels per canvas unit here (font sizes and drags convert by it).
  Vec2 PixelScale() const;
};

}  // namespace engine
