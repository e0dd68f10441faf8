#include "engine/input.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/scene.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void Frame() { scene.Step(1.0f / 60.0f); }
  // The phase of a finger this frame, or nothing when it is not reported.
  std::optional<TouchPhase> PhaseOf(int fingerId) const {
    for (const Touch& t : input.Touches())
      if (t.fingerId == fingerId) return t.phase;
    return std::nullopt;
  }
  // Runs frames until the finger is gone (at most `limit`), listing its phases.
  std::vector<TouchPhase> PhasesUntilGone(int fingerId, int limit = 8) {
    std::vector<TouchPhase> phases;
    for (int i = 0; i < limit; ++i) {
      Frame();
      const auto phase = PhaseOf(fingerId);
      if (!phase) break;
      phases.push_back(*phase);
    }
    return phases;
  }

  Scene scene;
  Input& input = scene.System<Input>();
};

using P = TouchPhase;

TEST_F(InputTest, PressDragReleaseGoesThroughEveryPhaseWithPositionsAndDeltas) {
  input.PushFingerDown(3, {10, 20});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(0).phase, P::Began);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));

  // Several moves in one frame make one step with the whole distance.
  input.PushFingerMove(3, {12, 20});
  input.PushFingerMove(3, {15, 24});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(15, 24));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5, 4));
  EXPECT_EQ(input.GetTouch(0).startPosition, Vec2(10, 20));

  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, P::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));

  input.PushFingerUp(3, {18, 24});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(18, 24));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(3, 0));

  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, TransitionsInsideOneFrameAreSpreadOverFramesSoNoTapIsLost) {
  struct Case {
    const char* name;
    std::vector<bool> downs;  // true: down, false: up, all pushed before one frame
    std::vector<TouchPhase> expected;
  };
  const std::vector<Case> cases = {
      {"tap", {true, false}, {P::Began, P::Ended}},
      {"double tap", {true, false, true, false}, {P::Began, P::Ended, P::Began, P::Ended}},
  };
  for (const Case& c : cases) {
    for (bool down : c.downs) down ? input.PushFingerDown(0, {5, 5}) : input.PushFingerUp(0, {5, 5});
    EXPECT_EQ(PhasesUntilGone(0), c.expected) << c.name;
  }
}

TEST_F(InputTest, ReleaseThenPressOfAHeldFingerEndsItBeforeTheNewTouchBegins) {
  input.PushFingerDown(0, {1, 1});
  Frame();
  input.PushFingerUp(0, {2, 2});
  input.PushFingerDown(0, {50, 50});
  Frame();
  EXPECT_EQ(PhaseOf(0), P::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(2, 2));
  Frame();
  EXPECT_EQ(PhaseOf(0), P::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(50, 50));
}

TEST_F(InputTest, AWaitingFingerDoesNotHoldBackTheOthers) {
  input.PushFingerDown(0, {1, 1});
  input.PushFingerUp(0, {1, 1});  // waits a frame
  input.PushFingerDown(1, {9, 9});
  input.PushFingerMove(0, {3, 3});  // after finger 0's release: waits with it
  input.PushKeyDown(Key::Space);
  Frame();
  EXPECT_EQ(PhaseOf(0), P::Began);
  EXPECT_EQ(PhaseOf(1), P::Began);
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  Frame();
  EXPECT_EQ(PhaseOf(0), P::Ended);
  EXPECT_EQ(PhaseOf(1), P::Stationary);
}

TEST_F(InputTest, TouchesAreInTheOrderTheFingersWentDown) {
  input.PushFingerDown(7, {100, 100});
  Frame();
  input.PushFingerDown(2, {300, 100});
  Frame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  EXPECT_FLOAT_EQ(glm::distance(input.GetTouch(0).position, input.GetTouch(1).position), 200.0f);
  // When the first finger lifts, the second becomes the primary pointer.
  input.PushFingerUp(7, {100, 100});
  Frame();
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 2);
  EXPECT_EQ(input.PointerPosition(), Vec2(300, 100));
}

TEST_F(InputTest, TheLeftMouseButtonShowsAsTheOnlyTouchWhileNoFingerIsDown) {
  input.PushMouseMove({40, 40});
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);  // hovering is not a touch

  input.PushMouseDown(MouseButton::Left, {50, 60});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, kMouseFingerId);
  EXPECT_EQ(input.GetTouch(0).phase, P::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(50, 60));

  input.PushMouseMove({54, 61});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(4, 1));
  EXPECT_EQ(input.GetTouch(0).startPosition, Vec2(50, 60));

  // A real finger takes over the touch list.
  input.PushFingerDown(0, {500, 500});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
  input.PushFingerUp(0, {500, 500});
  Frame();
  Frame();
  EXPECT_EQ(input.GetTouch(0).fingerId, kMouseFingerId);
  EXPECT_EQ(input.GetTouch(0).phase, P::Stationary);

  input.PushMouseUp(MouseButton::Left, {70, 70});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(70, 70));
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, OtherMouseButtonsAreNotTouches) {
  input.PushMouseDown(MouseButton::Right, {5, 5});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_TRUE(input.AnyPointerHeld());
}

