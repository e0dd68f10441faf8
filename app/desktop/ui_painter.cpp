#include "app/desktop/ui_painter.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/emoji_faces.h"
#include "app/desktop/icon_badges.h"
#include "app/desktop/ui_shapes.h"
#include "engine/game_object.h"
#include "engine/ui_controls.h"
#include "engine/ui_text_field.h"
#include "engine/ui_widgets.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

// Stands in for a font that is not installed: every visible character is a box of
// the label's colour, so layout, alignment and colour still show. Measures are per
// em; the layout scales them to the label's size.
class BoxGlyphs final : public GlyphSource {
 public:
  explicit BoxGlyphs(const Vec2& white) : white_(white) {}
  float Ascent() const override { return 0.8f; }
  float Descent() const override { return 0.2f; }
  float LineGap() const override { return 0.1f; }
  GlyphInfo Glyph(char32_t codepoint) const override {
    GlyphInfo glyph;
    glyph.advance = 0.6f;
    if (codepoint != U' ' && codepoint != 0xA0) {
      glyph.box = {{0.08f, 0.0f}, {0.52f, 0.7f}};
      glyph.uv = {white_, white_};
    }
    return glyph;
  }
  float Kerning(char32_t, char32_t) const override { return 0.0f; }

 private:
  Vec2 white_;
};

// Captions of buttons and toggles (on the control or on a child of it) are bold,
// so what can be pressed reads apart from what only informs.
FontFace FaceFor(const engine::GameObject& object) {
  if (object.GetComponent<engine::Selectable>()) return FontFace::Bold;
  const engine::GameObject* parent = object.ParentObject();
  return parent && parent->GetComponent<engine::Selectable>() ? FontFace::Bold : FontFace::Regular;
}

// The text field whose text this label shows while it has the keyboard.
bool ShowsCaret(const engine::UiDrawItem& item) {
  const auto* field = item.object->GetComponentInParent<engine::TextField>();
  return field && field->IsEditing() && field->textLabel.Get() == item.label;
}

// The outermost canvas the object is drawn in.
const engine::UiCanvas* RootCanvasOf(const engine::GameObject& object) {
  const engine::UiCanvas* root = nullptr;
  for (const engine::GameObject* o = &object; o; o = o->ParentObject())
    if (const auto* canvas = o->GetComponent<engine::UiCanvas>(); canvas && canvas->Enabled()) root = canvas;
  return root;
}

Vec2 Grown(const Vec2& p, const Vec2& about, float factor) { return about + (p - about) * factor; }

float Luminance(const Vec4& colour) { return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b; }

// A badge's text fills its disc: one character large, two or more smaller.
float BadgeTextSize(float radius, std::string_view text) {
  if (text.size() <= 1) return radius * 1.15f;
  if (text.size() == 2) return radius * 0.85f;
  return radius * 0.6f;
}

}  // namespace

SpriteShape ShapeOfSprite(std::string_view sprite) {
  if (sprite.empty()) return SpriteShape::Rect;
  if (sprite == "circle" || sprite == "dot") return SpriteShape::Circle;
  if (sprite == "ring") return SpriteShape::Ring;
  if (BadgeForSprite(sprite)) return SpriteShape::Badge;
  if (FaceForSprite(sprite)) return SpriteShape::Face;
  return SpriteShape::Rounded;
}

void UiPainter::Paint(const std::vector<engine::UiDrawItem>& items, FontAtlas& atlas, TextureId atlasTexture,
                      UiBatcher& out) {
  ShapePainter shapes(out, atlasTexture, atlas.WhiteTexel());
  growths_.clear();
  for (const engine::UiDrawItem& drawn : items) {
    engine::UiDrawItem item = drawn;
    if (const Growth growth = GrowthOf(drawn); growth.factor != 1.0f) {
      item.rect = {Grown(drawn.rect.min, growth.about, growth.factor), Grown(drawn.rect.max, growth.about, growth.factor)};
      item.pixelScale *= growth.factor;
    }
    out.SetClip(item.clip);
    if (out.ClipIsEmpty()) continue;
    if (item.image) {
      PaintImage(item, shapes);
      PaintBadgeText(item, atlas, atlasTexture, out);
    }
    if (item.label) PaintLabel(item, atlas, atlasTexture, out);
  }
}

UiPainter::Growth UiPainter::GrowthOf(const engine::UiDrawItem& item) {
  const engine::UiCanvas* canvas = item.object ? RootCanvasOf(*item.object) : nullptr;
  if (!canvas || canvas->mode != engine::CanvasMode::WorldSpace) return {};
  for (const auto& [known, growth] : growths_)
    if (known == canvas) return growth;
  Growth growth;
  const bool takesTaps = canvas->Owner().GetComponentInChildren<engine::Selectable>() != nullptr;
  // A world-space frame ignores the screen size.
  const engine::UiFrame frame = canvas->RootFrame(Vec2{0.0f});
  const float scale = std::abs(frame.scale.y);
  if (!takesTaps && scale > 0.0f && scale < kMinWorldPixelScale) growth = {kMinWorldPixelScale / scale, frame.offset};
  growths_.emplace_back(canvas, growth);
  return growth;
}

