// The forward ray: one cast per frame that sees the vehicles ahead, the destination's
// arrival collider and the junction point at the end of the lane, and the rule that
// decides what the vehicle does about them.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "board/store.h"
#include "economy/traffic_controller.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"
#include "traffic/junction_traffic_controller.h"
#include "traffic/vehicle_bodies.h"

namespace town {
namespace {

bool TagHas(const engine::GameObject& object, std::string_view part) {
  return object.Tag().find(part) != std::string::npos;
}

// What the forward ray makes of a hit, decided by its object's tag alone.
enum class RayHitKind : uint8_t { Unknown, CarPart, PassedOver, Arrival, JunctionPoint, OtherPoint, Nothing };

RayHitKind KindOfTag(std::string_view tag) {
  auto has = [&](std::string_view part) { return tag.find(part) != std::string_view::npos; };
  if (has("Car")) return RayHitKind::CarPart;
  if (has("Light") || has("Walker")) return RayHitKind::PassedOver;
  if (has("Kill")) return RayHitKind::Arrival;
  if (has("Point")) return has("junction") ? RayHitKind::JunctionPoint : RayHitKind::OtherPoint;
  return RayHitKind::Nothing;
}

// Worked out once per tag: a board has a handful of tags and a frame thousands of hits.
RayHitKind KindOfHit(const engine::RaycastHit& hit) {
  static std::vector<RayHitKind> byTag;
  if (hit.tag >= byTag.size()) byTag.resize(hit.tag + 1, RayHitKind::Unknown);
  RayHitKind& kind = byTag[hit.tag];
  if (kind == RayHitKind::Unknown) kind = KindOfTag(engine::TagName(hit.tag));
  return kind;
}

}  // namespace

// Only bodies tagged as vehicle parts: those are the hits the ray passes over as its own.
void CarControllerNew::RememberOwnBodies() {
  ownBodyColliders_ = {};
  ownBodies_ = {};
  ownBodyColliderIds_ = {};
  size_t known = 0;
  for (const engine::Ref<engine::Visual>& mesh : {carMesh, carMesh2}) {
    const engine::Visual* visual = mesh.Get();
    if (!visual || !TagHas(visual->Owner(), "Car")) continue;
    if (const auto* collider = visual->Owner().GetComponent<engine::Collider>()) {
      ownBodyColliders_[known] = collider;
      ownBodies_[known++] = collider->Id();
    }
  }
  ownBodyCount_ = static_cast<uint8_t>(known);
}

bool CarControllerNew::IsOwnBody(const engine::RaycastHit& hit) {
  for (size_t i = 0; i < ownBodyCount_; ++i) {
    if (ownBodyColliderIds_[i] != 0) {
      if (hit.colliderId == ownBodyColliderIds_[i]) return true;
    } else if (hit.collider == ownBodyColliders_[i] && hit.collider->Id() == ownBodies_[i]) {
      // Both bodies may be one object.
      for (size_t j = i; j < ownBodyCount_; ++j)
        if (ownBodies_[j] == ownBodies_[i]) ownBodyColliderIds_[j] = hit.colliderId;
      GetScene().System<VehicleBodies>().Remember(hit.colliderId, *this);
      return true;
    }
  }
  return false;
}

void CarControllerNew::CheckCollision() {
  _currentCollidedCar.clear();

  const engine::GameObject* model = carModel.Get();
  const engine::Transform& from = model ? model->GetTransform() : GetTransform();
  const engine::Vec3 origin = from.Position() + engine::Vec3(0.0f, kRayHeight, 0.0f);
  const engine::Ray ray{origin, from.Forward()};
  // Taken out of the shared list while in use, in case the rule ever casts again.
  std::vector<engine::RaycastHit> hits = std::move(rayHits_);
  GetScene().System<engine::PhysicsWorld>().RaycastAll(ray, hits, collisionWidth);
  // Hits are told apart by the tags they carry; only a vehicle's parts are looked at
  // further. Each kind keeps its farthest hit, taken once the walk is over.
  const engine::RaycastHit* lastCar = nullptr;
  const engine::RaycastHit* lastKill = nullptr;
  const engine::RaycastHit* lastPoint = nullptr;
  bool lastPointIsJunction = false;
  const VehicleBodies& bodies = GetScene().System<VehicleBodies>();
  for (const engine::RaycastHit& hit : hits) {
    // Known by the hit alone: neither the body's collider nor its object is fetched for
    // a hit met on every cast.
    if (IsOwnBody(hit)) continue;
    const RayHitKind kind = KindOfHit(hit);
    switch (kind) {
      case RayHitKind::CarPart: {
        engine::Ref<CarControllerNew> other = bodies.VehicleOf(hit.colliderId);
        if (other.Get() == this) break;
        if (!other) {
          const engine::GameObject& object = hit.collider->Owner();
          // The ray starts inside this vehicle's own body and meets it on every cast:
          // a part hanging under this vehicle is its own (vehicles do not nest), known
          // without searching the parts' components.
          if (object.GetTransform().IsChildOf(GetTransform())) break;
          other = object.GetComponentInParent<CarControllerNew>(true);
        }
        lastCar = &hit;
        if (other && std::find(_currentCollidedCar.begin(), _currentCollidedCar.end(), other) == _currentCollidedCar.end())
          _currentCollidedCar.push_back(other);
        break;
      }
      case RayHitKind::Arrival:
        lastKill = &hit;
        if (TrafficController* play = TrafficController::instance) play->SetTrafficInfo(true, false);
        break;
      case RayHitKind::JunctionPoint:
      case RayHitKind::OtherPoint:
        lastPoint = &hit;
        lastPointIsJunction = kind == RayHitKind::JunctionPoint;
        break;
      case RayHitKind::PassedOver:
      case RayHitKind::Nothing:
      case RayHitKind::Unknown:
        break;
    }
  }
  // A kind not met this frame keeps its last hit, as it always has.
  isCar = lastCar != nullptr;
  isKill = lastKill != nullptr;
  isPoint = lastPoint != nullptr;
  if (isCar) rayCar.Take(*lastCar);
  if (isKill) rayKill.Take(*lastKill);
  if (isPoint) rayPoint.Take(*lastPoint);
  rayHits_ = std::move(hits);
  const VehicleRayHit& reference = isCar ? rayCar : isKill ? rayKill : rayPoint;
  const engine::Vec3 toHit = reference.point - from.Position();
  dist = glm::length(engine::Vec2(toHit.x, toHit.z));

  if (IsNoRoadRotateActive) {
    if (!isCar) TurnAroundStep();
    return;
  }
  if (dist < kYieldDistance && isCar) {
    const JunctionTrafficController* control = JunctionTrafficController::Instance;
    for (const engine::Ref<CarControllerNew>& handle : _currentCollidedCar) {
      const CarControllerNew* ahead = handle.Get();
      if (ahead && control && control->IsCollisionThisCar(*this, *ahead)) {
        StopCar();
        CarStopType = CarStopTypes::type4;
        return;
      }
    }
    // Nothing ahead holds it up, so the arrival and junction rules below still apply.
    // A vehicle at the end of its lane whose ray crosses one it need not wait for (say
    // one standing where a corner lane joins this lane, waiting for the very permission
    // this vehicle holds) must move on into the next cell, or both stand for ever.
    CarWaitOtherCarType = CarWaitOtherCarTypes::none;
  }
  if (isKill) {
    Store* store = TargetStore();
    if (store && !store->CheckForFreeSpace()) {
      StopCar();
      CarStopType = CarStopTypes::type5;
      return;
    }
    if (store && IsStockCar) store->SetStockFull();
    if (CarSpawner* spawner = spawnPoint.Get()) spawner->RemoveCar(*this);
    isInJunction = isInJunctionStep2 = isInCornerJunction = isInCornerJunctionStep2 = false;
    DestroyCar(false);
    return;
  }
  const bool inJunctionState = isInJunction || isInJunctionStep2 || isInCornerJunction || isInCornerJunctionStep2;
  if (!isPoint) {
    if (!inJunctionState) {
      ResumeCar();
      CarResumeType = CarResumeTypes::type5;
    }
    return;
  }
  if (lastPointIsJunction) SetNewJunction(rayPoint);
}

}  // namespace town
