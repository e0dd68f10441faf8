#include "app/desktop/text_layout.h"

#include <cmath>

namespace town {
namespace {

using engine::TextAlign;
using engine::Vec2;

constexpr char32_t kReplacement = 0xFFFD;

// -1 for the left edge, 0 for the centre, 1 for the right (or top for vertical).
int Horizontal(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft: return -1;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight: return 1;
    default: return 0;
  }
}

int Vertical(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
    case TextAlign::Top:
    case TextAlign::TopRight: return 1;
    case TextAlign::BottomLeft:
    case TextAlign::Bottom:
    case TextAlign::BottomRight: return -1;
    default: return 0;
  }
}

// A line is a run of codepoints [begin, end) of the decoded text.
struct Line {
  size_t begin;
  size_t end;
  float width;
};

class Measurer {
 public:
  Measurer(const GlyphSource& source, float scale) : source_(source), scale_(scale) {}
  // Width of [begin, end) from the first pen position to the last advance.
  float Width(const std::vector<char32_t>& text, size_t begin, size_t end) const {
    float width = 0.0f;
    for (size_t i = begin; i < end; ++i) {
      if (i > begin) width += source_.Kerning(text[i - 1], text[i]) * scale_;
      width += source_.Glyph(text[i]).advance * scale_;
    }
    return width;
  }

 private:
  const GlyphSource& source_;
  float scale_;
};

// Breaks one paragraph (no '\n' inside) into lines no wider than `limit`, at spaces.
// The spaces where a line breaks belong to neither line.
void WrapParagraph(const std::vector<char32_t>& text, size_t begin, size_t end, float limit, bool wrap,
                   const Measurer& measure, std::vector<Line>& lines) {
  if (!wrap) {
    lines.push_back({begin, end, measure.Width(text, begin, end)});
    return;
  }
  for (size_t lineBegin = begin;;) {
    // Grow the line a word (with the spaces before it) at a time while it fits; the
    // first word always goes in, however wide.
    size_t fitEnd = lineBegin;
    for (bool first = true;; first = false) {
      size_t wordEnd = fitEnd;
      while (wordEnd < end && text[wordEnd] == U' ') ++wordEnd;
      while (wordEnd < end && text[wordEnd] != U' ') ++wordEnd;
      if (!first && measure.Width(text, lineBegin, wordEnd) > limit) break;
      fitEnd = wordEnd;
      if (wordEnd == end) break;
    }
    lines.push_back({lineBegin, fitEnd, measure.Width(text, lineBegin, fitEnd)});
    lineBegin = fitEnd;
    while (lineBegin < end && text[lineBegin] == U' ') ++lineBegin;
    if (lineBegin >= end) return;
  }
}

}  // namespace

void TextLayout::Clear() {
  glyphs.clear();
  lineWidths.clear();
  caret = Vec2{0.0f};
  lineHeight = 0.0f;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      cp = cp << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are as bad as broken bytes.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kSmallest[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void LayoutText(const GlyphSource& source, float scale, std::string_view text, const engine::Rect& box,
                TextAlign alignment, bool wrap, TextLayout& out) {
  out.Clear();
  const std::vector<char32_t> codepoints = DecodeUtf8(text);
  const Measurer measure(source, scale);
  std::vector<Line> lines;
  for (size_t begin = 0;;) {
    size_t end = begin;
    while (end < codepoints.size() && codepoints[end] != U'\n') ++end;
    WrapParagraph(codepoints, begin, end, box.Width(), wrap, measure, lines);
    if (end == codepoints.size()) break;
    begin = end + 1;
  }

  const float ascent = source.Ascent() * scale, descent = source.Descent() * scale;
  out.lineHeight = (source.Ascent() + source.Descent() + source.LineGap()) * scale;
  const float blockHeight = static_cast<float>(lines.size() - 1) * out.lineHeight + ascent + descent;
  float firstBaseline = 0.0f;
  switch (Vertical(alignment)) {
    case 1: firstBaseline = box.max.y - ascent; break;
    case -1: firstBaseline = box.min.y + blockHeight - ascent; break;
    default: firstBaseline = box.Center().y + blockHeight * 0.5f - ascent; break;
  }

  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    out.lineWidths.push_back(line.width);
    float x = box.min.x;
    if (Horizontal(alignment) == 0) x = box.Center().x - line.width * 0.5f;
    if (Horizontal(alignment) == 1) x = box.max.x - line.width;
    Vec2 pen{std::round(x), std::round(firstBaseline - static_cast<float>(n) * out.lineHeight)};
    for (size_t i = line.begin; i < line.end; ++i) {
      if (i > line.begin) pen.x += source.Kerning(codepoints[i - 1], codepoints[i]) * scale;
      const GlyphInfo glyph = source.Glyph(codepoints[i]);
      if (glyph.box.Width() > 0.0f && glyph.box.Height() > 0.0f)
        out.glyphs.push_back({{pen + glyph.box.min * scale, pen + glyph.box.max * scale}, glyph.uv});
      pen.x += glyph.advance * scale;
    }
    out.caret = pen;
  }
}

}  // namespace town
