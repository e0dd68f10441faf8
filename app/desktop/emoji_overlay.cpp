#include "app/desktop/emoji_overlay.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/desktop/emoji_faces.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/visual.h"

namespace town {
namespace {

// Screen pixels per world unit at `depth` in front of the camera.
float PixelsPerUnit(const engine::Camera& camera, float depth, int height) {
  if (camera.orthographic) return static_cast<float>(height) / (2.0f * camera.orthographicSize);
  const float halfAngle = camera.fieldOfView * 0.5f * engine::kPi / 180.0f;
  return static_cast<float>(height) / (2.0f * depth * std::tan(halfAngle));
}

}  // namespace

void PaintShownEmojis(const engine::Scene& scene, const engine::Camera& camera, int width, int height,
                      ShapePainter& shapes) {
  if (width <= 0 || height <= 0) return;
  const float minRadius = kMinEmojiRadiusShare * static_cast<float>(std::min(width, height));
  for (const engine::Visual* visual : scene.FindAll<engine::Visual>()) {
    // Spheres first: the name is read only for the few shapes that can be emojis.
    if (visual->mesh != engine::MeshKind::Sphere || !visual->visible || !visual->IsLive()) continue;
    const std::optional<EmojiFace> face = FaceForEmoji(visual->Owner().Name());
    if (!face) continue;
    const engine::Transform& at = visual->GetTransform();
    const engine::Vec3 screen = camera.WorldToScreenPoint(at.Position());
    if (!(screen.z > 0.0f)) continue;  // behind the camera
    const float worldRadius = 0.5f * std::max({visual->size.x, visual->size.y, visual->size.z});
    const float radius =
        std::max(minRadius, worldRadius * PixelsPerUnit(camera, screen.z, camera.ViewportHeight()));
    const engine::Vec2 centre{screen.x, screen.y};
    if (centre.x < -radius || centre.y < -radius || centre.x > width + radius || centre.y > height + radius) continue;
    const engine::Vec4& colour = visual->color;
    PaintEmojiFace(shapes, *face, centre, radius, {colour.r, colour.g, colour.b, 1.0f}, colour.a);
  }
}

}  // namespace town
