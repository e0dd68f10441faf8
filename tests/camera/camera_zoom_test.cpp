// The zoom distance: Zoom and its fractions, the follow step, pinches into and out
// of the map view, the map-view button, and a new stage's maximum that waits for a
// lifted finger.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "engine/expect_near.h"

namespace town {
namespace {

using engine::ExpectNear;
using engine::Vec2;
using engine::Vec3;

class CameraZoomTest : public CameraFixture {
 protected:
  // Two fingers down together, centred on the screen, `distance` pixels apart.
  void PinchDown(float distance) {
    input.PushFingerDown(0, {640 - distance / 2, 360});
    input.PushFingerDown(1, {640 + distance / 2, 360});
    Frames(1);
  }
  void PinchTo(float distance) {
    input.PushFingerMove(0, {640 - distance / 2, 360});
    input.PushFingerMove(1, {640 + distance / 2, 360});
    Frames(1);
  }
  void PinchUp() {
    input.PushFingerUp(1, {640, 360});
    Frames(1);
    input.PushFingerUp(0, {640, 360});
    Frames(1);
  }
};

TEST_F(CameraZoomTest, ZoomSetsTheDistanceAsAFractionOfTheStageMaximumExceptAtExactlyZero) {
  struct Case {
    float value;
    float distance;
    float fraction;
  };
  const Case cases[] = {
      {0.0f, CameraFollow::kZoomInDistance, 0.0f},  // the fixed close-up
      {0.01f, 2.0f, 0.01f},                         // 1% of the stage maximum of 200
      {0.5f, 100.0f, 0.5f},
      {1.0f, 200.0f, 1.0f},
      {1.5f, 200.0f, 1.0f},
      {-0.5f, 0.0f, 0.0f},  // clamped to 0, but not exactly 0: no close-up
  };
  Build();
  Frames(1);
  EnterStage(400.0f, 200.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    mapViewIcon->sprite.clear();
    follow->Zoom(c.value);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), c.distance);
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, c.fraction);
    EXPECT_EQ(mapViewIcon->sprite, "MapViewNormal");
    Frames(2);
    ExpectNear(follow->GetTransform().Position(), CameraGoal(), 1e-3f);
  }
}

TEST_F(CameraZoomTest, TheFollowStepCoversItsSpeedsShareOfTheWayEachPhysicsStep) {
  struct Case {
    float speed;
    float shareAfterOneStep;
  };
  const Case cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    StartOver();
    Build();
    follow->Speed = c.speed;
    const Vec3 start = follow->GetTransform().Position();
    // One frame of exactly one physics step: the rig starts (zooming fully in) and
    // the camera takes one step toward its goal.
    scene.Step(engine::Time::kFixedDeltaTime);
    const Vec3 goal = CameraGoal();
    ExpectNear(follow->GetTransform().Position(), start + (goal - start) * c.shareAfterOneStep, 1e-3f);
    ExpectNear(follow->GetTransform().LocalEulerAngles(), kAngles, 1e-3f);
    // Frames without a physics step leave it where it is.
    const Vec3 after = follow->GetTransform().Position();
    scene.Step(engine::Time::kFixedDeltaTime / 4);
    ExpectNear(follow->GetTransform().Position(), after, 1e-6f);
  }
}

TEST_F(CameraZoomTest, APinchToTheMapViewDistanceEntersTheMapViewAndBackBelowLeavesIt) {
  Build();
  Frames(1);
  EnterStage(300.0f, 150.0f);  // half way to the map view
  PinchDown(400.0f);
  // Closing the fingers by 90 pixels adds 90 x 4 / 720 = 0.5 of the map-view
  // distance: exactly the map view.
  PinchTo(310.0f);
  EXPECT_TRUE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 300.0f);
  PinchTo(280.0f);  // further out than the map view: it stays there
  EXPECT_TRUE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 300.0f);

  const float step = 40.0f * 4.0f / 720.0f;
  PinchTo(320.0f);  // fingers apart: zoom in, out of the map view
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_NEAR(follow->ZoomOutCurrentValue, 1.0f - step, 1e-5f);
  EXPECT_NEAR(follow->ZoomOutOffsetCurrent(), 300.0f * (1.0f - step), 1e-3f);
  PinchTo(300.0f);  // closing a little again, short of the map view
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_NEAR(follow->ZoomOutCurrentValue, 1.0f - step / 2, 1e-5f);
  PinchTo(2000.0f);  // far apart: down to distance 0, never below
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 0.0f);
  PinchUp();
  Frames(2);
  ExpectNear(follow->GetTransform().Position(), CameraGoal(), 1e-3f);
}

