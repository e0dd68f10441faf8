#pragma once
// Filled shapes for the UI batcher: rectangles, rounded rectangles, convex
// polygons, and arcs (pies and rings swept from twelve o'clock). Curved and slanted
// edges get a soft rim one pixel wide (vertices whose colour fades to nothing), so
// they look smooth without multisampling. Every shape samples the atlas's white
// block, so shapes and text batch together.
#include <span>
#include <vector>

#include "app/desktop/ui_batcher.h"
#include "engine/math.h"
#include "engine/ui_rect.h"

namespace town {

class ShapePainter {
 public:
  ShapePainter(UiBatcher& out, TextureId texture, const engine::Vec2& whiteTexel)
      : out_(out), texture_(texture), white_(whiteTexel) {}

  void FillRect(const engine::Rect& rect, const engine::Vec4& colour);
  // Corners of `radius` pixels, at most half the shorter side.
  void FillRoundedRect(const engine::Rect& rect, float radius, const engine::Vec4& colour);
  // Points anticlockwise on screen (y up); a convex outline.
  void FillConvexPolygon(std::span<const engine::Vec2> points, const engine::Vec4& colour);
  // An arc between radii `inner` and `outer` (inner 0: a pie) from `fromTurn` turns
  // past twelve o'clock, sweeping `turns` clockwise (negative: anticlockwise).
  // A whole turn is a full disc or ring.
  void FillArc(const engine::Vec2& centre, float outer, float inner, float fromTurn, float turns,
               const engine::Vec4& colour);

  // Straight segments for a curve of this radius sweeping a whole turn: enough that
  // the chord never strays a quarter pixel from the true curve.
  static int SegmentsPerTurn(float radius);

 private:
  UiVertex Vertex(const engine::Vec2& position, uint32_t rgba) const { return {position, white_, rgba}; }
  void Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
  // Two triangles: a-b-c and a-c-d.
  void Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d);
  void Flush();

  UiBatcher& out_;
  TextureId texture_;
  engine::Vec2 white_;
  std::vector<UiVertex> scratch_;
  std::vector<engine::Vec2> outline_;
};

}  // namespace town
