#include "app/desktop/ui_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace town {
namespace {

using engine::Vec2;

constexpr float kRim = 0.5f;           // half the soft rim's width, pixels each side of the edge
constexpr float kMaxMiter = 4.0f;      // a sharp corner's rim stops this many half-widths out
constexpr float kMinRoundRadius = 0.5f;  // smaller corners are square

// Direction `turn` turns clockwise from twelve o'clock, y up.
Vec2 Clock(float turn) {
  const float a = turn * 2.0f * std::numbers::pi_v<float>;
  return {std::sin(a), std::cos(a)};
}

Vec2 OutwardNormal(const Vec2& from, const Vec2& to) {
  const Vec2 d = to - from;
  const float length = glm::length(d);
  return length > 0.0f ? Vec2{d.y, -d.x} / length : Vec2{0.0f};
}

}  // namespace

int ShapePainter::SegmentsPerTurn(float radius) {
  // The chord's sag is r (1 - cos(pi / n)); a quarter pixel keeps curves round.
  constexpr float kMaxSag = 0.25f;
  if (!(radius > kMaxSag)) return 8;
  const float n = std::numbers::pi_v<float> / std::acos(1.0f - kMaxSag / radius);
  return std::clamp(static_cast<int>(std::ceil(n)), 8, 256);
}

void ShapePainter::Triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
  scratch_.insert(scratch_.end(), {a, b, c});
}

void ShapePainter::Quad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
  scratch_.insert(scratch_.end(), {a, b, c, a, c, d});
}

void ShapePainter::Flush() {
  out_.AddTriangles(texture_, scratch_);
  scratch_.clear();
}

void ShapePainter::FillRect(const engine::Rect& rect, const engine::Vec4& colour) {
  out_.AddQuad(texture_, rect, {white_, white_}, colour);
}

void ShapePainter::FillRoundedRect(const engine::Rect& rect, float radius, const engine::Vec4& colour) {
  if (rect.Empty()) return;
  radius = std::min(radius, std::min(rect.Width(), rect.Height()) * 0.5f);
  if (!(radius >= kMinRoundRadius)) {
    FillRect(rect, colour);
    return;
  }
  // A quarter turn per corner, anticlockwise from the bottom right.
  const int steps = std::max(2, (SegmentsPerTurn(radius) + 3) / 4);
  const Vec2 centres[] = {{rect.max.x - radius, rect.min.y + radius},
                          {rect.max.x - radius, rect.max.y - radius},
                          {rect.min.x + radius, rect.max.y - radius},
                          {rect.min.x + radius, rect.min.y + radius}};
  outline_.clear();
  for (int corner = 0; corner < 4; ++corner)
    for (int s = 0; s <= steps; ++s) {
      // Bottom right starts pointing down (half a turn from twelve), and each corner
      // turns a quarter anticlockwise.
      const float turn = 0.5f - (static_cast<float>(corner) + static_cast<float>(s) / steps) * 0.25f;
      const Vec2 p = centres[corner] + Clock(turn) * radius;
      // Where two corners meet on a side as short as their radii, skip the repeat.
      if (outline_.empty() || glm::length(p - outline_.back()) > 1e-3f) outline_.push_back(p);
    }
  if (outline_.size() > 1 && glm::length(outline_.front() - outline_.back()) <= 1e-3f) outline_.pop_back();
  FillConvexPolygon(outline_, colour);
}

void ShapePainter::FillConvexPolygon(std::span<const Vec2> points, const engine::Vec4& colour) {
  const size_t n = points.size();
  if (n < 3) return;
  const uint32_t solid = PackColour(colour);
  const uint32_t clear = PackColour({colour.r, colour.g, colour.b, 0.0f});
  auto inner = [&](size_t i, const Vec2& miter) { return Vertex(points[i] - miter * kRim, solid); };
  auto outer = [&](size_t i, const Vec2& miter) { return Vertex(points[i] + miter * kRim, clear); };
  // Each corner moves along its miter so the rim keeps the same width on both edges.
  auto miterAt = [&](size_t i) {
    const Vec2 before = OutwardNormal(points[(i + n - 1) % n], points[i]);
    const Vec2 after = OutwardNormal(points[i], points[(i + 1) % n]);
    return (before + after) / std::max(1.0f + glm::dot(before, after), 1.0f / kMaxMiter);
  };
  std::vector<Vec2> miters(n);
  for (size_t i = 0; i < n; ++i) miters[i] = miterAt(i);
  const UiVertex first = inner(0, miters[0]);
  for (size_t i = 1; i + 1 < n; ++i) Triangle(first, inner(i, miters[i]), inner(i + 1, miters[i + 1]));
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    Quad(inner(i, miters[i]), outer(i, miters[i]), outer(j, miters[j]), inner(j, miters[j]));
  }
  Flush();
}

void ShapePainter::FillArc(const Vec2& centre, float outer, float inner, float fromTurn, float turns,
                           const engine::Vec4& colour) {
  if (!(outer > 0.0f) || turns == 0.0f || !std::isfinite(turns)) return;
  turns = std::clamp(turns, -1.0f, 1.0f);
  inner = std::clamp(inner, 0.0f, outer);
  const int segments = std::max(2, static_cast<int>(std::ceil(std::abs(turns) * SegmentsPerTurn(outer))));
  if (inner == 0.0f && std::abs(turns) == 1.0f) {
    // A whole disc: a polygon, listed anticlockwise.
    outline_.clear();
    for (int s = 0; s < segments; ++s) outline_.push_back(centre + Clock(-static_cast<float>(s) / segments) * outer);
    FillConvexPolygon(outline_, colour);
    return;
  }
  const uint32_t solid = PackColour(colour);
  const uint32_t clear = PackColour({colour.r, colour.g, colour.b, 0.0f});
  const UiVertex middle = Vertex(centre, solid);
  const float solidOuter = std::max(outer - kRim, inner);
  const float solidInner = inner > 0.0f ? std::min(inner + kRim, solidOuter) : 0.0f;
  for (int s = 0; s < segments; ++s) {
    const Vec2 a = Clock(fromTurn + turns * s / segments);
    const Vec2 b = Clock(fromTurn + turns * (s + 1) / segments);
    // The band, the rim outside it, and for a ring the rim inside it.
    if (inner == 0.0f)
      Triangle(middle, Vertex(centre + a * solidOuter, solid), Vertex(centre + b * solidOuter, solid));
    else
      Quad(Vertex(centre + a * solidInner, solid), Vertex(centre + a * solidOuter, solid),
           Vertex(centre + b * solidOuter, solid), Vertex(centre + b * solidInner, solid));
    Quad(Vertex(centre + a * solidOuter, solid), Vertex(centre + a * (outer + kRim), clear),
         Vertex(centre + b * (outer + kRim), clear), Vertex(centre + b * solidOuter, solid));
    if (inner > 0.0f)
      Quad(Vertex(centre + a * std::max(inner - kRim, 0.0f), clear), Vertex(centre + a * solidInner, solid),
           Vertex(centre + b * solidInner, solid), Vertex(centre + b * std::max(inner - kRim, 0.0f), clear));
  }
  Flush();
}

}  // namespace town
