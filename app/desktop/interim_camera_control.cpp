#include "app/desktop/interim_camera_control.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui_system.h"

namespace town {
namespace {

using engine::Vec2;
using engine::Vec3;

// The ground plane (y = 0) under a screen point, if the ray goes down to it.
std::optional<Vec3> GroundUnder(const engine::Camera& camera, const Vec2& screen) {
  const engine::Ray ray = camera.ScreenPointToRay(screen);
  if (ray.direction.y > -1e-4f) return std::nullopt;
  return ray.At(-ray.origin.y / ray.direction.y);
}

// The distance change a two-finger pinch asks for this frame: below 1 when the
// fingers spread (closer), above when they pinch (farther), 1 without a pinch.
float PinchFactor(const engine::Input& input) {
  if (input.TouchCount() < 2) return 1.0f;
  const engine::Touch& a = input.GetTouch(0);
  const engine::Touch& b = input.GetTouch(1);
  if (a.fingerId == engine::kMouseFingerId || b.fingerId == engine::kMouseFingerId) return 1.0f;
  const float now = glm::length(a.position - b.position);
  const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
  constexpr float kMinSpread = 1.0f;  // pixels; closer fingers give no usable ratio
  return now > kMinSpread && before > kMinSpread ? before / now : 1.0f;
}

}  // namespace

void InterimCameraControl::Update() {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  const engine::Input& input = GetScene().System<engine::Input>();
  engine::Transform& transform = GetTransform();
  const Vec3 forward = transform.Forward();
  if (forward.y > -1e-4f) return;  // not looking down at the ground: nothing to hold on to
  float distance = -transform.Position().y / forward.y;
  Vec3 middle = transform.Position() + forward * distance;

  // The ground point that was under the pointer stays under it.
  const Vec2 delta = input.MouseDelta();
  if (input.GetMouseButton(engine::MouseButton::Right) && !input.GetMouseButtonDown(engine::MouseButton::Right) &&
      (delta.x != 0.0f || delta.y != 0.0f)) {
    const std::optional<Vec3> before = GroundUnder(*camera, input.MousePosition() - delta);
    const std::optional<Vec3> now = GroundUnder(*camera, input.MousePosition());
    if (before && now) middle += *before - *now;
  }

  const engine::UiSystem* ui = GetScene().FindSystem<engine::UiSystem>();
  const bool overUi = ui && ui->IsPointerOverUi(input.MousePosition());
  if (input.WheelDelta() != 0.0f && !overUi) distance *= std::pow(kZoomPerWheelStep, input.WheelDelta());
  distance *= PinchFactor(input);

  distance = std::clamp(distance, limits_.minDistance, limits_.maxDistance);
  middle.x = std::clamp(middle.x, limits_.groundMin.x, limits_.groundMax.x);
  middle.z = std::clamp(middle.z, limits_.groundMin.y, limits_.groundMax.y);
  middle.y = 0.0f;
  transform.SetPosition(middle - forward * distance);
}

}  // namespace town
