#include "engine/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/transform.h"

namespace engine {

void Camera::SetViewport(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Mat4 Camera::ViewMatrix() const {
  // The camera's own frame with z flipped: the left-handed world's +z forward
  // becomes OpenGL's -z forward without mirroring the picture.
  const Transform& t = GetTransform();
  const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * Aspect();
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(fieldOfView * kDegToRad, Aspect(), nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
  const Transform& t = GetTransform();
  const float nx = 2.0f * screen.x / static_cast<float>(width_) - 1.0f;
  const float ny = 2.0f * screen.y / static_cast<float>(height_) - 1.0f;
  if (orthographic) {
    const Vec3 offset{nx * orthographicSize * Aspect(), ny * orthographicSize, nearClip};
    return Ray{t.Position() + t.Rotation() * offset, t.Forward()};
  }
  const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
  const Vec3 local{nx * tanHalf * Aspect(), ny * tanHalf, 1.0f};
  return Ray{t.Position(), glm::normalize(t.Rotation() * local)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const Transform& t = GetTransform();
  const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  float nx, ny;
  if (orthographic) {
    nx = local.x / (orthographicSize * Aspect());
    ny = local.y / orthographicSize;
  } else {
    const float tanHalf = std::tan(fieldOfView * kDegToRad * 0.5f);
    const float depth = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    nx = local.x / (depth * tanHalf * Aspect());
    ny = local.y / (depth * tanHalf);
  }
  return {(nx + 1.0f) * 0.5f * static_cast<float>(width_), (ny + 1.0f) * 0.5f * static_cast<float>(height_),
          local.z};
}

}  // namespace engine
