#include "app/desktop/board_framer.h"

#include <algorithm>
#include <array>

#include "board/grid_manager.h"
#include "camera/camera_follow.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_rect.h"

namespace town {
FreeBand FreeBandOf(const engine::GameObject& canvas, float height) {
  FreeBand band{0.0f, height};
  const engine::Transform& root = canvas.GetTransform();
  for (int i = 0; i < root.ChildCount(); ++i) {
    const engine::GameObject& panel = root.Child(i)->Owner();
    const auto* rect = panel.GetComponent<engine::UiRect>();
    if (!rect || !panel.ActiveInHierarchy()) continue;
    const engine::Rect screen = rect->ScreenRect();
    if (panel.Name() == "ToolBar") band.bottom = std::max(band.bottom, screen.max.y);
    else if (screen.min.y > height * 0.5f) band.top = std::min(band.top, screen.min.y);
  }
  return band;
}

void BoardFramer::Apply(engine::Camera& camera, const CameraFollow& follow, const engine::GameObject& canvas,
                        PixelSize size, float defaultFieldOfView) {
  const GridManager* grid = GridManager::Instance;
  const engine::GameObject* rig = follow.Target.Get();
  if (!grid || !rig || grid->GridColumnCount <= 0 || grid->GridRowCount <= 0) {
    camera.fieldOfView = defaultFieldOfView;
    camera.SetViewport(size.width, size.height);
    return;
  }
  const FreeBand band = FreeBandOf(canvas, static_cast<float>(size.height));
  const float zoom = follow.ZoomOutOffsetMax() > 0.0f ? follow.ZoomOutOffsetMax() : follow.ZoomOutOffsetCurrent();
  const engine::Vec3 firstCell = grid->GetGridWorldPosition({0.0f, 0.0f});
  const Key key{size.width, size.height, band.bottom, band.top, grid->GridColumnCount, grid->GridRowCount,
                firstCell, zoom, defaultFieldOfView};
  if (!fitted_ || !(key == key_)) {
    // The stage's own view: the camera's fixed turn, pulled back over the rig.
    const engine::Transform& eye = camera.GetTransform();
    const engine::Vec3 forward = eye.Forward(), right = eye.Right(), up = eye.Up();
    const engine::Vec3 from = rig->GetTransform().Position() + follow.PositionOffset - forward * zoom;
    const engine::Vec3 lastCell = grid->GetGridWorldPosition(
        {static_cast<float>(grid->GridColumnCount - 1), static_cast<float>(grid->GridRowCount - 1)});
    const float half = static_cast<float>(grid->GridSize()) * 0.5f;
    std::array<engine::Vec2, 8> seen{};
    size_t count = 0;
    for (const float x : {std::min(firstCell.x, lastCell.x) - half, std::max(firstCell.x, lastCell.x) + half})
      for (const float z : {std::min(firstCell.z, lastCell.z) - half, std::max(firstCell.z, lastCell.z) + half})
        for (const float y : {0.0f, kBuildingHeight}) {
          const engine::Vec3 d = engine::Vec3{x, firstCell.y + y, z} - from;
          const float ahead = glm::dot(d, forward);
          if (ahead > 0.0f) seen[count++] = engine::Vec2{glm::dot(d, right), glm::dot(d, up)} / ahead;
        }
    fit_ = FitBoardInBand(std::span(seen.data(), count), size.width, size.height, band, defaultFieldOfView);
    key_ = key;
    fitted_ = true;
  }
  const float closest = CameraFollow::kZoomInDistance;
  const float out = zoom > closest ? std::clamp((follow.ZoomOutOffsetCurrent() - closest) / (zoom - closest), 0.0f, 1.0f)
                                   : 1.0f;
  const BoardProjection view = Between(DesignedProjection(size.height, defaultFieldOfView), fit_, out);
  camera.fieldOfView = view.FieldOfView();
  camera.SetViewport(size.width, view.ViewportHeight());
}

}  // namespace town
