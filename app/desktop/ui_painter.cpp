#include "app/desktop/ui_painter.h"

#include <algorithm>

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

}  // namespace

SpriteShape ShapeOfSprite(std::string_view sprite) {
  if (sprite.empty()) return SpriteShape::Rect;
  if (sprite == "circle" || sprite == "dot") return SpriteShape::Circle;
  if (sprite == "ring") return SpriteShape::Ring;
  return SpriteShape::Rounded;
}

void UiPainter::Paint(const std::vector<engine::UiDrawItem>& items, FontAtlas& atlas, TextureId atlasTexture,
                      UiBatcher& out) {
  ShapePainter shapes(out, atlasTexture, atlas.WhiteTexel());
  for (const engine::UiDrawItem& item : items) {
    out.SetClip(item.clip);
    if (out.ClipIsEmpty()) continue;
    if (item.image) PaintImage(item, shapes);
    if (item.label) PaintLabel(item, atlas, atlasTexture, out);
  }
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
  }
}

void UiPainter::PaintLabel(const engine::UiDrawItem& item, FontAtlas& atlas, TextureId atlasTexture,
                           UiBatcher& out) {
  const engine::Label& label = *item.label;
  const float pixelSize = label.fontSize * item.pixelScale;
  const bool caret = ShowsCaret(item);
  if (!(pixelSize >= 1.0f) || label.color.a <= 0.0f || (label.text.empty() && !caret)) return;
  const FontAtlas::Sized font = atlas.At(FaceFor(*item.object), pixelSize);
  const BoxGlyphs boxes(atlas.WhiteTexel());
  const GlyphSource& source = font.source ? *font.source : boxes;
  const float scale = font.source ? font.scale : pixelSize;
  LayoutText(source, scale, label.text, item.rect, label.alignment, true, layout_);
  for (const PlacedGlyph& glyph : layout_.glyphs) out.AddQuad(atlasTexture, glyph.screen, glyph.uv, label.color);
  if (caret) {
    // A bar the height of the line just after the last character.
    const float width = std::max(1.0f, pixelSize / 14.0f);
    const Rect bar{{layout_.caret.x + 1.0f, layout_.caret.y - source.Descent() * scale},
                   {layout_.caret.x + 1.0f + width, layout_.caret.y + source.Ascent() * scale}};
    const Vec2 white = atlas.WhiteTexel();
    out.AddQuad(atlasTexture, bar, {white, white}, label.color);
  }
}

}  // namespace town
