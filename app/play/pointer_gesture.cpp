#include "app/play/pointer_gesture.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"

namespace town {

PointerGesture PointerGesture::TapScreen(const engine::Vec2& pixel) {
  PointerGesture tap;
  const engine::Vec3 at{pixel.x, pixel.y, 0.0f};
  tap.steps_ = {{Phase::Down, false, at}, {Phase::Up, false, at}};
  return tap;
}

PointerGesture PointerGesture::TapWorld(const engine::Vec3& point) {
  PointerGesture tap;
  tap.steps_ = {{Phase::Down, true, point}, {Phase::Up, true, point}};
  return tap;
}

PointerGesture PointerGesture::DragWorld(const std::vector<engine::Vec3>& points, float stepLength) {
  return Drag(points, stepLength, true);
}

PointerGesture PointerGesture::DragScreen(const engine::Vec2& from, const engine::Vec2& to, float stepLength) {
  return Drag({{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}}, stepLength, false);
}

PointerGesture PointerGesture::Drag(const std::vector<engine::Vec3>& points, float stepLength, bool onBoard) {
  PointerGesture drag;
  if (points.empty()) return drag;
  drag.steps_.push_back({Phase::Down, onBoard, points.front()});
  const float step = std::max(stepLength, 0.01f);
  for (size_t i = 1; i < points.size(); ++i) {
    const engine::Vec3 from = points[i - 1], to = points[i];
    const int count = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / step)));
    for (int k = 1; k <= count; ++k)
      drag.steps_.push_back({Phase::Move, onBoard, from + (to - from) * (static_cast<float>(k) / count)});
  }
  drag.steps_.push_back({Phase::Up, onBoard, points.back()});
  return drag;
}

void PointerGesture::Feed(engine::Input& input, const engine::Camera* camera) {
  if (Finished()) return;
  const Step& step = steps_[next_++];
  engine::Vec2 pixel{step.point.x, step.point.y};
  if (step.onBoard) {
    if (!camera) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(step.point);
    if (screen.z <= 0.0f) return;
    pixel = {screen.x, screen.y};
  }
  input.PushMouseMove(pixel);
  if (step.phase == Phase::Down) input.PushMouseDown(engine::MouseButton::Left, pixel);
  if (step.phase == Phase::Up) input.PushMouseUp(engine::MouseButton::Left, pixel);
}

}  // namespace town
