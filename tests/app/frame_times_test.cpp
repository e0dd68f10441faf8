#include "app/common/frame_times.h"

#include <gtest/gtest.h>

namespace town {
namespace {

TEST(FrameTimes, NearestRankPercentiles) {
  FrameTimes times;
  EXPECT_EQ(times.Percentile(50), 0.0);  // nothing measured yet
  // 1..100 in a scrambled order: the p-th percentile of 100 samples is the p-th smallest.
  for (int i = 0; i < 100; ++i) times.Add(static_cast<double>((i * 37) % 100 + 1));
  struct Case {
    double p, expected;
  } cases[] = {{0, 1}, {1, 1}, {50, 50}, {99, 99}, {99.5, 100}, {100, 100}, {-5, 1}, {250, 100}};
  for (const Case& c : cases) EXPECT_EQ(times.Percentile(c.p), c.expected) << "p" << c.p;
}

TEST(FrameTimes, OneSlowFrameInAHundredShowsOnlyAboveTheNinetyNinth) {
  FrameTimes times;
  for (int i = 0; i < 99; ++i) times.Add(1.0);
  times.Add(40.0);
  EXPECT_EQ(times.Percentile(50), 1.0);
  EXPECT_EQ(times.Percentile(99), 1.0);
  EXPECT_EQ(times.Percentile(100), 40.0);
  times.Add(40.0);  // two in 101 reach the 99th percentile
  EXPECT_EQ(times.Percentile(99), 40.0);
}

}  // namespace
}  // namespace town
