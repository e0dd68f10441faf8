#pragma once
// One drawn frame of a scene: the scene's shapes, then the vehicles' shown emojis
// and the UI in one 2D batch over them. The window draws through it, and so does
// the renderer's benchmark, so what is measured is what a player sees. It reads
// the scene and never writes it.
#include <string>
#include <vector>

#include "app/desktop/font_atlas.h"
#include "app/desktop/scene_renderer.h"
#include "app/desktop/ui_batcher.h"
#include "app/desktop/ui_painter.h"
#include "app/desktop/ui_renderer.h"
#include "app/desktop/window.h"
#include "engine/ui_system.h"

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace town {

class FrameRenderer {
 public:
  FrameRenderer() = default;
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Builds the shaders and buffers in the current GL context; false with a reason
  // when the driver refuses.
  bool Init(std::string& error);
  // The UI's glyphs come from here: load its fonts before the first frame.
  FontAtlas& Atlas() { return atlas_; }
  const FontAtlas& Atlas() const { return atlas_; }

  // Draws the scene as `camera` sees it (with none it is only cleared), and its
  // UI, into the current framebuffer of `size` pixels.
  void Draw(engine::Scene& scene, const engine::Camera* camera, PixelSize size);
  int SceneDrawCalls() const { return scene_.DrawCalls(); }  // in the last frame
  int UiDrawCalls() const { return ui_.DrawCalls(); }

 private:
  SceneRenderer scene_;
  UiRenderer ui_;
  FontAtlas atlas_;
  UiPainter painter_;
  UiBatcher batcher_;
  std::vector<engine::UiDrawItem> drawList_;  // reused every frame
};

}  // namespace town
