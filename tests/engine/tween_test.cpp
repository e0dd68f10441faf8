#include "engine/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/easing.h"
#include "engine/scene.h"
#include "expect_near.h"
#include "engine/ui_rect.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;


struct TweenFixture : ::testing::Test {
  Scene scene;
  TweenRunner& tweens = scene.System<TweenRunner>();
  GameObject& box = scene.CreateObject("box");
  Transform& boxTransform = box.GetTransform();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
};

// ---- easing ----------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  float atHalf;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  const EaseCase c = GetParam();
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-4f);
  // Progress outside the tween is clamped.
  EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InSine, 0.292893f},
                                           EaseCase{Ease::OutSine, 0.707107f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InBack, -0.087698f}, EaseCase{Ease::OutBack, 1.087698f},
                                           EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                                           EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}));

TEST(EaseShapeTest, InOutCurvesAreSymmetricAndQuarterPointsMatchTheirHalves) {
  for (Ease ease : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutBack, Ease::InOutBounce})
    for (float t : {0.1f, 0.2f, 0.35f}) EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1.0f - t), 1.0f, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.5f * EaseValue(Ease::InQuad, 0.5f), 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::InOutBounce, 0.75f), 0.5f + 0.5f * EaseValue(Ease::OutBounce, 0.5f), 1e-6f);
}

// ---- values over time --------------------------------------------------------------

using TweenTest = TweenFixture;

TEST_F(TweenTest, MoveGoesFromStartThroughTheEasedMiddleToTheEnd) {
  boxTransform.SetPosition(Vec3{2, 0, 0});
  std::vector<Vec3> seenAtCompletion;
  const Tween move = tweens.Move(box, Vec3{12, 0, 4}, 1.0f).SetEase(Ease::InQuad).OnComplete([&] {
    seenAtCompletion.push_back(boxTransform.Position());
  });
  EXPECT_TRUE(move.IsActive());
  ExpectNear(boxTransform.Position(), Vec3{2, 0, 0}, 1e-6f);
  Frames(30);
  ExpectNear(boxTransform.Position(), Vec3{4.5f, 0, 1}, 1e-4f);  // a quarter of the way at half time
  Frames(29);
  EXPECT_TRUE(seenAtCompletion.empty());
  Frames(1);
  ASSERT_EQ(seenAtCompletion.size(), 1u);
  ExpectNear(seenAtCompletion[0], Vec3{12, 0, 4}, 1e-6f);
  EXPECT_FALSE(move.IsActive());
  Frames(30);
  EXPECT_EQ(seenAtCompletion.size(), 1u);
  ExpectNear(boxTransform.Position(), Vec3{12, 0, 4}, 1e-6f);
}

TEST_F(TweenTest, LocalMoveAndScaleWorkInTheParentsSpace) {
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetPosition(Vec3{100, 0, 0});
  boxTransform.SetParent(&parent.GetTransform(), false);
  tweens.MoveLocal(box, Vec3{0, 60, 0}, 0.5f).SetEase(Ease::Linear);
  tweens.Scale(box, Vec3{2, 2, 1}, 0.5f).SetEase(Ease::Linear);
  Frames(15);
  ExpectNear(boxTransform.LocalPosition(), Vec3{0, 30, 0}, 1e-3f);
  ExpectNear(boxTransform.LocalScale(), Vec3{1.5f, 1.5f, 1}, 1e-4f);
  Frames(15);
  ExpectNear(boxTransform.Position(), Vec3{100, 60, 0}, 1e-4f);
  ExpectNear(boxTransform.LocalScale(), Vec3{2, 2, 1}, 1e-6f);
}

