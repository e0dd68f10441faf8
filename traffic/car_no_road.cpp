// No lane leads on from the cell ahead (a road was deleted): the vehicle waits up to
// _waitForNewRouteMaxTime for a repaired route, turns around when the repaired route
// starts behind it, or is taken off the road as a lost customer.
#include <algorithm>
#include <cmath>

#include "board/grid_base.h"
#include "traffic/car_controller_new.h"
#include "traffic/path_manager.h"
#include "traffic/path_node.h"

namespace town {
namespace {

// Interpolates direction and length separately, so a point swings around the
// origin instead of cutting across it.
engine::Vec3 SlerpPosition(const engine::Vec3& from, const engine::Vec3& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float fromLength = glm::length(from), toLength = glm::length(to);
  if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
  const engine::Vec3 a = from / fromLength, b = to / toLength;
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  const float length = fromLength + (toLength - fromLength) * t;
  if (angle < 1e-4f) return glm::normalize(a + (b - a) * t) * length;
  const float s = std::sin(angle);
  const engine::Vec3 direction = (std::sin((1.0f - t) * angle) / s) * a + (std::sin(t * angle) / s) * b;
  return direction * length;
}

float Wrap360(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

}  // namespace

void CarControllerNew::HandleNoRoad(GridBase& cell, const VehicleRayHit& hit, bool atRegularPoint) {
  if (GridBase* current = CurrentGridBase.Get()) BeforeGridBase = current;
  CurrentGridBase = &cell;
  IsNoRoadCar = true;
  // Still on the building's exit curve: there is nothing to turn back to.
  if (!CurrentSpline) {
    DestroyCar(true);
    return;
  }
  if (engine::GameObject* icon = NoRoadIcon.Get()) icon->SetActive(true);
  _waitForNewRouteTimeLeft += FrameTime();
  if (_waitForNewRouteTimeLeft > static_cast<float>(_waitForNewRouteMaxTime)) {
    _waitForNewRouteTimeLeft = 0.0f;
    DestroyCar(true);
    return;
  }
  if (!PathManager::FindPathForDeletedRoad(*this)) return;
  if (atRegularPoint && IsNoRoadRotateActive) return;
  const PathNode* first = MyPath.empty() ? nullptr : MyPath.front().Get();
  if (!first || first->GridBase() != CurrentGridBase.Get()) StartTurnAround(hit);
}

void CarControllerNew::StartTurnAround(const VehicleRayHit& hit) {
  IsNoRoadRotateActive = true;
  newPosition = kTurnAroundPosition;
  if (engine::SplineFollower* f = follower.Get()) f->SetFollow(false);
  lastCollisionPoint = hit.Object();
}

void CarControllerNew::TurnAroundStep() {
  engine::GameObject* model = carModel.Get();
  if (!model) {
    IsNoRoadRotateActive = false;
    return;
  }
  engine::Transform& place = model->GetTransform();
  const float dt = FrameTime();
  float yaw = Wrap360(place.LocalEulerAngles().y);
  yaw = Wrap360(yaw + (kTurnYawTarget - yaw) * std::clamp(kTurnYawRate * dt, 0.0f, 1.0f));
  engine::Vec3 position = SlerpPosition(place.LocalPosition(), newPosition, kTurnMoveRate * dt);
  if (yaw > 90.0f && yaw < 180.0f) {
    // The turn is over: the model stands in the other lane, where the next junction
    // point will put it back on a curve.
    yaw = 180.0f;
    position = newPosition;
    IsNoRoadRotateActive = false;
  }
  place.SetLocalPose(position, engine::EulerDegrees(0.0f, yaw, 0.0f));
}

}  // namespace town
