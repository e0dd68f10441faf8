#include "game/startup_scene.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/input.h"

namespace town {
namespace {

// The start-up scene must frame the whole board in the window shapes people use,
// with its centre in the middle of the picture.
TEST(StartupScene, CameraFramesTheWholeBoard) {
  engine::Scene scene;
  engine::Camera& camera = *BuildStartupScene(scene).camera;
  const float half = kStartupCellSize * 0.5f;
  const float far = (kStartupBoardCells - 0.5f) * kStartupCellSize;
  const engine::Vec3 corners[] = {{-half, 0, -half}, {far, 0, -half}, {-half, 0, far}, {far, 0, far}};
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{800, 600}}) {
    camera.SetViewport(width, height);
    for (const engine::Vec3& corner : corners) {
      const engine::Vec3 screen = camera.WorldToScreenPoint(corner);
      const auto where = ::testing::Message() << width << "x" << height << " corner " << corner.x << "," << corner.z;
      EXPECT_GT(screen.z, 0.0f) << where;
      EXPECT_GT(screen.x, 0.0f) << where;
      EXPECT_LT(screen.x, static_cast<float>(width)) << where;
      EXPECT_GT(screen.y, 0.0f) << where;
      EXPECT_LT(screen.y, static_cast<float>(height)) << where;
    }
    // The middle of the picture is the middle of the board, on the ground.
    const engine::Ray ray = camera.ScreenPointToRay({width * 0.5f, height * 0.5f});
    const engine::Vec3 ground = ray.At(-ray.origin.y / ray.direction.y);
    const float centre = (far - half) * 0.5f;
    EXPECT_NEAR(ground.x, centre, 1e-3f);
    EXPECT_NEAR(ground.z, centre, 1e-3f);
  }
}

// The demo HUD is live UI: taps and drags through the engine's input change it.
TEST(StartupScene, DemoHudAnswersThePointer) {
  engine::Scene scene;
  const DemoHud hud = BuildStartupScene(scene).hud;
  scene.System<engine::UiSystem>().SetScreenSize({1280, 720});
  engine::Input& input = scene.System<engine::Input>();
  auto frame = [&] { scene.Step(1.0f / 60.0f); };
  auto tap = [&](const engine::Component& widget) {
    const engine::Vec2 at = widget.Owner().GetComponent<engine::UiRect>()->ScreenRect().Center();
    input.PushFingerDown(0, at);
    input.PushFingerUp(0, at);
    frame();
    frame();
  };
  frame();
  EXPECT_EQ(hud.buttonCaption->text, "Clicked 0 times");
  tap(*hud.button);
  EXPECT_EQ(hud.buttonCaption->text, "Clicked 1 time");
  tap(*hud.button);
  EXPECT_EQ(hud.buttonCaption->text, "Clicked 2 times");

  ASSERT_TRUE(hud.toggle->IsOn());
  tap(*hud.toggle);
  EXPECT_FALSE(hud.toggle->IsOn());
  EXPECT_FALSE(hud.toggle->checkmark.Get()->ActiveSelf());

  // Dragged past its right end, the slider is full.
  const engine::Rect track = hud.slider->Owner().GetComponent<engine::UiRect>()->ScreenRect();
  input.PushFingerDown(0, track.Center());
  frame();
  input.PushFingerMove(0, {track.max.x + 40, track.Center().y});
  frame();
  input.PushFingerUp(0, {track.max.x + 40, track.Center().y});
  frame();
  EXPECT_EQ(hud.sliderCaption->text, "Speed 100%");

  // The list is taller than its window, so a drag up scrolls it.
  const engine::UiRect& content = *hud.list->content.Get();
  const float top = content.ScreenRect().max.y;
  const engine::Vec2 middle = hud.list->Owner().GetComponent<engine::UiRect>()->ScreenRect().Center();
  input.PushFingerDown(0, middle);
  frame();
  input.PushFingerMove(0, middle + engine::Vec2{0, 60});
  frame();
  input.PushFingerUp(0, middle + engine::Vec2{0, 60});
  frame();
  EXPECT_GT(content.ScreenRect().max.y, top + 20);
}

}  // namespace
}  // namespace town
