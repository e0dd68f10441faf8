#include "app/desktop/interim_camera_control.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/startup_scene.h"

namespace town {
namespace {

using engine::Vec2;
using engine::Vec3;

// The start-up scene's camera with the stand-in control on a 1280 x 720 screen.
class InterimCameraControlTest : public ::testing::Test {
 protected:
  InterimCameraControlTest() {
    camera.SetViewport(1280, 720);
    scene.System<engine::UiSystem>().SetScreenSize({1280, 720});
    camera.Owner().AddComponent<InterimCameraControl>(kLimits);
    Frame();
  }
  void Frame() { scene.Step(1.0f / 60.0f); }

  // Ground under a screen point.
  Vec3 Ground(const Vec2& screen) const {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    return ray.At(-ray.origin.y / ray.direction.y);
  }
  float Distance() const { return glm::length(camera.GetTransform().Position() - Ground({640, 360})); }

  void RightDrag(Vec2 from, Vec2 to) {
    input.PushMouseMove(from);
    input.PushMouseDown(engine::MouseButton::Right, from);
    Frame();
    input.PushMouseMove(to);
    Frame();
    input.PushMouseUp(engine::MouseButton::Right, to);
    Frame();
  }

  const InterimCameraControl::Limits kLimits{{-10, -10}, {110, 110}, 40, 260};
  engine::Scene scene;
  engine::Camera& camera = *BuildStartupScene(scene).camera;
  engine::Input& input = scene.System<engine::Input>();
};

TEST_F(InterimCameraControlTest, ARightDragCarriesTheGroundWithThePointer) {
  // A point of the board's middle, not under any of the demo HUD's widgets.
  const Vec2 from{500, 300}, to{620, 380};
  const Vec3 grabbed = Ground(from);
  RightDrag(from, to);
  const Vec3 now = Ground(to);
  EXPECT_NEAR(now.x, grabbed.x, 1e-2f);
  EXPECT_NEAR(now.z, grabbed.z, 1e-2f);

  // The left button is the game's: it never moves the camera.
  const Vec3 before = camera.GetTransform().Position();
  input.PushMouseDown(engine::MouseButton::Left, {500, 300});
  Frame();
  input.PushMouseMove({700, 400});
  Frame();
  EXPECT_EQ(camera.GetTransform().Position(), before);
}

TEST_F(InterimCameraControlTest, PanningStopsWithTheViewOverTheBoard) {
  for (int i = 0; i < 20; ++i) RightDrag({100, 100}, {1200, 650});
  const Vec3 middle = Ground({640, 360});
  EXPECT_NEAR(middle.x, kLimits.groundMin.x, 1e-2f);
  EXPECT_NEAR(middle.z, kLimits.groundMin.y, 1e-2f);
}

TEST_F(InterimCameraControlTest, TheWheelAndAPinchZoomWithinLimits) {
  input.PushMouseMove({640, 360});
  const float start = Distance();
  input.PushWheel(2.0f);
  Frame();
  EXPECT_NEAR(Distance(), start * InterimCameraControl::kZoomPerWheelStep * InterimCameraControl::kZoomPerWheelStep,
              1e-2f);
  input.PushWheel(50.0f);
  Frame();
  EXPECT_NEAR(Distance(), kLimits.minDistance, 1e-2f);
  input.PushWheel(-100.0f);
  Frame();
  EXPECT_NEAR(Distance(), kLimits.maxDistance, 1e-2f);

  // Over the UI the wheel is the UI's.
  input.PushMouseMove({100, 700});  // on the top bar
  input.PushWheel(3.0f);
  Frame();
  EXPECT_NEAR(Distance(), kLimits.maxDistance, 1e-2f);

  // Two fingers spreading to twice their distance bring the camera twice as close.
  input.PushFingerDown(0, {600, 360});
  input.PushFingerDown(1, {680, 360});
  Frame();
  input.PushFingerMove(0, {560, 360});
  input.PushFingerMove(1, {720, 360});
  Frame();
  EXPECT_NEAR(Distance(), kLimits.maxDistance / 2, 1e-2f);
}

}  // namespace
}  // namespace town
