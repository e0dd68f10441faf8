#include "app/desktop/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace town {
namespace {

using engine::Rect;
using engine::TextAlign;

// Every character is 10 wide (a space 5) with an 8 x 8 picture one unit in from the
// pen; "AV" pulls together by 3.
class FixedGlyphs final : public GlyphSource {
 public:
  float Ascent() const override { return 8.0f; }
  float Descent() const override { return 2.0f; }
  float LineGap() const override { return 1.0f; }
  GlyphInfo Glyph(char32_t c) const override {
    GlyphInfo g;
    g.advance = c == U' ' ? 5.0f : 10.0f;
    if (c != U' ') g.box = {{1.0f, 0.0f}, {9.0f, 8.0f}};
    return g;
  }
  float Kerning(char32_t left, char32_t right) const override {
    return left == U'A' && right == U'V' ? -3.0f : 0.0f;
  }
};

const FixedGlyphs kGlyphs;

TextLayout Layout(std::string_view text, const Rect& box, TextAlign align = TextAlign::TopLeft, bool wrap = true,
                  float scale = 1.0f) {
  TextLayout layout;
  LayoutText(kGlyphs, scale, text, box, align, wrap, layout);
  return layout;
}

// The pen (left end of the baseline) of the first glyph.
engine::Vec2 FirstPen(const TextLayout& layout) { return layout.glyphs.at(0).screen.min - engine::Vec2{1.0f, 0.0f}; }

TEST(TextLayout, AlignsTheLineInTheBoxOnWholePixels) {
  // "abc" is 30 wide; a line is 10 high from descent to ascent. The box is an odd
  // 101 x 51 so centring lands between pixels and must round.
  const Rect box{{0, 0}, {101, 51}};
  struct Case {
    TextAlign align;
    float x, baseline;
  };
  const Case cases[] = {
      {TextAlign::TopLeft, 0, 43},   {TextAlign::Top, 36, 43},    {TextAlign::TopRight, 71, 43},
      {TextAlign::Left, 0, 23},      {TextAlign::Center, 36, 23}, {TextAlign::Right, 71, 23},
      {TextAlign::BottomLeft, 0, 2}, {TextAlign::Bottom, 36, 2},  {TextAlign::BottomRight, 71, 2},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Layout("abc", box, c.align);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    const engine::Vec2 pen = FirstPen(layout);
    EXPECT_FLOAT_EQ(pen.x, c.x) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(pen.y, c.baseline) << static_cast<int>(c.align);
    EXPECT_FLOAT_EQ(layout.glyphs[2].screen.min.x, pen.x + 21.0f);
  }
}

TEST(TextLayout, ScalesMeasuresAndAppliesKerning) {
  const TextLayout plain = Layout("AVA", {{0, 0}, {500, 100}});
  EXPECT_FLOAT_EQ(plain.lineWidths.at(0), 27.0f);
  EXPECT_FLOAT_EQ(plain.glyphs[1].screen.min.x - plain.glyphs[0].screen.min.x, 7.0f);
  EXPECT_FLOAT_EQ(plain.caret.x, 27.0f);

  const TextLayout doubled = Layout("AVA", {{0, 0}, {500, 100}}, TextAlign::TopLeft, true, 2.0f);
  EXPECT_FLOAT_EQ(doubled.lineWidths.at(0), 54.0f);
  EXPECT_FLOAT_EQ(doubled.lineHeight, 22.0f);
  EXPECT_FLOAT_EQ(doubled.glyphs[0].screen.Height(), 16.0f);
}

TEST(TextLayout, BreaksLinesAtNewlinesAndWrapsAtSpaces) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<float> lineWidths;
  };
  const Case cases[] = {
      {"aa bb cc", 50, true, {45, 20}},       // "aa bb" fits exactly; the break's space goes
      {"aa bb cc", 44, true, {20, 20, 20}},   // nothing past one word fits
      {"aa bb cc", 44, false, {70}},          // no wrapping: one line overflows
      {"aaaaaaaa bb", 50, true, {80, 20}},    // a word wider than the box keeps a line to itself
      {"a\n\nb", 500, true, {10, 0, 10}},     // an empty line is a line
      {"aa   bb", 22, true, {20, 20}},        // a run of spaces at a break goes too
      {"", 50, true, {0}},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Layout(c.text, {{0, 0}, {c.width, 200}}, TextAlign::TopLeft, c.wrap);
    EXPECT_EQ(layout.lineWidths, c.lineWidths) << c.text << " in " << c.width;
  }
  // Lines run down a line height apart, each starting at the left edge.
  const TextLayout layout = Layout("aa bb cc", {{0, 0}, {44, 200}});
  ASSERT_EQ(layout.glyphs.size(), 6u);
  EXPECT_FLOAT_EQ(layout.glyphs[2].screen.min.x, 1.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[0].screen.min.y - layout.glyphs[2].screen.min.y, 11.0f);
  EXPECT_FLOAT_EQ(layout.glyphs[2].screen.min.y - layout.glyphs[4].screen.min.y, 11.0f);
}

TEST(TextLayout, CentresAWrappedBlockAsAWhole) {
  // Two lines of 10 high, 11 apart: 21 high in a box 51 high.
  const TextLayout layout = Layout("aa bb", {{0, 0}, {30, 51}}, TextAlign::Center);
  ASSERT_EQ(layout.lineWidths.size(), 2u);
  const float top = layout.glyphs[0].screen.min.y + 8.0f;    // first line's ascent
  const float bottom = layout.glyphs[2].screen.min.y - 2.0f;  // last line's descent
  EXPECT_NEAR((top + bottom) * 0.5f, 25.5f, 0.5f);
  EXPECT_FLOAT_EQ(top - bottom, 21.0f);
}

TEST(TextLayout, DecodesUtf8AndReplacesWhatIsBroken) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"a\xC3\xA9", U"a\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC3", U"\uFFFD"},                        // cut short
      {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},    // a surrogate
      {"\xFF" "b", U"\uFFFD" "b"},
  };
  for (const Case& c : cases) {
    const std::vector<char32_t> decoded = DecodeUtf8(c.text);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace town
