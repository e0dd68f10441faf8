#include "app/desktop/ui_batcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace town {
namespace {

using engine::Rect;

const Rect kUnitUv{{0, 0}, {1, 1}};
const engine::Vec4 kWhite{1.0f};

TEST(UiBatcher, SplitsBatchesOnlyWhereTheTextureOrTheClipChanges) {
  UiBatcher batcher;
  batcher.Begin(200, 100);
  const Rect quad{{10, 10}, {20, 20}};
  const Rect window{{0, 0}, {50, 50}};
  struct Step {
    TextureId texture;
    bool clipped;
  };
  const Step steps[] = {{1, false}, {1, false}, {2, false}, {1, true}, {1, true}, {1, false}};
  for (const Step& step : steps) {
    batcher.SetClip(step.clipped ? window : Rect{{0, 0}, {200, 100}});
    batcher.AddQuad(step.texture, quad, kUnitUv, kWhite);
  }
  const std::vector<UiBatch>& batches = batcher.Batches();
  ASSERT_EQ(batches.size(), 4u);
  const TextureId textures[] = {1, 2, 1, 1};
  const uint32_t counts[] = {12, 6, 12, 6};
  const ScissorBox screen{0, 0, 200, 100}, clipped{0, 0, 50, 50};
  const ScissorBox scissors[] = {screen, screen, clipped, screen};
  uint32_t next = 0;
  for (size_t i = 0; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].texture, textures[i]) << i;
    EXPECT_EQ(batches[i].vertexCount, counts[i]) << i;
    EXPECT_EQ(batches[i].scissor, scissors[i]) << i;
    EXPECT_EQ(batches[i].firstVertex, next) << i;  // batches tile the one vertex list in order
    next += batches[i].vertexCount;
  }
  EXPECT_EQ(next, batcher.Vertices().size());

  batcher.Begin(200, 100);
  EXPECT_TRUE(batcher.Batches().empty());
  EXPECT_TRUE(batcher.Vertices().empty());
}

TEST(UiBatcher, RoundsTheClipToPixelsAndCutsItToTheScreen) {
  struct Case {
    Rect clip;
    ScissorBox expected;
  };
  const Case cases[] = {
      {{{-5, 10.4f}, {50.6f, 900}}, {0, 10, 51, 190}},
      {{{10.5f, 20.5f}, {30.49f, 40.51f}}, {11, 21, 19, 20}},
      {{{150, 150}, {300, 300}}, {150, 150, 50, 50}},
      {{{60, 60}, {40, 40}}, {60, 60, 0, 0}},  // scrolled out of its window: empty
  };
  for (const Case& c : cases) {
    UiBatcher batcher;
    batcher.Begin(200, 200);
    batcher.SetClip(c.clip);
    batcher.AddQuad(7, {{0, 0}, {200, 200}}, kUnitUv, kWhite);
    const bool empty = c.expected.width == 0 || c.expected.height == 0;
    EXPECT_EQ(batcher.ClipIsEmpty(), empty);
    if (empty) {
      EXPECT_TRUE(batcher.Batches().empty());
    } else {
      ASSERT_EQ(batcher.Batches().size(), 1u);
      EXPECT_EQ(batcher.Batches()[0].scissor, c.expected);
    }
  }
}

TEST(UiBatcher, SkipsGeometryEntirelyOutsideTheClipAndKeepsWhatTouchesIt) {
  UiBatcher batcher;
  batcher.Begin(200, 200);
  batcher.SetClip({{50, 50}, {100, 100}});
  batcher.AddQuad(1, {{0, 0}, {50, 50}}, kUnitUv, kWhite);      // meets only at the corner
  batcher.AddQuad(1, {{120, 60}, {140, 80}}, kUnitUv, kWhite);  // beside it
  batcher.AddQuad(1, {{60, 60}, {60, 80}}, kUnitUv, kWhite);    // no width
  EXPECT_TRUE(batcher.Vertices().empty());
  batcher.AddQuad(1, {{90, 90}, {130, 130}}, kUnitUv, kWhite);  // half in: the scissor cuts the rest
  EXPECT_EQ(batcher.Vertices().size(), 6u);
  const UiVertex outside[] = {{{0, 0}, {0, 0}, 0}, {{10, 0}, {0, 0}, 0}, {{0, 10}, {0, 0}, 0}};
  batcher.AddTriangles(1, outside);
  EXPECT_EQ(batcher.Vertices().size(), 6u);
  const UiVertex inside[] = {{{60, 60}, {0, 0}, 0}, {{70, 60}, {0, 0}, 0}, {{60, 70}, {0, 0}, 0}, {{1, 1}, {0, 0}, 0}};
  batcher.AddTriangles(1, inside);  // the fourth vertex is no whole triangle: dropped
  EXPECT_EQ(batcher.Vertices().size(), 9u);
}

TEST(UiBatcher, QuadCornersTakeTheirTextureCornersAndTheColour) {
  UiBatcher batcher;
  batcher.Begin(100, 100);
  batcher.AddQuad(3, {{10, 20}, {30, 60}}, {{0.25f, 0.5f}, {0.75f, 1.0f}}, {1.0f, 0.5f, 0.0f, 1.0f});
  ASSERT_EQ(batcher.Vertices().size(), 6u);
  for (const UiVertex& v : batcher.Vertices()) {
    // The top of the rectangle shows the texture's top row (uv.min.y), the left edge uv.min.x.
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x == 10 ? 0.25f : 0.75f);
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y == 60 ? 0.5f : 1.0f);
    EXPECT_EQ(v.rgba, 0xFF0080FFu);  // red in the lowest byte
  }
}

}  // namespace
}  // namespace town
