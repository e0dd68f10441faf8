#include "app/desktop/font_atlas.h"

#include <algorithm>
#include <cmath>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace town {
namespace {

struct CodepointRange {
  char32_t first;
  int count;
};
// ASCII, Latin-1, the dashes, quotes, bullet and ellipsis of general punctuation,
// the euro sign, and last the replacement character that stands for anything else.
constexpr CodepointRange kRanges[] = {{0x20, 95}, {0xA0, 96}, {0x2013, 20}, {0x20AC, 1}, {0xFFFD, 1}};
constexpr int kGlyphCount = [] {
  int n = 0;
  for (const CodepointRange& r : kRanges) n += r.count;
  return n;
}();

int GlyphIndex(char32_t codepoint) {
  int base = 0;
  for (const CodepointRange& r : kRanges) {
    if (codepoint >= r.first && codepoint < r.first + static_cast<char32_t>(r.count))
      return base + static_cast<int>(codepoint - r.first);
    base += r.count;
  }
  return kGlyphCount - 1;
}

const std::array<int, kGlyphCount>& Codepoints() {
  static const std::array<int, kGlyphCount> all = [] {
    std::array<int, kGlyphCount> out{};
    int i = 0;
    for (const CodepointRange& r : kRanges)
      for (int k = 0; k < r.count; ++k) out[static_cast<size_t>(i++)] = static_cast<int>(r.first) + k;
    return out;
  }();
  return all;
}

constexpr int kPadding = 1;    // empty texels around each glyph, so filtering never bleeds
constexpr int kWhiteSide = 4;  // the white block; sampled at its centre
// Below this size glyphs are baked at twice the horizontal resolution, which keeps
// small text even when its pen positions fall between pixels.
constexpr float kOversampleBelow = 48.0f;

}  // namespace

struct FontAtlas::Face {
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units; descent is negative
};

struct FontAtlas::PackState {
  stbtt_pack_context context{};
  bool open = false;
  ~PackState() {
    if (open) stbtt_PackEnd(&context);
  }
};

class FontAtlas::GlyphSet final : public GlyphSource {
 public:
  GlyphSet(int face, const Face& font, float bakedSize)
      : face(face), bakedSize(bakedSize), font_(font),
        scale_(stbtt_ScaleForMappingEmToPixels(&font.info, bakedSize)) {}

  float Ascent() const override { return static_cast<float>(font_.ascent) * scale_; }
  float Descent() const override { return static_cast<float>(-font_.descent) * scale_; }
  float LineGap() const override { return static_cast<float>(font_.lineGap) * scale_; }
  GlyphInfo Glyph(char32_t codepoint) const override {
    const stbtt_packedchar& c = chars[static_cast<size_t>(GlyphIndex(codepoint))];
    constexpr auto side = static_cast<float>(kSide);
    GlyphInfo glyph;
    glyph.advance = c.xadvance;
    if (c.x1 > c.x0 && c.y1 > c.y0) {
      // The packer's offsets run down from the baseline; ours run up.
      glyph.box = {{c.xoff, -c.yoff2}, {c.xoff2, -c.yoff}};
      glyph.uv = {{c.x0 / side, c.y0 / side}, {c.x1 / side, c.y1 / side}};
    }
    return glyph;
  }
  float Kerning(char32_t left, char32_t right) const override {
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&font_.info, static_cast<int>(left), static_cast<int>(right))) *
           scale_;
  }

  const int face;
  const float bakedSize;
  std::array<stbtt_packedchar, kGlyphCount> chars{};

 private:
  const Face& font_;
  float scale_;
};

FontAtlas::FontAtlas() : pixels_(static_cast<size_t>(kSide) * kSide, 0), pack_(std::make_unique<PackState>()) {
  Reset();
}

FontAtlas::~FontAtlas() = default;

