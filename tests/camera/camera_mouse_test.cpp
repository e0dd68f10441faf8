// A desktop's mouse on the gameplay camera: wheel notches zoom as short pinches do,
// a right-button drag pans as one finger does, and neither reaches the board over
// the UI or while the level is not played.
#include <gtest/gtest.h>

#include "board/board_services.h"
#include "camera_fixture.h"
#include "engine/expect_near.h"
#include "engine/ui.h"

namespace town {
namespace {

using engine::ExpectNear;
using engine::MouseButton;
using engine::Vec2;
using engine::Vec3;

class FakePlayState : public engine::Component, public PlayStateSource {
 public:
  bool playing = true;
  bool IsPlaying() const override { return playing; }

 protected:
  void Awake() override { GetScene().System<BoardServices>().Offer(*this, *this); }
};

class CameraMouseTest : public CameraFixture {
 protected:
  static constexpr float kMapView = 400.0f;

  void SetUp() override {
    play = &scene.CreateObject("PlayState").AddComponent<FakePlayState>();
    UsePanSpeeds(100.0f, 100.0f);
    Build();
    Frames(1);
    EnterStage(kMapView, 200.0f);  // 200 back: half the map-view distance
    Frames(1);
  }

  void Wheel(float notches, const Vec2& at = {640, 360}) {
    input.PushMouseMove(at);
    input.PushWheel(notches);
    Frames(1);
  }

  void RightDrag(const Vec2& from, const Vec2& to, int steps = 8) {
    input.PushMouseMove(from);
    input.PushMouseDown(MouseButton::Right, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      input.PushMouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    input.PushMouseUp(MouseButton::Right, to);
    Frames(1);
  }

  // A panel over the screen's bottom left quarter, as the tool bar covers the board.
  void AddPanel() {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::UiCanvas>().referenceResolution = {1280, 720};
    engine::GameObject& panel = scene.CreateObject("Panel", &canvas.GetTransform());
    panel.AddComponent<engine::UiRect>().Pin({0, 0}, {0, 0}, {640, 360});
    panel.AddComponent<engine::Image>();
    scene.System<engine::UiSystem>().SetScreenSize({1280, 720});
    Frames(1);
  }

  FakePlayState* play = nullptr;
};

TEST_F(CameraMouseTest, EachWheelNotchMovesTheZoomByAShareOfTheMapViewDistance) {
  struct Case {
    const char* what;
    float notches;
    float distance;
  };
  const float step = CameraParentController::kWheelZoomStep * kMapView;
  const Case cases[] = {
      {"one notch away from the player zooms in", 1.0f, 200.0f - step},
      {"three notches toward the player zoom out", -3.0f, 200.0f + 3.0f * step},
      {"half a notch of a smooth wheel", 0.5f, 200.0f - 0.5f * step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnterStage(kMapView, 200.0f);
    Frames(1);
    Wheel(c.notches);
    EXPECT_NEAR(follow->ZoomOutOffsetCurrent(), c.distance, 1e-3f);
    EXPECT_NEAR(follow->ZoomOutCurrentValue, c.distance / kMapView, 1e-5f);
    EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  }
}

TEST_F(CameraMouseTest, TheWheelRunsFromTheClosestDistanceIntoTheMapViewAndBack) {
  Wheel(-100.0f);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), kMapView);
  EXPECT_TRUE(follow->IsAtTheZoomOutMapView) << "zoomed out as far as the map view";
  Wheel(1.0f);
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView) << "one notch in leaves it";
  Wheel(100.0f);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 0.0f) << "never closer than no pull-back at all";
  for (int frame = 0; frame < 3; ++frame) Frames(1);
  ExpectNear(follow->GetTransform().Position(), CameraGoal(), 1e-3f);
}

TEST_F(CameraMouseTest, TheWheelLeavesTheZoomAloneOverTheUiOutsidePlayAndWithoutAMapView) {
  AddPanel();
  Wheel(2.0f, {100, 100});
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 200.0f) << "over the panel";
  Wheel(2.0f, {1000, 600});
  EXPECT_LT(follow->ZoomOutOffsetCurrent(), 200.0f) << "beside it the board zooms";

  const float before = follow->ZoomOutOffsetCurrent();
  play->playing = false;
  Wheel(2.0f, {1000, 600});
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), before) << "in the menu or paused";

  play->playing = true;
  follow->_zoomOutMapViewZoomOffset = 0.0f;
  Wheel(2.0f, {1000, 600});
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), before) << "no map-view distance to measure against";
}

TEST_F(CameraMouseTest, ARightDragPansTheRigAgainstThePointerLikeAFinger) {
  // A pan speed of 100 and CameraMoveFactor 1: a screen width of travel is 100 units.
  const Vec3 start = RigPosition();
  RightDrag({0, 360}, {1280, 360});
  ExpectNear(RigPosition(), start + Vec3{-100, 0, 0}, 1e-3f);
  RightDrag({640, 40}, {640, 680});
  ExpectNear(RigPosition(), start + Vec3{-100, 0, -50}, 1e-3f);
  // The mouse moving with no button held pans nothing.
  input.PushMouseMove({0, 0});
  Frames(1);
  input.PushMouseMove({1280, 720});
  Frames(1);
  ExpectNear(RigPosition(), start + Vec3{-100, 0, -50}, 1e-3f);
}

TEST_F(CameraMouseTest, ARightDragThatStartsOnTheUiOrOutsidePlayPansNothing) {
  AddPanel();
  const Vec3 start = RigPosition();
  {
    SCOPED_TRACE("pressed on the panel");
    RightDrag({100, 100}, {1200, 100});
    ExpectNear(RigPosition(), start, 1e-3f);
  }
  {
    SCOPED_TRACE("not in play");
    play->playing = false;
    RightDrag({700, 500}, {1200, 500});
    ExpectNear(RigPosition(), start, 1e-3f);
  }
  play->playing = true;
  RightDrag({700, 500}, {1200, 500});
  EXPECT_LT(RigPosition().x, start.x) << "in play, off the panel";
}

}  // namespace
}  // namespace town
