#pragma once
// What the pool manager asks of a pooled vehicle's controller when a new level
// starts and every car and truck is taken off the road: the controller is switched
// off and forgets its trip. The vehicle controller implements it; the pool finds it
// on the pooled object's root, so labels and other pooled objects without one are
// simply put away.
namespace town {

class PooledVehicle {
 public:
  virtual ~PooledVehicle() = default;
  // Clears the trip state (route, cells, flags, timers) so the vehicle can be reused.
  virtual void ResetAllVariables() = 0;
};

}  // namespace town
