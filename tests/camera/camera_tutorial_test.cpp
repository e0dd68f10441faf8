// In the tutorial the camera pans only at the step that teaches panning, does not
// zoom fully in or out, and its map-view button acts only at the map-view step.
#include <gtest/gtest.h>

#include "camera/camera_tutorial_gate.h"
#include "camera_fixture.h"
#include "engine/expect_near.h"

namespace town {
namespace {

using engine::ExpectNear;
using engine::Vec3;

class Tutorial : public engine::Component, public CameraTutorialGate {
 public:
  bool running = true;
  bool atMoveScreen = false;
  bool atMapView = false;
  int mapViewReached = 0;
  bool IsTutorialRunning() const override { return running; }
  bool AllowsCameraPan() const override { return atMoveScreen; }
  bool AtMapViewStep() const override { return atMapView; }
  void MapViewReached() override {
    ++mapViewReached;
    running = false;
  }
};

class CameraTutorialTest : public CameraFixture {
 protected:
  Tutorial* tutorial = nullptr;

  void BuildTutorial() {
    Build([this] { tutorial = &scene.CreateObject("TutorialManager").AddComponent<Tutorial>(); });
    Frames(1);
    EnterStage(300.0f, 200.0f);
  }
};

TEST_F(CameraTutorialTest, TheTutorialStartsCloseUpWithTheMapViewButtonHidden) {
  Build([this] { tutorial = &scene.CreateObject("TutorialManager").AddComponent<Tutorial>(); });
  Frames(1);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraFollow::kZoomInDistance);
  EXPECT_FALSE(mapViewIcon->Owner().ActiveSelf());
}

TEST_F(CameraTutorialTest, AnOrdinaryLevelStartsFullyInWithTheMapViewButtonShown) {
  Build();
  Frames(1);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraFollow::kZoomInDistance);
  EXPECT_TRUE(mapViewIcon->Owner().ActiveSelf());
  EXPECT_EQ(mapViewIcon->sprite, "MapViewNormal");
}

TEST_F(CameraTutorialTest, DragsAndIndicatorTapsMoveTheRigOnlyAtThePanningStep) {
  for (const bool atMoveScreen : {false, true}) {
    SCOPED_TRACE(atMoveScreen);
    StartOver();
    BuildTutorial();
    tutorial->atMoveScreen = atMoveScreen;
    Drag({0, 360}, {1280, 360});
    const Vec3 afterDrag = RigPosition();
    EXPECT_EQ(afterDrag != kRigStart, atMoveScreen);
    rig->MoveManuel(afterDrag + Vec3{30, 0, 0});
    Frames(61);
    EXPECT_EQ(RigPosition() != afterDrag, atMoveScreen);
  }
}

TEST_F(CameraTutorialTest, FullZoomsDoNothingInTheTutorialButPinchesDo) {
  BuildTutorial();
  rig->ZoomInFull();
  rig->ZoomFull({640, 360});  // from fully out, a double tap would zoom in
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 200.0f);
  follow->Zoom(0.2f);
  rig->ZoomOutFull();
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 40.0f);
  rig->ZoomOutPartial(0.1f);
  EXPECT_NEAR(follow->ZoomOutOffsetCurrent(), 40.0f + 30.0f, 1e-3f);
}

TEST_F(CameraTutorialTest, TheMapViewButtonActsOnlyAtTheMapViewStepAndFramesTheTutorialBoard) {
  BuildTutorial();
  rig->ZoomOutToMapView();
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_EQ(tutorial->mapViewReached, 0);

  tutorial->atMapView = true;
  rig->ZoomOutToMapView();
  EXPECT_EQ(tutorial->mapViewReached, 1);
  EXPECT_TRUE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), CameraParentController::kTutorialMapViewDistance);
  EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f);
  ExpectNear(RigPosition(), {kRigStart.x, kRigStart.y, CameraParentController::kTutorialMapViewRigZ}, 1e-4f);

  // The tutorial is over: the button toggles as in any level.
  rig->ZoomOutToMapView();
  EXPECT_EQ(tutorial->mapViewReached, 1);
  EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
  EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 200.0f);
}

}  // namespace
}  // namespace town
