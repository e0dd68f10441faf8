#pragma once
// Places a label's glyphs: lines broken at '\n' and wrapped at spaces to the
// label's width, each line aligned left, centred or right, the block aligned to the
// top, middle or bottom of the label's rectangle. Baselines and line starts sit on
// whole pixels so text stays sharp. Measures come from a GlyphSource, so the same
// layout serves the baked font and the plain boxes shown when no font is found.
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/ui_rect.h"
#include "engine/ui_widgets.h"

namespace town {

// One glyph of a font, in the source's own pixels.
struct GlyphInfo {
  float advance = 0.0f;  // pen movement to the next glyph
  // The glyph's picture relative to the pen on the baseline, y up; empty for a space.
  engine::Rect box;
  engine::Rect uv;  // uv.min at the picture's top left, uv.max at its bottom right
};

class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  virtual float Ascent() const = 0;   // above the baseline, positive
  virtual float Descent() const = 0;  // below the baseline, positive
  virtual float LineGap() const = 0;  // between one line's descent and the next one's ascent
  // A codepoint the source does not hold shows as its replacement glyph.
  virtual GlyphInfo Glyph(char32_t codepoint) const = 0;
  // Extra pen movement between two neighbours (negative pulls them together).
  virtual float Kerning(char32_t left, char32_t right) const = 0;
};

struct PlacedGlyph {
  engine::Rect screen;  // pixels, origin bottom left
  engine::Rect uv;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<float> lineWidths;  // pixels, in line order
  engine::Vec2 caret{0.0f};       // the pen on the last baseline after the last character
  float lineHeight = 0.0f;        // baseline to baseline

  void Clear();
};

// Decodes UTF-8; a malformed sequence reads as U+FFFD, one per bad byte.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// Lays `text` out in `box` at `scale` times the source's size. With `wrap`, a line
// wider than the box breaks at its last space that fits; a single word wider than
// the box keeps its own line and overflows it.
void LayoutText(const GlyphSource& source, float scale, std::string_view text, const engine::Rect& box,
                engine::TextAlign alignment, bool wrap, TextLayout& out);

}  // namespace town
