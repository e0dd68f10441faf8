#pragma once
// Turns the UI's draw list into the batcher's triangles: each image as the shape
// its sprite name stands for (until real sprites exist), cut by its fill; each label
// as laid-out glyphs from the font atlas (plain boxes when no font was found); a
// caret in the text field being edited. Items are painted in draw-list order under
// their own clip, so scroll views cut what they hold.
#include <string_view>
#include <vector>

#include "app/desktop/font_atlas.h"
#include "app/desktop/text_layout.h"
#include "app/desktop/ui_batcher.h"
#include "engine/ui_system.h"

namespace town {

class ShapePainter;

// What an image's sprite name draws. An empty name is a plain rectangle, a few
// names are round shapes, and any other name (a panel, a button, an icon not drawn
// yet) is a rounded rectangle of the image's colour.
enum class SpriteShape { Rect, Rounded, Circle, Ring };
SpriteShape ShapeOfSprite(std::string_view sprite);

class UiPainter {
 public:
  // Corner radius of rounded shapes, in canvas units.
  static constexpr float kCornerRadius = 10.0f;
  // A ring's hole, as a share of its radius.
  static constexpr float kRingHole = 0.68f;

  // Paints `items` into `out` (already begun for this frame's screen), sampling the
  // atlas, which the renderer knows as `atlasTexture`.
  void Paint(const std::vector<engine::UiDrawItem>& items, FontAtlas& atlas, TextureId atlasTexture,
             UiBatcher& out);

 private:
  void PaintImage(const engine::UiDrawItem& item, ShapePainter& shapes);
  void PaintLabel(const engine::UiDrawItem& item, FontAtlas& atlas, TextureId atlasTexture, UiBatcher& out);

  TextLayout layout_;  // reused for every label
};

}  // namespace town