bool FontAtlas::LoadFace(FontFace face, std::vector<unsigned char> ttf, std::string& error) {
  auto loaded = std::make_unique<Face>();
  loaded->ttf = std::move(ttf);
  // The smallest table directory a font can have; shorter bytes are not one.
  constexpr size_t kMinimalFont = 12;
  const int offset = loaded->ttf.size() < kMinimalFont ? -1 : stbtt_GetFontOffsetForIndex(loaded->ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&loaded->info, loaded->ttf.data(), offset)) {
    error = "not a TrueType font";
    return false;
  }
  stbtt_GetFontVMetrics(&loaded->info, &loaded->ascent, &loaded->descent, &loaded->lineGap);
  const auto index = static_cast<size_t>(face);
  // Sets baked from the face being replaced point into it.
  std::erase_if(sets_, [&](const std::unique_ptr<GlyphSet>& s) { return s->face == static_cast<int>(index); });
  faces_[index] = std::move(loaded);
  return true;
}

bool FontAtlas::HasFace(FontFace face) const { return faces_[static_cast<size_t>(face)] != nullptr; }

float FontAtlas::BakedSize(float pixelSize) {
  const float clamped = std::clamp(pixelSize, kSmallestBaked, kLargestBaked);
  const float steps = std::round(std::log(clamped / kSmallestBaked) / std::log(kSizeStep));
  return kSmallestBaked * std::pow(kSizeStep, steps);
}

FontAtlas::Sized FontAtlas::At(FontFace face, float pixelSize) {
  int f = static_cast<int>(face);
  if (!faces_[static_cast<size_t>(f)]) f = static_cast<int>(FontFace::Regular);
  if (!faces_[static_cast<size_t>(f)] || !(pixelSize > 0.0f) || !std::isfinite(pixelSize)) return {};
  const float baked = BakedSize(pixelSize);
  for (const std::unique_ptr<GlyphSet>& set : sets_)
    if (set->face == f && set->bakedSize == baked) return {set.get(), pixelSize / baked};
  if (!full_)
    if (GlyphSet* set = Bake(f, baked)) return {set, pixelSize / baked};
  // Full for this frame: the nearest size already baked will do until the next one.
  GlyphSet* nearest = nullptr;
  for (const std::unique_ptr<GlyphSet>& set : sets_)
    if (set->face == f &&
        (!nearest || std::abs(std::log(set->bakedSize / baked)) < std::abs(std::log(nearest->bakedSize / baked))))
      nearest = set.get();
  if (!nearest) return {};
  return {nearest, pixelSize / nearest->bakedSize};
}

FontAtlas::GlyphSet* FontAtlas::Bake(int face, float bakedSize) {
  const Face& font = *faces_[static_cast<size_t>(face)];
  auto set = std::make_unique<GlyphSet>(face, font, bakedSize);
  stbtt_pack_range range{};
  range.font_size = STBTT_POINT_SIZE(bakedSize);
  // The packer takes a mutable pointer but only reads the codepoints.
  range.array_of_unicode_codepoints = const_cast<int*>(Codepoints().data());
  range.num_chars = kGlyphCount;
  range.chardata_for_range = set->chars.data();
  stbtt_PackSetOversampling(&pack_->context, bakedSize < kOversampleBelow ? 2 : 1, 1);
  changed_ = true;  // even a failed bake may have drawn some glyphs
  if (!stbtt_PackFontRanges(&pack_->context, font.ttf.data(), 0, &range, 1)) {
    full_ = true;
    return nullptr;
  }
  sets_.push_back(std::move(set));
  return sets_.back().get();
}

void FontAtlas::BeginFrame() {
  if (full_) Reset();
}

void FontAtlas::Reset() {
  sets_.clear();
  if (pack_->open) stbtt_PackEnd(&pack_->context);
  // Clears the pixels too.
  pack_->open = stbtt_PackBegin(&pack_->context, pixels_.data(), kSide, kSide, 0, kPadding, nullptr) != 0;
  full_ = !pack_->open;
  changed_ = true;
  if (!pack_->open) return;
  stbrp_rect white{};
  white.w = white.h = kWhiteSide + kPadding;
  stbtt_PackFontRangesPackRects(&pack_->context, &white, 1);
  const int x0 = white.x + kPadding, y0 = white.y + kPadding;
  for (int y = y0; y < y0 + kWhiteSide; ++y)
    std::fill_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * kSide + x0, kWhiteSide, 255);
  whiteTexel_ = engine::Vec2{static_cast<float>(x0) + kWhiteSide * 0.5f, static_cast<float>(y0) + kWhiteSide * 0.5f} /
                static_cast<float>(kSide);
}

}  // namespace town
