#pragma once
// Turns the UI's draw list into the batcher's triangles: each image as the shape
// its sprite name stands for (until real sprites exist), cut by its fill; an icon
// as a round badge with its short text; each label as laid-out glyphs from the font
// atlas (plain boxes when no font was found), light text with a dark rim so it reads
// on a light button or over the board as well as on a dark panel; a caret in the
// text field being edited. Items are painted in draw-list order under their own
// clip, so scroll views cut what they hold. A world-space pop-up that only informs
// (an icon, a stock or money label) never shrinks below a readable size as the
// camera pulls back; one with buttons keeps its true size, so what the player sees
// is what a tap hits.
#include <string_view>
#include <utility>
#include <vector>

#include "app/desktop/font_atlas.h"
#include "app/desktop/text_layout.h"
#include "app/desktop/ui_batcher.h"
#include "engine/ui_canvas.h"
#include "engine/ui_system.h"

namespace town {

class ShapePainter;

// What an image's sprite name draws. An empty name is a plain rectangle, a few
// names are round shapes, an icon's name is its badge (icon_badges.h), a mood's
// name its face (emoji_faces.h), and any other name (a panel, a button) is a
// rounded rectangle of the image's colour.
enum class SpriteShape { Rect, Rounded, Circle, Ring, Badge, Face };
SpriteShape ShapeOfSprite(std::string_view sprite);

class UiPainter {
 public:
  // Corner radius of rounded shapes, in canvas units.
  static constexpr float kCornerRadius = 10.0f;
  // A ring's hole, as a share of its radius.
  static constexpr float kRingHole = 0.68f;
  // A badge's white rim, as a share of its radius.
  static constexpr float kBadgeRim = 0.14f;
  // Text at least this light (relative luminance) gets the dark rim, this thick per
  // pixel of font size (never under a pixel).
  static constexpr float kRimmedTextLuminance = 0.6f;
  static constexpr float kTextRimPerPixel = 1.0f / 18.0f;
  static constexpr engine::Vec4 kTextRimColour{0.06f, 0.08f, 0.10f, 0.8f};
  // Pixels per canvas unit below which an informing world-space pop-up is drawn
  // larger, about its point on the board: a 64-unit icon stays 32 pixels across.
  static constexpr float kMinWorldPixelScale = 0.5f;

  // Paints `items` into `out` (already begun for this frame's screen), sampling the
  // atlas, which the renderer knows as `atlasTexture`.
  void Paint(const std::vector<engine::UiDrawItem>& items, FontAtlas& atlas, TextureId atlasTexture,
             UiBatcher& out);

 private:
  struct TextStyle {
    float pixelSize;
    engine::Vec4 colour;
    FontFace face;
    engine::TextAlign alignment;
  };
  // How much larger than its true size the item's canvas is drawn (1 for screen
  // space and for pop-ups with buttons), and the screen point it grows about.
  struct Growth {
    float factor = 1.0f;
    engine::Vec2 about{0.0f};
  };
  Growth GrowthOf(const engine::UiDrawItem& item);
  void PaintImage(const engine::UiDrawItem& item, ShapePainter& shapes);
  void PaintBadgeText(const engine::UiDrawItem& item, FontAtlas& atlas, TextureId atlasTexture, UiBatcher& out);
  void PaintLabel(const engine::UiDrawItem& item, FontAtlas& atlas, TextureId atlasTexture, UiBatcher& out);
  struct LineMetrics {
    float ascent, descent;  // pixels above and below the baseline
  };
  // Lays `text` out in `rect` into layout_ and adds its glyphs (rimmed when light).
  LineMetrics PaintText(std::string_view text, const engine::Rect& rect, const TextStyle& style, FontAtlas& atlas,
                  TextureId atlasTexture, UiBatcher& out);

  TextLayout layout_;  // reused for every label
  // Each world-space canvas's growth, worked out once per frame.
  std::vector<std::pair<const engine::UiCanvas*, Growth>> growths_;
};

}  // namespace town
