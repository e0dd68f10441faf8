/*
 * Records vehicles in a table indexed by collider id minus the lowest id seen, growing it at
 * either end as needed.
 */
#include "traffic/vehicle_bodies.h"

#include "traffic/car_controller_new.h"

namespace town {

void VehicleBodies::Remember(uint32_t colliderId, CarControllerNew& vehicle) {
  if (byColliderId_.empty()) {
    firstId_ = colliderId;
  } else if (colliderId < firstId_) {
    // With firstId_ at 100, id 97 inserts three empty handles in front, so the record for 100
    // moves to index 3 and still matches its id.
    byColliderId_.insert(byColliderId_.begin(), firstId_ - colliderId, engine::Ref<CarControllerNew>{});
    firstId_ = colliderId;
  }
  const uint32_t index = colliderId - firstId_;
  if (index >= byColliderId_.size()) byColliderId_.resize(index + 1);
  byColliderId_[index] = &vehicle;
}

}  // namespace town
