#include "engine/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes the frame on which each step of its routines ran.
class Waiter : public Component {
 public:
  std::vector<std::string> log;

  Routine WaitScaled(float seconds) {
    log.push_back("begin@" + std::to_string(GetScene().GetTime().FrameCount()));
    co_await WaitForSeconds(seconds);
    log.push_back("end@" + std::to_string(GetScene().GetTime().FrameCount()));
  }
  Routine WaitReal(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    log.push_back("real@" + std::to_string(GetScene().GetTime().FrameCount()));
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      log.push_back("frame@" + std::to_string(GetScene().GetTime().FrameCount()));
    }
  }
  Routine StopSelfAfterOneFrame() {
    co_await NextFrame();
    StopRoutine(self);
    log.push_back("after-stop");  // the body runs on to its next wait
    co_await NextFrame();
    log.push_back("never");
  }
  RoutineHandle self;
};

struct Fixture : ::testing::Test {
  Scene scene;
  Waiter& waiter = scene.CreateObject("w").AddComponent<Waiter>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
};

using RoutineTest = Fixture;

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenResumesAfterTheScaledTime) {
  waiter.StartRoutine(waiter.WaitScaled(1.0f));
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin@0"}));
  Frames(59);
  EXPECT_EQ(waiter.log.size(), 1u);
  Frames(1);
  EXPECT_EQ(waiter.log.back(), "end@60");
}

TEST_F(RoutineTest, ScaledWaitStallsWhileTimeScaleIsZeroAndResumesAfter) {
  Frames(1);
  waiter.StartRoutine(waiter.WaitScaled(0.5f));
  waiter.StartRoutine(waiter.WaitReal(0.5f));
  Frames(15);  // a quarter second of game time
  scene.GetTime().SetTimeScale(0.0f);
  Frames(120);
  // Real time went on; game time did not.
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"begin@1", "real@31"}));
  scene.GetTime().SetTimeScale(1.0f);
  Frames(14);
  EXPECT_EQ(waiter.log.size(), 2u);
  Frames(1);
  EXPECT_EQ(waiter.log.back(), "end@151");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  waiter.StartRoutine(waiter.Frames(3));
  Frames(5);
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"frame@1", "frame@2", "frame@3"}));
  EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, StopsWithItsOwnerAndWhenItsObjectIsHidden) {
  waiter.StartRoutine(waiter.Frames(100));
  Frames(2);
  waiter.Owner().SetActive(false);
  Frames(2);
  waiter.Owner().SetActive(true);
  Frames(2);
  EXPECT_EQ(waiter.log.size(), 2u);  // hiding stopped it for good

  waiter.StartRoutine(waiter.Frames(100));
  Frames(1);
  scene.Destroy(waiter.Owner());
  Frames(1);  // destroyed at the end of this frame
  EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  waiter.self = waiter.StartRoutine(waiter.StopSelfAfterOneFrame());
  Frames(3);
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"after-stop"}));
  EXPECT_FALSE(scene.Routines().Running(waiter.self));
}

}  // namespace
}  // namespace engine
