// The double tap: in the map view it zooms in on the building tapped; otherwise it
// toggles between fully in and fully out.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "engine/expect_near.h"

namespace town {
namespace {

using engine::ExpectNear;
using engine::Vec2;
using engine::Vec3;

constexpr int kBuildingLayer = 8;

class CameraDoubleTapTest : public CameraFixture {
 protected:
  // The map view of a wide stage, the camera settled there.
  void BuildInTheMapView() {
    Build();
    rig->LayerMask = 1u << kBuildingLayer;
    Frames(1);
    EnterStage(600.0f, 200.0f);
    rig->ZoomOutToMapView();
    Frames(3);
    ASSERT_TRUE(follow->IsAtTheZoomOutMapView);
  }

  // Where a world point shows on the screen now.
  Vec2 ScreenPointOf(const Vec3& world) const {
    const Vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    EXPECT_TRUE(screen.x > 0 && screen.x < kScreenWidth && screen.y > 0 && screen.y < kScreenHeight);
    return {screen.x, screen.y};
  }

  void DoubleTap(const Vec2& at) {
    input.PushFingerDown(0, at);
    Frames(1);
    input.PushFingerUp(0, at);
    Frames(1);
    input.PushFingerDown(0, at);
    Frames(1);
    input.PushFingerUp(0, at);
    Frames(1);
  }
};

TEST_F(CameraDoubleTapTest, InTheMapViewADoubleTapOnABuildingZoomsInOverItsPivot) {
  BuildInTheMapView();
  const Vec3 pivot{120.0f, 0.0f, 180.0f};
  AddBuilding(pivot, kBuildingLayer);
  const Vec3 aim = pivot + Vec3{0.0f, 10.0f, 0.0f};
  // Something off the double-tap layers on the way, which the ray passes through.
  const Vec3 eye = follow->GetTransform().Position();
  AddBuilding(eye + (aim - eye) * 0.9f - Vec3{0.0f, 10.0f, 0.0f}, 0);
  const Vec2 tap = ScreenPointOf(aim);
  DoubleTap(tap);
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraFollow::kZoomInDistance);
  ExpectNear(RigPosition(), {pivot.x + kOffset.x, kRigStart.y, pivot.z + kOffset.z}, 1e-3f);
  Frames(2);
  ExpectNear(follow->GetTransform().Position(), CameraGoal(), 1e-3f);
}

TEST_F(CameraDoubleTapTest, InTheMapViewADoubleTapOnNothingZoomsInWithoutMoving) {
  BuildInTheMapView();
  AddBuilding({120.0f, 0.0f, 180.0f}, kBuildingLayer);
  DoubleTap({5.0f, kScreenHeight - 5.0f});  // the sky at the top corner
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraFollow::kZoomInDistance);
  ExpectNear(RigPosition(), kRigStart, 1e-3f);
}

TEST_F(CameraDoubleTapTest, OutsideTheMapViewItZoomsOutFromHalfWayInAndInFromFurther) {
  struct Case {
    float zoom;
    float distance;
    float fraction;
  };
  const Case cases[] = {
      {0.0f, 200.0f, 1.0f},  // close up: fully out to the stage maximum
      {0.5f, 200.0f, 1.0f},  // exactly half way still zooms out
      {0.51f, CameraFollow::kZoomInDistance, 0.0f},
      {1.0f, CameraFollow::kZoomInDistance, 0.0f},
  };
  Build();
  Frames(1);
  EnterStage(600.0f, 200.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    follow->Zoom(c.zoom);
    rig->ZoomFull({640, 360});
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), c.distance);
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, c.fraction);
    ExpectNear(RigPosition(), kRigStart, 1e-3f);
  }
}

}  // namespace
}  // namespace town
