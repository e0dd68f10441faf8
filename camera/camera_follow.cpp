#include "camera/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace town {

void CameraFollow::Zoom(float value) {
  if (!std::isfinite(value)) return;
  const float fraction = std::fabs(std::clamp(value, 0.0f, 1.0f));
  _zoomOutOffsetCurrent = value == 0.0f ? kZoomInDistance : fraction * _zoomOutOffsetMax;
  ZoomOutCurrentValue = fraction;
  ShowIcon(0);
}

void CameraFollow::SetZoomOutOffsetMax(float value) {
  _zoomOutOffsetMax = value;
  if (PointerPressed()) {
    _waitingForStateChangeZoomOut = true;
    return;
  }
  LeaveMapView();
  Zoom(1.0f);
}

void CameraFollow::ZoomOutToMapView() {
  if (IsAtTheZoomOutMapView) {
    LeaveMapView();
    Zoom(1.0f);
    return;
  }
  if (_zoomOutMapViewZoomOffset > 0.0f) EnterMapView(_zoomOutMapViewZoomOffset);
}

void CameraFollow::EnterMapView(float distance) {
  IsAtTheZoomOutMapView = true;
  _zoomOutOffsetCurrent = distance;
  ZoomOutCurrentValue = 1.0f;
  ShowIcon(1);
}

void CameraFollow::ZoomOutPartial(float value) {
  // The fraction is a share of the map-view distance; without one there is nothing
  // to measure the pinch against.
  if (!(_zoomOutMapViewZoomOffset > 0.0f) || !std::isfinite(value)) return;
  float fraction = _zoomOutOffsetCurrent / _zoomOutMapViewZoomOffset + value;
  IsAtTheZoomOutMapView = fraction >= 1.0f;
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  _zoomOutOffsetCurrent = _zoomOutMapViewZoomOffset * fraction;
  ZoomOutCurrentValue = fraction;
}

float CameraFollow::MapViewFraction() const {
  if (!(_zoomOutMapViewZoomOffset > 0.0f)) return 0.0f;
  return std::clamp(_zoomOutOffsetCurrent / _zoomOutMapViewZoomOffset, 0.0f, 1.0f);
}

void CameraFollow::SetOffsetAndAngle() {
  _currentSpeed = Speed;
  engine::Transform& self = GetTransform();
  if (const engine::GameObject* target = Target.Get()) {
    const engine::Vec3 goal =
        target->GetTransform().Position() + PositionOffset - self.Forward() * _zoomOutOffsetCurrent;
    const engine::Vec3 from = self.Position();
    self.SetPosition(from + (goal - from) * std::clamp(_currentSpeed, 0.0f, 1.0f));
  }
  self.SetLocalRotation(engine::EulerDegrees(Angles));
}

void CameraFollow::FixedUpdate() {
  SetOffsetAndAngle();
  if (_waitingForStateChangeZoomOut && !PointerPressed()) {
    _waitingForStateChangeZoomOut = false;
    LeaveMapView();
    Zoom(1.0f);
  }
}

bool CameraFollow::PointerPressed() const {
  const engine::Input* input = GetScene().FindSystem<engine::Input>();
  return input && input->AnyPointerHeld();
}

void CameraFollow::ShowIcon(size_t index) {
  engine::Image* icon = MapviewIcon.Get();
  if (icon && index < Icons.size()) icon->sprite = Icons[index];
}

}  // namespace town
