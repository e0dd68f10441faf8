#include "game/startup_scene.h"

#include <gtest/gtest.h>

#include <utility>

namespace town {
namespace {

// The start-up scene must frame the whole board in the window shapes people use,
// with its centre in the middle of the picture.
TEST(StartupScene, CameraFramesTheWholeBoard) {
  engine::Scene scene;
  engine::Camera& camera = BuildStartupScene(scene);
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

}  // namespace
}  // namespace town
