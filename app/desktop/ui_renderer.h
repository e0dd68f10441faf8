#pragma once
// Draws the UI batcher's triangles over the rendered scene: one vertex buffer
// filled once per frame, a draw call per batch with its texture and scissor box,
// alpha blended, no depth. Owns the atlas texture and refreshes it when the atlas
// baked new glyphs.
#include <string>

#include "app/desktop/font_atlas.h"
#include "app/desktop/gl.h"
#include "app/desktop/shader_program.h"
#include "app/desktop/ui_batcher.h"

namespace town {

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer();  // the GL context must still be current

  // Builds the shader, the buffers and the atlas texture in the current context.
  bool Init(std::string& error);
  TextureId AtlasTexture() const { return atlasTexture_; }

  // Uploads the atlas if it changed, then draws the batches into the current
  // framebuffer, sized as the batcher's screen.
  void Draw(const UiBatcher& batcher, FontAtlas& atlas);
  int DrawCalls() const { return drawCalls_; }  // in the last frame

 private:
  ShaderProgram program_;
  GLint screenSize_ = -1, atlasSampler_ = -1;
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, atlasTexture_ = 0;
  size_t vertexCapacity_ = 0;  // in vertices
  int drawCalls_ = 0;
};

}  // namespace town
