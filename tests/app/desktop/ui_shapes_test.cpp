#include "app/desktop/ui_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

float Alpha(const UiVertex& v) { return static_cast<float>(v.rgba >> 24) / 255.0f; }

// The area a shape covers: each triangle's area times its mean alpha. The soft
// rim fades linearly across the true edge, so this is the shape's own area.
float CoveredArea(const std::vector<UiVertex>& vertices) {
  float area = 0.0f;
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec2 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
    const float twice = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    area += 0.5f * twice * (Alpha(vertices[i]) + Alpha(vertices[i + 1]) + Alpha(vertices[i + 2])) / 3.0f;
  }
  return area;
}

TEST(ShapePainter, ShapesCoverTheirAreaAndStayInTheirBounds) {
  const Vec2 centre{100, 100};
  struct Case {
    const char* name;
    std::function<void(ShapePainter&)> paint;
    float area;
    Rect bounds;  // where every fully opaque vertex must lie
  };
  const Case cases[] = {
      {"rounded rect",
       [](ShapePainter& s) {
         s.FillRoundedRect({{20, 40}, {180, 100}}, 12, engine::Vec4{1});
       },
       160 * 60 - (4 - kPi) * 144,
       {{20, 40}, {180, 100}}},
      {"radius past half the height",
       [](ShapePainter& s) {
         s.FillRoundedRect({{0, 0}, {100, 20}}, 50, engine::Vec4{1});
       },
       80 * 20 + kPi * 100,
       {{0, 0}, {100, 20}}},
      {"disc",
       [&](ShapePainter& s) { s.FillArc(centre, 40, 0, 0, 1, engine::Vec4{1}); },
       kPi * 1600,
       {{60, 60}, {140, 140}}},
      {"quarter pie, clockwise from twelve",
       [&](ShapePainter& s) { s.FillArc(centre, 40, 0, 0, 0.25f, engine::Vec4{1}); },
       kPi * 400,
       {{100, 100}, {140, 140}}},
      {"quarter pie, anticlockwise",
       [&](ShapePainter& s) { s.FillArc(centre, 40, 0, 0, -0.25f, engine::Vec4{1}); },
       kPi * 400,
       {{60, 100}, {100, 140}}},
      {"ring",
       [&](ShapePainter& s) { s.FillArc(centre, 40, 30, 0, 1, engine::Vec4{1}); },
       kPi * (1600 - 900),
       {{60, 60}, {140, 140}}},
      {"half ring",
       [&](ShapePainter& s) { s.FillArc(centre, 40, 30, 0, 0.5f, engine::Vec4{1}); },
       kPi * (1600 - 900) / 2,
       {{100, 60}, {140, 140}}},
  };
  for (const Case& c : cases) {
    UiBatcher batcher;
    batcher.Begin(400, 400);
    ShapePainter shapes(batcher, 5, {0.5f, 0.5f});
    c.paint(shapes);
    const std::vector<UiVertex>& vertices = batcher.Vertices();
    ASSERT_FALSE(vertices.empty()) << c.name;
    EXPECT_NEAR(CoveredArea(vertices), c.area, c.area * 0.015f) << c.name;
    for (const UiVertex& v : vertices) {
      if (Alpha(v) < 1.0f) continue;
      EXPECT_GE(v.position.x, c.bounds.min.x - 1e-3f) << c.name;
      EXPECT_LE(v.position.x, c.bounds.max.x + 1e-3f) << c.name;
      EXPECT_GE(v.position.y, c.bounds.min.y - 1e-3f) << c.name;
      EXPECT_LE(v.position.y, c.bounds.max.y + 1e-3f) << c.name;
      EXPECT_EQ(v.uv, Vec2(0.5f, 0.5f)) << c.name;  // every shape samples the white block
    }
    ASSERT_EQ(batcher.Batches().size(), 1u) << c.name;
    EXPECT_EQ(batcher.Batches()[0].texture, 5u) << c.name;
  }
}

TEST(ShapePainter, NothingForAnEmptySweepOrRadius) {
  UiBatcher batcher;
  batcher.Begin(100, 100);
  ShapePainter shapes(batcher, 1, {0, 0});
  shapes.FillArc({50, 50}, 20, 0, 0, 0, engine::Vec4{1});
  shapes.FillArc({50, 50}, 0, 0, 0, 1, engine::Vec4{1});
  shapes.FillArc({50, 50}, 20, 0, 0, std::nanf(""), engine::Vec4{1});
  shapes.FillRoundedRect({{10, 10}, {5, 5}}, 3, engine::Vec4{1});
  EXPECT_TRUE(batcher.Vertices().empty());
}

TEST(ShapePainter, CurvesGetMoreSegmentsAsTheyGrow) {
  int previous = 0;
  for (float radius : {2.0f, 10.0f, 40.0f, 160.0f}) {
    const int segments = ShapePainter::SegmentsPerTurn(radius);
    EXPECT_GE(segments, previous) << radius;
    // The chord's sag stays within a quarter pixel (up to the cap for huge curves).
    EXPECT_LE(radius * (1.0f - std::cos(kPi / static_cast<float>(segments))), 0.25f + 1e-4f) << radius;
    previous = segments;
  }
}

}  // namespace
}  // namespace town
