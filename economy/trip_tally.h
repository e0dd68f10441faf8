#pragma once
// How the level's trips ended, for the runner's day lines and summaries: customers
// served (they left a store with goods) and trips that failed (a customer who met
// empty shelves, a vehicle taken off the road without a way on). Counted where the
// sale and the removal are settled; nothing in the game reads it.
#include <cstdint>

#include "engine/scene.h"

namespace town {

class TripTally final : public engine::SceneSystem {
 public:
  explicit TripTally(engine::Scene&) {}

  int64_t Served() const { return served_; }
  int64_t Failed() const { return failed_; }
  void CountServed() { ++served_; }
  void CountFailed() { ++failed_; }

 private:
  int64_t served_ = 0;
  int64_t failed_ = 0;
};

}  // namespace town
