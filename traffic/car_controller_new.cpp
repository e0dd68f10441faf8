// The vehicle's lifecycle, its authored parts, speed control and colour. Lane
// choice, stops, the forward ray and removal live in the car_*.cpp files beside it.
#include "traffic/car_controller_new.h"

#include "board/grid_base.h"
#include "board/store.h"
#include "core/global_variables.h"
#include "economy/day_management.h"
#include "economy/traffic_controller.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "services/remote_config_manager.h"
#include "traffic/car_emoji_markers.h"
#include "traffic/junction_passing_control.h"
#include "traffic/path_node.h"

namespace town {

// Goes through the handle each time, so the result is null once the collider has gone, even though
// the hit record is still kept.
engine::GameObject* VehicleRayHit::Object() const {
  engine::Collider* hit = collider.Get();
  return hit ? &hit->Owner() : nullptr;
}

// While the ray keeps meeting the same collider the handle is left alone, and just the point and
// distance are refreshed. Id 0 identifies nothing, so such a hit always replaces the handle.
void VehicleRayHit::Take(const engine::RaycastHit& hit) {
  if (hit.colliderId == 0 || hit.colliderId != colliderId_) {
    collider = hit.collider;
    colliderId_ = hit.colliderId;
  }
  point = hit.point;
  distance = hit.distance;
}

// Turns the part paths stored in parts_ into handles. A part that is not found leaves its handle
// empty or its emoji out of the list, which is why later code tests handles before using them.
void CarControllerNew::Awake() {
  const engine::Transform& root = GetTransform();
  auto part = [&root](const std::string& path) { return FindCellPart(root, path); };
  leftCar = part(parts_.leftCar);
  rightCar = part(parts_.rightCar);
  if (engine::GameObject* mesh = part(parts_.carMesh).Get()) carMesh = mesh->GetComponent<engine::Visual>();
  if (engine::GameObject* mesh = part(parts_.carMesh2).Get()) carMesh2 = mesh->GetComponent<engine::Visual>();
  // The meshes have just been looked up anew, so the remembered colour no longer describes them.
  // Forgetting it makes the next SetMeshColor paint for certain.
  paintedColor_.reset();
  NoRoadIcon = part(parts_.noRoadIcon);
  EngineTroubleModel = part(parts_.engineTrouble);
  emojis.clear();
  CarEmojiMarkers& markers = GetScene().System<CarEmojiMarkers>();
  for (const std::string& path : parts_.emojis)
    if (engine::Ref<engine::GameObject> emoji = part(path)) {
      emojis.push_back(emoji);
      // An emoji's off-screen marker is its first child.
      if (engine::Transform* marker = emoji->GetTransform().Child(0)) markers.Watch(marker->Owner(), *this);
    }
  carModel = rightCar;
  RememberOwnBodies();

  // Room for a crowded stretch of road, made while the pool fills rather than when
  // the vehicle first meets a crowd.
  rayHits_.reserve(kRoomForRayHits);
  _currentCollidedCar.reserve(kRoomForRayHits);
  laneCandidates_.reserve(kRoomForLanes);
  cornerLanes_.reserve(kRoomForLanes);

  engine::SplineFollower* found = GetComponent<engine::SplineFollower>();
  if (!found) found = &Owner().AddComponent<engine::SplineFollower>();
  // The model placements carry the direction: running backward the vehicle keeps
  // looking along the curve and shows its model turned about.
  found->SetFaceTravelDirection(false);
  found->SetSpeed(carSpeed);
  follower = found;
}

// Setting the time to zero takes a vehicle that has stood past the limit out of the shared counts,
// which would otherwise stay one too high.
CarControllerNew::~CarControllerNew() { SetStopTimeLeft(0.0f); }

// The shared counts change only when the limit is crossed. Going from just below the limit to just
// above it gives a change of 1, standing longer gives 0, and a reset to zero gives -1. Exactly at
// the limit is not yet past it. Every change of the time must go through here.
void CarControllerNew::SetStopTimeLeft(float seconds) {
  const bool wasPast = stopTimeLeft_ > kStuckPermittedSeconds;
  stopTimeLeft_ = seconds;
  const int change = int{stopTimeLeft_ > kStuckPermittedSeconds} - int{wasPast};
  if (change == 0) return;
  stoodPastStuckLimit_ += change;
  const uint32_t slot = Id().index;
  if (slot == engine::SlotId{}.index) return;  // not in a scene: no handle can name it
  if (slot >= pastStuckLimitAtSlot_.size()) pastStuckLimitAtSlot_.resize(slot + 1, 0);
  // A count is kept per slot, not just a bit, so the bit goes out only when the last vehicle
  // counted under that index has left.
  pastStuckLimitAtSlot_[slot] = static_cast<uint16_t>(pastStuckLimitAtSlot_[slot] + change);
  if (slot / 64 >= slotsPastStuckLimit_.size()) slotsPastStuckLimit_.resize(slot / 64 + 1, 0);
  // One bit per slot, 64 to a word: slot 70 is bit 6 of word 1.
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (pastStuckLimitAtSlot_[slot] > 0)
    slotsPastStuckLimit_[slot / 64] |= bit;
  else
    slotsPastStuckLimit_[slot / 64] &= ~bit;
}

void CarControllerNew::Start() {
  // Without a tuning object the limits keep the values they already have.
  if (const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get()) {
    stopMaxTime = tuning->RemoteStopMaxTime;
    stopResetTimeMax = tuning->RemoteStopResetMaxTime;
  }
  if (!follower) follower = GetComponent<engine::SplineFollower>();
  myNewPath.clear();
  // Taken from the place where the vehicle was put, so the first distance measured from it does
  // not include the placement.
  lastCarPosition = GetTransform().Position();
}

// The follower gets its speed back first, so the steps after it can still stop the vehicle within
// the same frame. While the game is held none of them run, so the stop timers keep their values.
// StopCar leaves carSpeed alone, and ResumeCar can restore it later.
void CarControllerNew::Update() {
  const TrafficController* play = TrafficController::instance;
  if (!play) return;
  const bool levelRuns = play->playerState == TrafficController::PlayerState::main ||
                         play->playerState == TrafficController::PlayerState::play;
  const bool clockRuns = DayManagement::Instance && DayManagement::Instance->IsTimeActivate;
  if (levelRuns && clockRuns) {
    ResumeCar();
    CarMovementControl();
    Drive();
    CheckCollision();
  } else {
    StopCar();
    CarStopType = CarStopTypes::type1;
  }
}

void CarControllerNew::StopCar() {
  if (engine::SplineFollower* f = follower.Get()) f->SetSpeed(0.0f);
}

void CarControllerNew::ResumeCar() {
  if (engine::SplineFollower* f = follower.Get()) f->SetSpeed(carSpeed);
}

// A standing vehicle is not set moving by a new speed: the value is kept in carSpeed until
// ResumeCar applies it.
void CarControllerNew::ApplyCarSpeed(float speed) {
  carSpeed = speed;
  if (engine::SplineFollower* f = follower.Get(); f && f->Speed() > 0.0f) f->SetSpeed(carSpeed);
}

// Repainting with the remembered colour is skipped. A colour written directly to a mesh is not
// noticed here, so changes must come through this method to keep paintedColor_ true.
void CarControllerNew::SetMeshColor(const engine::Vec4& color) {
  if (paintedColor_ == color) return;
  paintedColor_ = color;
  if (engine::Visual* mesh = carMesh.Get()) mesh->color = color;
  if (engine::Visual* mesh = carMesh2.Get()) mesh->color = color;
}

void CarControllerNew::SetFirstColor() {
  SetMeshColor(defaultMat);
  carType = CarType::blue;
}

// Which end counts depends on the direction: a backward vehicle starts at 1 and is finished near
// 0. Thresholds are used so that the exact end value need not be reached. Without a follower the
// answer is false.
bool CarControllerNew::AtCurveEnd() const {
  const engine::SplineFollower* f = follower.Get();
  if (!f) return false;
  return f->GetDirection() == engine::SplineFollower::Direction::Forward ? f->Percent() >= kCurveEndForward
                                                                          : f->Percent() <= kCurveEndBackward;
}

float CarControllerNew::FrameTime() const { return GetScene().GetTime().DeltaTime(); }

// The target is a point inside a building, so the store is searched for among its parents. The
// result is null without a target, or when the target belongs to no store.
Store* CarControllerNew::TargetStore() const {
  const engine::GameObject* point = TargetSpawner.Get();
  return point ? point->GetComponentInParent<Store>(true) : nullptr;
}

}  // namespace town
