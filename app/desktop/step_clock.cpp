#include "app/desktop/step_clock.h"

#include <algorithm>
#include <cmath>

namespace town {

int StepClock::StepsFor(double elapsed) {
  if (!(elapsed > 0.0)) return 0;  // a clock that stood still or went back owes nothing
  owed_ = std::min(owed_ + elapsed, kMaxStepsPerFrame * step_);
  // A hair of tolerance: sixty frames of 1/60 s add up to a shade under a second.
  const int steps = static_cast<int>(std::floor(owed_ / step_ + 1e-9));
  owed_ = std::max(0.0, owed_ - steps * step_);
  return steps;
}

}  // namespace town