TEST_F(CameraZoomTest, APinchStepWithoutAPreviousDistanceChangesNothingAndRecordsOne) {
  Build();
  Frames(1);
  follow->_zoomOutMapViewZoomOffset = 120.0f;  // the close-up of 150 lies beyond it
  ASSERT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraFollow::kZoomInDistance);
  rig->ResetThePreviousTouchesDistance();
  rig->InputInterpretor({500, 360}, {700, 360}, engine::TouchPhase::Moved);
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraFollow::kZoomInDistance);
  // The next step compares with the distance just recorded: 200 pixels further
  // apart zoom in by 200 x 4 / 720 of the map-view distance.
  rig->InputInterpretor({400, 360}, {800, 360}, engine::TouchPhase::Moved);
  EXPECT_NEAR(follow->ZoomOutOffsetCurrent(), 150.0f - 120.0f * (200.0f * 4.0f / 720.0f), 1e-3f);
}

TEST_F(CameraZoomTest, WithoutAMapViewDistancePinchesAndTheButtonChangeNothing) {
  for (const float mapView : {0.0f, -5.0f}) {
    SCOPED_TRACE(mapView);
    StartOver();
    Build();
    Frames(1);
    follow->_zoomOutMapViewZoomOffset = mapView;
    rig->ZoomOutPartial(0.3f);
    rig->ZoomOutToMapView();
    EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraFollow::kZoomInDistance);
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 0.0f);
    EXPECT_FLOAT_EQ(follow->MapViewFraction(), 0.0f);
  }
}

TEST_F(CameraZoomTest, TheMapViewButtonTogglesTheMapView) {
  Build();
  Frames(1);
  EnterStage(320.0f, 180.0f);
  rig->ZoomOutToMapView();
  EXPECT_TRUE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 320.0f);
  EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f);
  EXPECT_EQ(mapViewIcon->sprite, "MapViewZoomedOut");
  rig->ZoomOutToMapView();
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 180.0f);
  EXPECT_EQ(mapViewIcon->sprite, "MapViewNormal");
}

TEST_F(CameraZoomTest, ANewStageMaximumWaitsForTheFingerToLift) {
  Build();
  Frames(1);
  EnterStage(300.0f, 120.0f);
  rig->ZoomOutToMapView();
  input.PushFingerDown(0, {300, 300});
  Frames(1);
  // The next stage begins under the player's finger.
  follow->_zoomOutMapViewZoomOffset = 400.0f;
  follow->SetZoomOutOffsetMax(260.0f);
  EXPECT_TRUE(follow->WaitingForStateChangeZoomOut());
  for (int i = 1; i <= 10; ++i) {
    input.PushFingerMove(0, {300.0f + 10.0f * static_cast<float>(i), 300});
    Frames(1);
    EXPECT_TRUE(follow->IsAtTheZoomOutMapView);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 300.0f);
  }
  input.PushFingerUp(0, {400, 300});
  Frames(2);  // at least one physics step after the finger lifted
  EXPECT_FALSE(follow->WaitingForStateChangeZoomOut());
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 260.0f);
  EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f);
}

TEST_F(CameraZoomTest, ANewStageMaximumWithNoFingerDownAppliesAtOnce) {
  Build();
  Frames(1);
  EnterStage(300.0f, 120.0f);
  rig->ZoomOutToMapView();
  follow->SetZoomOutOffsetMax(200.0f);
  EXPECT_FALSE(follow->WaitingForStateChangeZoomOut());
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 200.0f);
}

}  // namespace
}  // namespace town
