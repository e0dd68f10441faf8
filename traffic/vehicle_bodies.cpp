#include "traffic/vehicle_bodies.h"

#include "traffic/car_controller_new.h"

namespace town {

void VehicleBodies::Remember(uint32_t colliderId, CarControllerNew& vehicle) {
  if (colliderId >= byColliderId_.size()) byColliderId_.resize(colliderId + 1);
  byColliderId_[colliderId] = &vehicle;
}

}  // namespace town
