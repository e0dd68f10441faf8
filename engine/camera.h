#pragma once
// A camera on a scene object: looks along the object's +z with its +y up. Screen
// points are in pixels with the origin at the bottom left of the viewport, which
// the front end sets to the window's drawable size.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees (perspective)
  bool orthographic = false;
  float orthographicSize = 100.0f;  // half the viewport height in world units
  float nearClip = 0.3f;
  float farClip = 2000.0f;
  Vec4 clearColor{0.47f, 0.71f, 0.45f, 1.0f};

  void SetViewport(int width, int height);
  int ViewportWidth() const { return width_; }
  int ViewportHeight() const { return height_; }
  float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }

  // World to OpenGL eye space (right-handed, looking down -z) and eye to clip space.
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  // The ray from the camera through a screen point, in world space.
  Ray ScreenPointToRay(const Vec2& screen) const;
  // Pixels (x, y) and the distance in front of the camera (z; negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;

 private:
  int width_ = 1280;
  int height_ = 720;
};

}  // namespace engine
