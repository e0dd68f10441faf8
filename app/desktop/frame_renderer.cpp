#include "app/desktop/frame_renderer.h"

#include "app/desktop/emoji_overlay.h"
#include "app/desktop/ui_shapes.h"
#include "engine/camera.h"
#include "engine/scene.h"

namespace town {

bool FrameRenderer::Init(std::string& error) { return scene_.Init(error) && ui_.Init(error); }

void FrameRenderer::Draw(engine::Scene& scene, const engine::Camera* camera, PixelSize size) {
  // A camera framing the board in the band between the panels draws into a viewport
  // taller than the window, anchored at its bottom (board_fit.h).
  scene_.Draw(scene, camera, size.width, camera ? camera->ViewportHeight() : size.height);
  atlas_.BeginFrame();
  scene.System<engine::UiSystem>().CollectDrawList(drawList_);
  batcher_.Begin(size.width, size.height);
  // The vehicles' moods go under the UI, in its batch: no draw call of their own.
  if (camera) {
    ShapePainter shapes(batcher_, ui_.AtlasTexture(), atlas_.WhiteTexel());
    PaintShownEmojis(scene, *camera, size.width, size.height, shapes);
  }
  painter_.Paint(drawList_, atlas_, ui_.AtlasTexture(), batcher_);
  ui_.Draw(batcher_, atlas_);
}

}  // namespace town
