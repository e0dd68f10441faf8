// One-finger drags pan the rig against the finger, at a speed that grows with the
// zoom, within the stage's bounds; the indicator taps glide it.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "engine/expect_near.h"

namespace town {
namespace {

using engine::ExpectNear;
using engine::Vec2;
using engine::Vec3;

class CameraPanTest : public CameraFixture {};

TEST_F(CameraPanTest, ADragPansTheRigAgainstTheFingerByThePanSpeedPerScreenWidth) {
  struct Case {
    const char* what;
    Vec2 from, to;
    Vec3 moved;
  };
  // CameraMoveFactor 1 and a pan speed of 100: a screen width of finger travel is
  // 100 world units, on both axes.
  const Case cases[] = {
      {"right across the whole width", {0, 360}, {1280, 360}, {-100, 0, 0}},
      {"left across the whole width", {1280, 360}, {0, 360}, {100, 0, 0}},
      {"up by half the width", {640, 40}, {640, 680}, {0, 0, -50}},
      {"down and left", {900, 600}, {260, 240}, {50, 0, 28.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    UsePanSpeeds(100.0f, 100.0f);
    Build();
    rig->CameraMoveFactor = 1.0f;
    Frames(1);
    Drag(c.from, c.to);
    ExpectNear(RigPosition(), kRigStart + c.moved, 1e-3f);
  }
}

TEST_F(CameraPanTest, CameraMoveFactorScalesThePan) {
  UsePanSpeeds(100.0f, 100.0f);
  Build();
  rig->CameraMoveFactor = 0.5f;
  Frames(1);
  Drag({0, 360}, {1280, 360});
  ExpectNear(RigPosition(), kRigStart + Vec3{-50, 0, 0}, 1e-3f);
}

TEST_F(CameraPanTest, TheRigNeverLeavesTheStageBounds) {
  struct Case {
    const char* what;
    Vec2 from, to;
    Vec3 end;
  };
  // Bounds x in [0, 60], z in [20, 80]; the rig starts at (40, 0, 50).
  const Case cases[] = {
      {"past the low x bound", {0, 360}, {1280, 360}, {0, 0, 50}},
      {"past the high x bound", {1280, 360}, {0, 360}, {60, 0, 50}},
      {"past the high z bound", {640, 700}, {640, 20}, {40, 0, 80}},
      {"past the low x and the high z bound", {40, 700}, {1240, 20}, {0, 0, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    UsePanSpeeds(100.0f, 100.0f);
    Build();
    rig->SetMoveBoundry(0.0f, 60.0f, 20.0f, 80.0f);
    Frames(1);
    Drag(c.from, c.to, 10, [&] {
      const Vec3 p = RigPosition();
      EXPECT_GE(p.x, 0.0f);
      EXPECT_LE(p.x, 60.0f);
      EXPECT_GE(p.z, 20.0f);
      EXPECT_LE(p.z, 80.0f);
    });
    ExpectNear(RigPosition(), c.end, 1e-3f);
  }
}

TEST_F(CameraPanTest, ThePanSpeedGrowsWithTheZoomFromTheSettingsMinimumToItsMaximum) {
  struct Case {
    const char* what;
    bool gameData;
    float min, max;
    float mapView, zoomMax;
    bool mapViewOn;
    float panned;  // world units for a drag across the whole width
  };
  const Case cases[] = {
      {"no game data yet: 100 close up, a quarter of the way to 500", false, 0, 0, 400, 100, false, 200},
      {"no game data yet: 500 at the map view", false, 0, 0, 400, 100, true, 500},
      {"the player's settings at half the map-view distance", true, 50, 250, 400, 200, false, 150},
      {"no map-view distance: the fraction is 0", false, 0, 0, 0, 100, false, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    if (c.gameData) UsePanSpeeds(c.min, c.max);
    Build();
    Frames(1);
    EnterStage(c.mapView, c.zoomMax);
    if (c.mapViewOn) rig->ZoomOutToMapView();
    Drag({0, 360}, {1280, 360});
    EXPECT_NEAR(kRigStart.x - RigPosition().x, c.panned, 1e-3f);
  }
}

TEST_F(CameraPanTest, TheSpeedIsTakenWhenTheDragBegins) {
  UsePanSpeeds(100.0f, 100.0f);
  Build();
  Frames(1);
  input.PushFingerDown(0, {0, 360});
  Frames(1);
  // The settings screen changes the speed in the middle of a drag.
  GlobalVariables::GameData->Settings.CameraMoveMin = 300.0f;
  GlobalVariables::GameData->Settings.CameraMoveMax = 300.0f;
  input.PushFingerMove(0, {1280, 360});
  Frames(1);
  input.PushFingerUp(0, {1280, 360});
  Frames(1);
  EXPECT_NEAR(kRigStart.x - RigPosition().x, 100.0f, 1e-3f);
  Drag({0, 360}, {1280, 360});
  EXPECT_NEAR(kRigStart.x - RigPosition().x, 400.0f, 1e-3f);
}

TEST_F(CameraPanTest, MoveManuelGlidesToThePointInOneSecondAndALaterTapTakesOver) {
  Build();
  Frames(1);
  const Vec3 first{100, 0, 20}, second{-20, 0, 90};
  rig->MoveManuel(first);
  Frames(30);
  EXPECT_GT(glm::distance(RigPosition(), first), 1.0f);
  EXPECT_LT(glm::distance(RigPosition(), first), glm::distance(kRigStart, first));
  Frames(31);
  ExpectNear(RigPosition(), first, 1e-3f);

  rig->MoveManuel(first + Vec3{50, 0, 0});
  Frames(10);
  rig->MoveManuel(second);
  Frames(61);
  ExpectNear(RigPosition(), second, 1e-3f);
}

TEST_F(CameraPanTest, TheRigIsTheScenesSingleInstanceUntilItGoes) {
  Build();
  EXPECT_EQ(CameraParentController::Instance, rig);
  engine::GameObject& second = scene.CreateObject("CameraParent (copy)");
  second.AddComponent<CameraParentController>();
  Frames(1);
  EXPECT_EQ(CameraParentController::Instance, rig);
  EXPECT_EQ(scene.FindAll<CameraParentController>(true).size(), 1u);
  scene.Destroy(rig->Owner());
  Frames(1);
  EXPECT_EQ(CameraParentController::Instance, nullptr);
}

}  // namespace
}  // namespace town
