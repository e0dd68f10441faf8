// The window's game keeps to the clock in fixed frames on any display, and a stall
// slows it down instead of making it race.
#include "app/desktop/step_clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace town {
namespace {

constexpr double kStep = 1.0 / 60.0;

struct Pace {
  const char* name;
  std::vector<double> frames;  // seconds each drawn frame took
  std::vector<int> steps;      // game frames stepped after each
};

void PrintTo(const Pace& pace, std::ostream* out) { *out << pace.name; }

class StepClockPace : public testing::TestWithParam<Pace> {};

TEST_P(StepClockPace, StepsTheFramesTheClockOwes) {
  StepClock clock(kStep);
  std::vector<int> steps;
  for (double elapsed : GetParam().frames) steps.push_back(clock.StepsFor(elapsed));
  EXPECT_EQ(steps, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, StepClockPace,
    testing::Values(Pace{"sixty a second", {kStep, kStep, kStep}, {1, 1, 1}},
                    Pace{"twice as fast", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
                    Pace{"half as fast", {2 * kStep, 2 * kStep}, {2, 2}},
                    Pace{"uneven", {0.75 * kStep, 0.75 * kStep, 0.75 * kStep, 0.75 * kStep}, {0, 1, 1, 1}},
                    Pace{"a stall forgets what it cannot step", {1.0, kStep, 0.5 * kStep}, {4, 1, 0}},
                    Pace{"a clock that stands still or goes back", {0.0, -1.0, kStep}, {0, 0, 1}}),
    [](const testing::TestParamInfo<Pace>& info) { return "Pace" + std::to_string(info.index); });

TEST(StepClock, ASecondOfAnyDisplayRateIsSixtyGameFrames) {
  for (const int rate : {30, 60, 75, 144, 240}) {
    SCOPED_TRACE(rate);
    StepClock clock(kStep);
    int steps = 0;
    for (int frame = 0; frame < rate * 10; ++frame) steps += clock.StepsFor(1.0 / rate);
    EXPECT_NEAR(steps, 600, 1);
  }
}

}  // namespace
}  // namespace town
