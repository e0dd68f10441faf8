#pragma once
// How many fixed game frames a drawn frame steps in an open-ended session: the
// game owes a frame for every step of game time the clock has run ahead of it, so
// it keeps to the clock on a display of any rate (none on some frames of a fast
// display, two on a slow one). After a stall it steps at most kMaxStepsPerFrame and
// forgets the rest: the game slows down rather than racing to catch up.
namespace town {

class StepClock {
 public:
  static constexpr int kMaxStepsPerFrame = 4;

  explicit StepClock(double step) : step_(step) {}

  // `elapsed` seconds of the clock have passed since the last call: the frames to step now.
  int StepsFor(double elapsed);

 private:
  double step_;
  double owed_ = 0.0;  // clock time not yet stepped, under one step after each call
};

}  // namespace town
