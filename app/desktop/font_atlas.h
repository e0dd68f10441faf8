#pragma once
// The UI's one texture: a single-channel coverage atlas holding a white block (for
// plain shapes, so rectangles and text share a texture and a draw call) and the
// glyphs of the UI fonts, baked with stb_truetype at the sizes the frame asks for.
// Each size is baked once on first use into a size step of a few percent, so text
// is drawn at (nearly) its own pixel size and stays sharp at any display scale or
// zoom. When the atlas runs full, the rest of that frame reuses the nearest baked
// size and the next frame starts the atlas again. CPU only: the UI renderer
// uploads Pixels() when Changed() says so.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/text_layout.h"
#include "engine/ui_rect.h"

namespace town {

enum class FontFace : uint8_t { Regular, Bold };
inline constexpr int kFontFaceCount = 2;

class FontAtlas {
 public:
  static constexpr int kSide = 2048;  // pixels each way: 4 MB, room for a dozen sizes of both faces
  // Glyph sizes are baked in steps of this ratio, from the smallest to the largest.
  static constexpr float kSizeStep = 1.06f;
  static constexpr float kSmallestBaked = 6.0f;
  static constexpr float kLargestBaked = 160.0f;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Takes a TrueType file's bytes; false with a reason when they are not a font.
  bool LoadFace(FontFace face, std::vector<unsigned char> ttf, std::string& error);
  bool HasFace(FontFace face) const;

  // Glyphs of `face` for text of `pixelSize` pixels per em: a source and the scale
  // from its baked size to the size asked. The source stays valid until the next
  // BeginFrame. A missing bold face falls back to the regular one; with neither,
  // source is null.
  struct Sized {
    const GlyphSource* source = nullptr;
    float scale = 1.0f;
  };
  Sized At(FontFace face, float pixelSize);
  // The baked size (em pixels) that serves `pixelSize`.
  static float BakedSize(float pixelSize);

  // A texture coordinate in the middle of the white block.
  engine::Vec2 WhiteTexel() const { return whiteTexel_; }

  // Call before each frame's text: starts the atlas again if it ran full.
  void BeginFrame();
  const std::vector<unsigned char>& Pixels() const { return pixels_; }  // kSide rows, top row first
  bool Changed() const { return changed_; }
  void MarkUploaded() { changed_ = false; }
  int BakedSetCount() const { return static_cast<int>(sets_.size()); }

 private:
  class GlyphSet;
  struct Face;
  struct PackState;
  void Reset();
  GlyphSet* Bake(int face, float bakedSize);

  std::vector<unsigned char> pixels_;
  std::unique_ptr<PackState> pack_;
  std::array<std::unique_ptr<Face>, kFontFaceCount> faces_;
  std::vector<std::unique_ptr<GlyphSet>> sets_;
  engine::Vec2 whiteTexel_{0.0f};
  bool full_ = false;
  bool changed_ = true;
};

}  // namespace town