TEST_F(TweenTest, ValueTweenHandsEveryStepToItsSetter) {
  std::vector<float> alphas;
  tweens.Value(1.0f, 0.0f, 0.1f, [&](float a) { alphas.push_back(a); }).SetEase(Ease::Linear);
  Frames(10);
  ASSERT_EQ(alphas.size(), 6u);
  for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], 1.0f - (i + 1) / 6.0f, 1e-5f);
  EXPECT_EQ(alphas.back(), 0.0f);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackAndEndAtTheStart) {
  // The house icon's blink: up to 1.3 and back, four loops.
  int completions = 0;
  tweens.Scale(box, Vec3{1.3f}, 0.5f).SetEase(Ease::Linear).SetLoops(4, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  const std::vector<std::pair<int, float>> expected{{15, 1.15f}, {30, 1.3f}, {45, 1.15f}, {60, 1.0f},
                                                    {90, 1.3f},  {105, 1.15f}};
  int frame = 0;
  for (const auto& [at, scale] : expected) {
    Frames(at - frame);
    frame = at;
    EXPECT_NEAR(boxTransform.LocalScale().x, scale, 1e-3f) << "frame " << at;
  }
  EXPECT_EQ(completions, 0);
  Frames(120 - frame);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(boxTransform.LocalScale(), Vec3{1.0f});
}

TEST_F(TweenTest, YoyoRunsItsEasingBackwardOnTheWayBack) {
  // The tutorial hand's pulse, out-quad: the way back mirrors the way out in time.
  tweens.Scale(box, Vec3{0.6f}, 0.4f).SetEase(Ease::OutQuad).SetLoops(-1, LoopType::Yoyo);
  Frames(6);  // 0.1 s out
  const float out = boxTransform.LocalScale().x;
  Frames(36);  // 0.1 s before the end of the way back
  EXPECT_NEAR(boxTransform.LocalScale().x, out, 1e-3f);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStart) {
  float value = -1.0f;
  int completions = 0;
  tweens.Value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
      .SetEase(Ease::Linear)
      .SetLoops(3)
      .OnComplete([&] { ++completions; });
  Frames(90);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  Frames(60);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  EXPECT_EQ(completions, 0);
  Frames(30);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
  float value = 0.0f;
  int completions = 0;
  const Tween sweep = tweens.Value(0.0f, 1.0f, 0.25f, [&](float v) { value = v; })
                          .SetLoops(-1)
                          .OnComplete([&] { ++completions; });
  Frames(600);
  EXPECT_TRUE(sweep.IsActive());
  sweep.Kill();
  const float left = value;
  Frames(30);
  EXPECT_FALSE(sweep.IsActive());
  EXPECT_EQ(value, left);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
  tweens.Move(box, Vec3{10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f);
  Frames(30);
  boxTransform.SetPosition(Vec3{0, 0, 20});  // moved by someone else during the delay
  Frames(30);
  ExpectNear(boxTransform.Position(), Vec3{0, 0, 20}, 1e-4f);
  Frames(30);
  ExpectNear(boxTransform.Position(), Vec3{5, 0, 10}, 1e-3f);
  Frames(30);
  ExpectNear(boxTransform.Position(), Vec3{10, 0, 0}, 1e-6f);
}

TEST_F(TweenTest, DelayedCallFiresOnceOnScaledTimeUnlessUnscaled) {
  std::vector<int64_t> scaledCalls, realCalls;
  tweens.DelayedCall(1.0f, [&] { scaledCalls.push_back(scene.GetTime().FrameCount()); });
  tweens.DelayedCall(1.0f, [&] { realCalls.push_back(scene.GetTime().FrameCount()); }).SetUnscaled();
  scene.GetTime().SetTimeScale(0.0f);  // the game paused
  Frames(120);
  EXPECT_TRUE(scaledCalls.empty());
  EXPECT_EQ(realCalls, (std::vector<int64_t>{60}));
  scene.GetTime().SetTimeScale(1.0f);
  Frames(59);
  EXPECT_TRUE(scaledCalls.empty());
  Frames(1);
  EXPECT_EQ(scaledCalls, (std::vector<int64_t>{180}));
  Frames(120);
  EXPECT_EQ(scaledCalls.size(), 1u);
  EXPECT_EQ(realCalls.size(), 1u);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScale) {
  tweens.Move(box, Vec3{10, 0, 0}, 1.0f).SetEase(Ease::Linear);
  scene.GetTime().SetTimeScale(2.0f);
  Frames(15);
  ExpectNear(boxTransform.Position(), Vec3{5, 0, 0}, 1e-3f);
}

// ---- lifetime ----------------------------------------------------------------------

TEST_F(TweenTest, TweensDieWithTheirTargetWithoutCompleting) {
  GameObject& other = scene.CreateObject("other");
  int completions = 0, setterCalls = 0;
  const Tween move = tweens.Move(box, Vec3{10, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  const Tween fade = tweens.Value(1.0f, 0.0f, 1.0f, [&](float) { ++setterCalls; }).SetTarget(box).OnComplete([&] {
    ++completions;
  });
  const Tween call = tweens.DelayedCall(1.0f, [&] { ++completions; }).SetTarget(box);
  const Tween untouched = tweens.Move(other, Vec3{0, 5, 0}, 1.0f);
  Frames(10);
  scene.Destroy(box);
  Frames(1);  // destroyed at the end of this frame
  const int callsBefore = setterCalls;
  Frames(120);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(setterCalls, callsBefore);
  EXPECT_FALSE(untouched.IsActive());  // it simply finished
  ExpectNear(other.GetTransform().Position(), Vec3{0, 5, 0}, 1e-6f);
}

TEST_F(TweenTest, KillAllStopsOnlyThatObjectsTweens) {
  GameObject& other = scene.CreateObject("other");
  float fade = 1.0f;
  tweens.Move(box, Vec3{10, 0, 0}, 1.0f);
  tweens.Scale(box, Vec3{2}, 1.0f);
  tweens.Value(1.0f, 0.0f, 1.0f, [&](float a) { fade = a; }).SetTarget(box);
  const Tween kept = tweens.Move(other, Vec3{0, 0, 10}, 1.0f);
  Frames(30);
  EXPECT_EQ(tweens.KillAll(box), 3);
  const Vec3 where = boxTransform.Position();
  const float faded = fade;
  Frames(30);
  EXPECT_EQ(boxTransform.Position(), where);
  EXPECT_EQ(fade, faded);
  EXPECT_FALSE(kept.IsActive());
  ExpectNear(other.GetTransform().Position(), Vec3{0, 0, 10}, 1e-6f);
}

TEST_F(TweenTest, HandlesOfFinishedOrKilledTweensAreInert) {
  const Tween none;
  EXPECT_FALSE(none.IsActive());
  none.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] {}).Kill();
  none.Restart();

  int completions = 0;
  const Tween done = tweens.DelayedCall(0.1f, [&] { ++completions; });
  Frames(10);
  EXPECT_FALSE(done.IsActive());
  // A stale handle does nothing, even after new tweens took the runner's storage.
  for (int i = 0; i < 20; ++i) tweens.Move(box, Vec3{static_cast<float>(i)}, 1.0f);
  done.SetLoops(5).OnComplete([&] { completions += 100; }).Restart();
  done.Kill();
  Frames(120);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartedAndPausedTweenHoldsItsStart) {
  // The tutorial hand sweeps from A to B forever; the tutorial restarts and stops it.
  boxTransform.SetPosition(Vec3{0, 30, 0});
  const Tween sweep = tweens.Move(box, Vec3{40, 30, 0}, 1.5f).SetEase(Ease::Linear).SetLoops(-1);
  Frames(60);
  EXPECT_GT(boxTransform.Position().x, 20.0f);
  sweep.Restart();
  sweep.Pause();
  ExpectNear(boxTransform.Position(), Vec3{0, 30, 0}, 1e-6f);
  Frames(60);
  ExpectNear(boxTransform.Position(), Vec3{0, 30, 0}, 1e-6f);
  EXPECT_TRUE(sweep.IsActive());
  EXPECT_FALSE(sweep.IsPlaying());
  sweep.Play();
  Frames(45);
  ExpectNear(boxTransform.Position(), Vec3{20, 30, 0}, 1e-3f);
}

// ---- callbacks that change the tweens ------------------------------------------------

TEST_F(TweenTest, CompletionCanStartTheNextTweenOnTheSameObject) {
  // The map state's blink: up, then back down, then the scale restored.
  std::vector<std::string> steps;
  tweens.Scale(box, Vec3{1, 1, 1.2f}, 0.25f).SetEase(Ease::InOutQuad).OnComplete([&] {
    steps.push_back("up@" + std::to_string(scene.GetTime().FrameCount()));
    tweens.Scale(box, Vec3{1}, 0.5f).SetEase(Ease::OutBounce).OnComplete([&] {
      steps.push_back("down@" + std::to_string(scene.GetTime().FrameCount()));
    });
  });
  Frames(15);
  EXPECT_NEAR(boxTransform.LocalScale().z, 1.2f, 1e-6f);
  Frames(30);
  // The second tween starts counting on the frame after the first ended.
  EXPECT_EQ(steps, (std::vector<std::string>{"up@15", "down@45"}));
  EXPECT_EQ(boxTransform.LocalScale(), Vec3{1});
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, CallbacksMayKillTweensTheirOwnIncluded) {
  int completions = 0, setterCalls = 0;
  Tween self;
  // A setter that kills its own tween half-way: no more steps, no completion.
  self = tweens.Value(0.0f, 1.0f, 1.0f, [&](float v) {
                 ++setterCalls;
                 if (v >= 0.5f) self.Kill();
               })
             .SetEase(Ease::Linear)
             .OnComplete([&] { ++completions; });
  // A completion that kills itself, kills a tween later in the list and kills
  // everything on the box.
  Tween later;
  tweens.DelayedCall(0.25f, [] {}).OnComplete([&] {
    ++completions;
    self.Kill();
    later.Kill();
    tweens.KillAll(box);
    tweens.Move(box, Vec3{0, 0, 9}, 0.1f);
  });
  later = tweens.DelayedCall(0.25f, [&] { completions += 100; });
  tweens.Move(box, Vec3{5, 0, 0}, 0.25f).OnComplete([&] { completions += 1000; });
  Frames(15);
  EXPECT_EQ(completions, 1);
  Frames(60);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(setterCalls, 15);  // killed by the completion at frame 15, before reaching half-way
  ExpectNear(boxTransform.Position(), Vec3{0, 0, 9}, 1e-6f);
}

// ---- paths and shakes ----------------------------------------------------------------

TEST_F(TweenTest, PathRunsAtAnEvenSpeedAndReportsEachPoint) {
  std::vector<int> reached;
  tweens.Path(box, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, 20}}, 3.0f)
      .SetEase(Ease::Linear)
      .SetLoops(2)
      .OnWaypoint([&](int i) { reached.push_back(i); });
  Frames(30);
  ExpectNear(boxTransform.Position(), Vec3{5, 0, 0}, 1e-3f);
  Frames(45);
  ExpectNear(boxTransform.Position(), Vec3{10, 0, 2.5f}, 1e-3f);
  EXPECT_EQ(reached, (std::vector<int>{0, 1}));
  Frames(104);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  Frames(1);  // the first lap ends on the last point and the second starts over
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0}));
  ExpectNear(boxTransform.Position(), Vec3{0, 0, 0}, 1e-3f);
  Frames(180);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
  ExpectNear(boxTransform.Position(), Vec3{10, 0, 20}, 1e-6f);
  EXPECT_EQ(tweens.Count(), 0);
}

