#include "app/desktop/font_atlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/desktop/ui_fonts.h"

namespace town {
namespace {

using engine::Vec2;

std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped fonts (fonts-dejavu-core); tests that need them skip without.
class FontAtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::filesystem::path& folder : FontFolders()) {
      if (regular.empty() && std::filesystem::exists(folder / kRegularFontFile))
        regular = ReadBytes(folder / kRegularFontFile);
      if (bold.empty() && std::filesystem::exists(folder / kBoldFontFile)) bold = ReadBytes(folder / kBoldFontFile);
    }
    if (regular.empty() || bold.empty()) GTEST_SKIP() << "fonts-dejavu-core is not installed";
    std::string error;
    ASSERT_TRUE(atlas.LoadFace(FontFace::Regular, regular, error)) << error;
    ASSERT_TRUE(atlas.LoadFace(FontFace::Bold, bold, error)) << error;
  }

  // Coverage of the atlas at a texture coordinate.
  unsigned char At(const Vec2& uv) const {
    const auto x = static_cast<size_t>(uv.x * FontAtlas::kSide), y = static_cast<size_t>(uv.y * FontAtlas::kSide);
    return atlas.Pixels()[y * FontAtlas::kSide + x];
  }

  std::vector<unsigned char> regular, bold;
  FontAtlas atlas;
};

TEST_F(FontAtlasTest, BakesGlyphsThatAreDrawnAndMeasured) {
  const FontAtlas::Sized font = atlas.At(FontFace::Regular, 24.0f);
  ASSERT_NE(font.source, nullptr);
  EXPECT_NEAR(font.scale, 1.0f, 0.03f);
  const GlyphSource& glyphs = *font.source;
  // Em-sized: DejaVu's ascent and descent together are a little over the em.
  EXPECT_NEAR((glyphs.Ascent() + glyphs.Descent()) * font.scale, 24.0f * 1.16f, 1.0f);
  EXPECT_GT(glyphs.Glyph(U'W').advance, glyphs.Glyph(U'i').advance);
  EXPECT_LT(glyphs.Kerning(U'A', U'V'), 0.0f);

  for (char32_t c : {U'A', U'g', U'$', U'\u00E9', U'\u20AC', U'\u2026'}) {
    const GlyphInfo glyph = glyphs.Glyph(c);
    ASSERT_GT(glyph.box.Width(), 0.0f) << static_cast<uint32_t>(c);
    ASSERT_GT(glyph.uv.Width(), 0.0f) << static_cast<uint32_t>(c);
    // The glyph's picture was really drawn: its middle row has ink.
    int ink = 0;
    const float v = (glyph.uv.min.y + glyph.uv.max.y) * 0.5f;
    for (float u = glyph.uv.min.x; u < glyph.uv.max.x; u += 1.0f / FontAtlas::kSide) ink += At({u, v}) > 128;
    EXPECT_GT(ink, 0) << static_cast<uint32_t>(c);
  }
  EXPECT_EQ(glyphs.Glyph(U' ').box.Width(), 0.0f);
  // Anything outside the baked ranges shows as the replacement character.
  EXPECT_EQ(glyphs.Glyph(U'\u4E00').uv.min, glyphs.Glyph(U'\uFFFD').uv.min);
  EXPECT_EQ(At(atlas.WhiteTexel()), 255);
}

TEST_F(FontAtlasTest, EachSizeStepIsBakedOnceAndServesNearbySizes) {
  for (float size : {7.0f, 13.0f, 24.0f, 31.5f, 80.0f, 150.0f}) {
    const float baked = FontAtlas::BakedSize(size);
    EXPECT_NEAR(baked / size, 1.0f, FontAtlas::kSizeStep - 1.0f) << size;
  }
  EXPECT_FLOAT_EQ(FontAtlas::BakedSize(1.0f), FontAtlas::kSmallestBaked);
  EXPECT_NEAR(FontAtlas::BakedSize(1000.0f), FontAtlas::kLargestBaked, FontAtlas::kLargestBaked * 0.06f);

  atlas.At(FontFace::Regular, 24.0f);
  atlas.At(FontFace::Regular, FontAtlas::BakedSize(24.0f));
  EXPECT_EQ(atlas.BakedSetCount(), 1);
  atlas.At(FontFace::Bold, 24.0f);
  atlas.At(FontFace::Regular, 40.0f);
  EXPECT_EQ(atlas.BakedSetCount(), 3);

  // The same text at twice the size is twice as wide, give or take a size step.
  auto width = [&](float size) {
    const FontAtlas::Sized font = atlas.At(FontFace::Regular, size);
    TextLayout layout;
    LayoutText(*font.source, font.scale, "Townlink $1,250", {{0, 0}, {2000, 200}}, engine::TextAlign::Left, false,
               layout);
    return layout.lineWidths.at(0);
  };
  EXPECT_NEAR(width(40.0f) / width(20.0f), 2.0f, 0.05f);
  // Bold is wider than regular.
  const FontAtlas::Sized boldFont = atlas.At(FontFace::Bold, 24.0f);
  EXPECT_GT(boldFont.source->Glyph(U'm').advance, atlas.At(FontFace::Regular, 24.0f).source->Glyph(U'm').advance);
}

TEST_F(FontAtlasTest, AFullAtlasServesTheNearestSizeThenStartsAgain) {
  // Every size step of a face does not fit in one atlas: bake them until one is refused.
  bool full = false;
  for (float size = FontAtlas::kSmallestBaked; size <= FontAtlas::kLargestBaked && !full;
       size *= FontAtlas::kSizeStep) {
    const int before = atlas.BakedSetCount();
    ASSERT_NE(atlas.At(FontFace::Regular, size).source, nullptr) << size;
    full = atlas.BakedSetCount() == before;
  }
  ASSERT_TRUE(full);
  const int before = atlas.BakedSetCount();
  // Full for this frame: a new size gets the nearest one baked, never nothing.
  const FontAtlas::Sized fallback = atlas.At(FontFace::Regular, 150.0f);
  ASSERT_NE(fallback.source, nullptr);
  EXPECT_EQ(atlas.BakedSetCount(), before);

  atlas.BeginFrame();
  EXPECT_EQ(atlas.BakedSetCount(), 0);
  EXPECT_EQ(At(atlas.WhiteTexel()), 255);
  EXPECT_NE(atlas.At(FontFace::Regular, 150.0f).source, nullptr);
  EXPECT_EQ(atlas.BakedSetCount(), 1);
}

TEST(FontAtlas, RefusesWhatIsNotAFontAndHasNoTextWithoutOne) {
  FontAtlas atlas;
  std::string error;
  EXPECT_FALSE(atlas.LoadFace(FontFace::Regular, {}, error));
  EXPECT_FALSE(atlas.LoadFace(FontFace::Regular, std::vector<unsigned char>(64, 0x5A), error));
  EXPECT_EQ(error, "not a TrueType font");
  EXPECT_FALSE(atlas.HasFace(FontFace::Regular));
  EXPECT_EQ(atlas.At(FontFace::Regular, 24.0f).source, nullptr);
  EXPECT_EQ(atlas.At(FontFace::Bold, 24.0f).source, nullptr);
}

}  // namespace
}  // namespace town