void UiPainter::PaintImage(const engine::UiDrawItem& item, ShapePainter& shapes) {
  const engine::Image& image = *item.image;
  const Vec4 colour = image.color * item.tint;
  if (colour.a <= 0.0f) return;
  const SpriteShape shape = ShapeOfSprite(image.sprite);
  const Rect& whole = item.rect;
  if (image.fillMethod == engine::FillMethod::Radial) {
    // A dial in the middle of the rectangle, swept clockwise from twelve o'clock.
    const float fraction = image.FillFraction();
    if (fraction <= 0.0f) return;
    const float radius = std::min(whole.Width(), whole.Height()) * 0.5f;
    const float hole = shape == SpriteShape::Ring ? radius * kRingHole : 0.0f;
    shapes.FillArc(whole.Center(), radius, hole, 0.0f, image.fillFromEnd ? -fraction : fraction, colour);
    return;
  }
  const Rect rect = image.FilledRect(whole);
  if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
  const float radius = std::min(rect.Width(), rect.Height()) * 0.5f;
  switch (shape) {
    case SpriteShape::Rect: shapes.FillRect(rect, colour); break;
    case SpriteShape::Rounded: shapes.FillRoundedRect(rect, kCornerRadius * item.pixelScale, colour); break;
    case SpriteShape::Circle: shapes.FillArc(rect.Center(), radius, 0.0f, 0.0f, 1.0f, colour); break;
    case SpriteShape::Ring: shapes.FillArc(rect.Center(), radius, radius * kRingHole, 0.0f, 1.0f, colour); break;
    case SpriteShape::Badge: {
      // A white rim keeps the badge apart from grass, roads and buildings alike; the
      // image's own colour (white unless tinted) and the control's state tint it.
      const float inner = radius * (1.0f - kBadgeRim);
      shapes.FillArc(rect.Center(), radius, inner, 0.0f, 1.0f, colour);
      shapes.FillArc(rect.Center(), inner, 0.0f, 0.0f, 1.0f, BadgeForSprite(image.sprite)->colour * colour);
      break;
    }
    case SpriteShape::Face: {
      // The image's colour (white unless tinted) tints the mood's own colour.
      const EmojiFace face = *FaceForSprite(image.sprite);
      const Vec4 skin = FaceColour(face) * Vec4{colour.r, colour.g, colour.b, 1.0f};
      PaintEmojiFace(shapes, face, rect.Center(), radius, skin, colour.a);
      break;
    }
  }
}

void UiPainter::PaintBadgeText(const engine::UiDrawItem& item, FontAtlas& atlas, TextureId atlasTexture,
                               UiBatcher& out) {
  const engine::Image& image = *item.image;
  const IconBadge* badge = BadgeForSprite(image.sprite);
  const Vec4 colour = image.color * item.tint;
  if (!badge || colour.a <= 0.0f || image.fillMethod == engine::FillMethod::Radial) return;
  const Rect& rect = item.rect;
  const float radius = std::min(rect.Width(), rect.Height()) * 0.5f;
  const TextStyle style{BadgeTextSize(radius, badge->text), {1.0f, 1.0f, 1.0f, colour.a}, FontFace::Bold,
                        engine::TextAlign::Center};
  PaintText(badge->text, rect, style, atlas, atlasTexture, out);
}

void UiPainter::PaintLabel(const engine::UiDrawItem& item, FontAtlas& atlas, TextureId atlasTexture,
                           UiBatcher& out) {
  const engine::Label& label = *item.label;
  const float pixelSize = label.fontSize * item.pixelScale;
  const bool caret = ShowsCaret(item);
  if (!(pixelSize >= 1.0f) || label.color.a <= 0.0f || (label.text.empty() && !caret)) return;
  const TextStyle style{pixelSize, label.color, FaceFor(*item.object), label.alignment};
  const LineMetrics line = PaintText(label.text, item.rect, style, atlas, atlasTexture, out);
  if (caret) {
    // A bar the height of the line just after the last character.
    const float width = std::max(1.0f, pixelSize / 14.0f);
    const Rect bar{{layout_.caret.x + 1.0f, layout_.caret.y - line.descent},
                   {layout_.caret.x + 1.0f + width, layout_.caret.y + line.ascent}};
    const Vec2 white = atlas.WhiteTexel();
    out.AddQuad(atlasTexture, bar, {white, white}, label.color);
  }
}

UiPainter::LineMetrics UiPainter::PaintText(std::string_view text, const Rect& rect, const TextStyle& style, FontAtlas& atlas,
                           TextureId atlasTexture, UiBatcher& out) {
  const FontAtlas::Sized font = atlas.At(style.face, style.pixelSize);
  const BoxGlyphs boxes(atlas.WhiteTexel());
  const GlyphSource& source = font.source ? *font.source : boxes;
  const float scale = font.source ? font.scale : style.pixelSize;
  LayoutText(source, scale, text, rect, style.alignment, true, layout_);
  if (Luminance(style.colour) >= kRimmedTextLuminance) {
    // Eight shifted copies under the glyphs: a rim that follows every letter.
    const float d = std::max(1.0f, std::round(style.pixelSize * kTextRimPerPixel));
    const Vec4 rim{kTextRimColour.r, kTextRimColour.g, kTextRimColour.b, kTextRimColour.a * style.colour.a};
    constexpr Vec2 kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f},
                                    {-0.7f, -0.7f}};
    for (const Vec2& direction : kDirections) {
      const Vec2 shift = direction * d;
      for (const PlacedGlyph& glyph : layout_.glyphs)
        out.AddQuad(atlasTexture, {glyph.screen.min + shift, glyph.screen.max + shift}, glyph.uv, rim);
    }
  }
  for (const PlacedGlyph& glyph : layout_.glyphs) out.AddQuad(atlasTexture, glyph.screen, glyph.uv, style.colour);
  return {source.Ascent() * scale, source.Descent() * scale};
}

}  // namespace town