TEST_F(InputTest, MouseButtonAndKeyReportDownAndUpOnlyOnTheirFirstFrame) {
  struct Channel {
    const char* name;
    std::function<void(bool)> push;
    std::function<std::array<bool, 3>()> read;  // held, down, up
  };
  const std::vector<Channel> channels = {
      {"key N", [&](bool d) { d ? input.PushKeyDown(Key::N) : input.PushKeyUp(Key::N); },
       [&] {
         return std::array{input.GetKey(Key::N), input.GetKeyDown(Key::N), input.GetKeyUp(Key::N)};
       }},
      {"left button",
       [&](bool d) {
         d ? input.PushMouseDown(MouseButton::Left, {1, 1}) : input.PushMouseUp(MouseButton::Left, {1, 1});
       },
       [&] {
         return std::array{input.GetMouseButton(MouseButton::Left), input.GetMouseButtonDown(MouseButton::Left),
                           input.GetMouseButtonUp(MouseButton::Left)};
       }},
  };
  using S = std::array<bool, 3>;
  for (const Channel& c : channels) {
    c.push(true);
    Frame();
    EXPECT_EQ(c.read(), (S{true, true, false})) << c.name;
    Frame();
    EXPECT_EQ(c.read(), (S{true, false, false})) << c.name;
    c.push(false);
    Frame();
    EXPECT_EQ(c.read(), (S{false, false, true})) << c.name;
    Frame();
    EXPECT_EQ(c.read(), (S{false, false, false})) << c.name;
    // Pressed and released between two frames: down in one, up in the next.
    c.push(true);
    c.push(false);
    Frame();
    EXPECT_EQ(c.read(), (S{true, true, false})) << c.name;
    Frame();
    EXPECT_EQ(c.read(), (S{false, false, true})) << c.name;
  }
}

TEST_F(InputTest, KeysAreIndependent) {
  input.PushKeyDown(Key::K);
  input.PushKeyUp(Key::K);
  input.PushKeyDown(Key::L);
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::K));
  EXPECT_TRUE(input.GetKeyDown(Key::L));
  EXPECT_FALSE(input.GetKey(Key::J));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::K));
  EXPECT_TRUE(input.GetKey(Key::L));
}

TEST_F(InputTest, WheelAndTextAddUpWithinAFrameAndReset) {
  input.PushWheel(1.0f);
  input.PushText("1");
  input.PushWheel(0.5f);
  input.PushText("2");
  Frame();
  EXPECT_FLOAT_EQ(input.WheelDelta(), 1.5f);
  EXPECT_EQ(input.TextEntered(), "12");
  Frame();
  EXPECT_FLOAT_EQ(input.WheelDelta(), 0.0f);
  EXPECT_EQ(input.TextEntered(), "");
}

TEST_F(InputTest, StrayEventsAreIgnored) {
  input.PushFingerUp(4, {1, 1});                 // never went down
  input.PushFingerMove(5, {1, 1});               // never went down
  input.PushMouseUp(MouseButton::Left, {2, 2});  // not held
  input.PushKeyUp(Key::A);                       // not held
  input.PushKeyDown(Key::None);
  Frame();
  EXPECT_EQ(input.TouchCount(), 0);
  EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
  EXPECT_FALSE(input.GetKeyUp(Key::A));
  EXPECT_FALSE(input.AnyPointerHeld());

  // A second press of a held finger is only a move.
  input.PushFingerDown(1, {10, 10});
  Frame();
  input.PushFingerDown(1, {20, 10});
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(20, 10));
}

TEST_F(InputTest, ThePointerIsTheFirstTouchElseTheMouse) {
  EXPECT_FALSE(input.MousePresent());
  input.PushMouseMove({30, 40});
  Frame();
  EXPECT_TRUE(input.MousePresent());
  EXPECT_EQ(input.PointerPosition(), Vec2(30, 40));
  EXPECT_FALSE(input.AnyPointerHeld());
  input.PushFingerDown(0, {300, 400});
  Frame();
  EXPECT_EQ(input.PointerPosition(), Vec2(300, 400));
  EXPECT_TRUE(input.AnyPointerHeld());
  input.PushFingerUp(0, {300, 400});
  Frame();
  EXPECT_FALSE(input.AnyPointerHeld());  // the touch is reported once more, as ended
}

TEST(KeyNames, NamesRoundTripAndReadInAnyCase) {
  for (int i = 1; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyFromName("n"), Key::N);
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("7"), Key::Digit7);
  EXPECT_EQ(KeyFromName("f12"), Key::F12);
  EXPECT_EQ(KeyFromName("Shift"), std::nullopt);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