struct ShakeCase {
  Vec2 strength;
  bool fadeOut;
};

class ShakeTest : public TweenFixture, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, ShakesWithinItsStrengthAndComesBackToRest) {
  const ShakeCase c = GetParam();
  UiRect& rect = box.AddComponent<UiRect>();
  rect.anchoredPosition = Vec2{-121, 939};
  bool ended = false;
  tweens.ShakeAnchored(rect, 0.9f, c.strength, 10, 90.0f, c.fadeOut).SetEase(Ease::Linear).OnComplete([&] {
    ended = true;
  });
  float largest = 0.0f, lateLargest = 0.0f;
  for (int frame = 1; frame < 54; ++frame) {
    Frames(1);
    const Vec2 offset = rect.anchoredPosition - Vec2{-121, 939};
    EXPECT_LE(std::abs(offset.x), c.strength.x + 1e-3f);
    EXPECT_LE(std::abs(offset.y), c.strength.y + 1e-3f);
    largest = std::max(largest, glm::length(offset));
    if (frame > 45) lateLargest = std::max(lateLargest, glm::length(offset));
  }
  EXPECT_GT(largest, 0.4f * glm::length(c.strength));
  if (c.fadeOut) {
    EXPECT_LT(lateLargest, 0.25f * glm::length(c.strength));
  }
  Frames(1);
  EXPECT_TRUE(ended);
  EXPECT_EQ(rect.anchoredPosition, (Vec2{-121, 939}));
}

INSTANTIATE_TEST_SUITE_P(Strengths, ShakeTest,
                         ::testing::Values(ShakeCase{Vec2{30, 30}, true}, ShakeCase{Vec2{30, 30}, false},
                                           ShakeCase{Vec2{40, 0}, true}));

}  // namespace
}  // namespace engine
