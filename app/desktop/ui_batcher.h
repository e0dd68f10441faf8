#pragma once
// The UI's geometry for one frame: every widget becomes coloured, textured
// triangles in screen pixels (origin bottom left) in one vertex list, split into
// batches only where the texture or the clipping rectangle changes, so a panel of
// widgets costs a draw call per texture and scroll view, not per widget. It knows
// nothing of OpenGL; the UI renderer uploads the list and draws the batches.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.h"
#include "engine/ui_rect.h"

namespace town {

using TextureId = uint32_t;  // the renderer's name for a texture

struct UiVertex {
  engine::Vec2 position;  // pixels, origin bottom left
  engine::Vec2 uv;
  uint32_t rgba = 0;      // red in the lowest byte, as the GPU reads four bytes
};
static_assert(sizeof(UiVertex) == 20, "vertices upload as five packed 32-bit values");

uint32_t PackColour(const engine::Vec4& colour);

// A clipping rectangle in whole pixels, as glScissor takes it.
struct ScissorBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ScissorBox&) const = default;
};

// Consecutive triangles that share a texture and a scissor box.
struct UiBatch {
  TextureId texture = 0;
  ScissorBox scissor;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;
};

class UiBatcher {
 public:
  // Starts a frame on a screen of this many pixels; the clip is the whole screen.
  void Begin(int screenWidth, int screenHeight);
  // Later geometry shows only inside `clip` (pixels), cut to the screen. Pixels
  // whose centres lie inside count as inside.
  void SetClip(const engine::Rect& clip);
  // Nothing at all shows under the current clip.
  bool ClipIsEmpty() const { return scissor_.width <= 0 || scissor_.height <= 0; }

  // A rectangle; uv.min is the texel at the rectangle's top-left corner and uv.max
  // the one at its bottom right (textures are stored top row first).
  void AddQuad(TextureId texture, const engine::Rect& rect, const engine::Rect& uv, const engine::Vec4& colour);
  // Whole triangles, three vertices each.
  void AddTriangles(TextureId texture, std::span<const UiVertex> vertices);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<UiBatch>& Batches() const { return batches_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

 private:
  // Grows the last batch when it matches, or opens a new one.
  void Extend(TextureId texture, uint32_t count);
  bool OutsideClip(const engine::Vec2& min, const engine::Vec2& max) const;

  std::vector<UiVertex> vertices_;
  std::vector<UiBatch> batches_;
  ScissorBox scissor_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace town
