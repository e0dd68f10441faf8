#pragma once
// Which vehicle each vehicle body belongs to, by the body collider's ColliderId.
//
// A vehicle's forward ray often meets the body of the vehicle ahead. Finding that
// vehicle from the body means reading the body's object, its parents and their
// components, each a read from memory on a big board. A vehicle records its own
// bodies here when its ray first meets them (that is when their ids are learnt), so a
// hit on a known body names its vehicle from one small table. A body stays with its
// vehicle for good, and collider ids are never handed out twice, so a record never
// names the wrong vehicle; once that vehicle is gone it names none.
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"

namespace town {

class CarControllerNew;

class VehicleBodies final : public engine::SceneSystem {
 public:
  explicit VehicleBodies(engine::Scene&) {}

  void Remember(uint32_t colliderId, CarControllerNew& vehicle);
  // The vehicle of a known body, or an empty handle: the caller then finds it from
  // the body's parts.
  engine::Ref<CarControllerNew> VehicleOf(uint32_t colliderId) const {
    const uint32_t index = colliderId - firstId_;  // an id below the first wraps past the end
    return index < byColliderId_.size() ? byColliderId_[index] : engine::Ref<CarControllerNew>{};
  }

 private:
  // From the lowest id remembered: the vehicles' bodies get their ids after the
  // board's many colliders, and the table stays small enough for the cache.
  uint32_t firstId_ = 0;
  std::vector<engine::Ref<CarControllerNew>> byColliderId_;
};

}  // namespace town
