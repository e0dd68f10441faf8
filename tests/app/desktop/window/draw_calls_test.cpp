// Draw calls per frame do not grow with the traffic: every car is a few boxes and a
// sphere, and each mesh kind is one instanced call however many cars there are.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "engine/visual.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using engine::Vec3;
using engine::Vec4;

using TrafficDrawCalls = LevelWindow;

// A car as the vehicle template builds it: body, cabin, two axles, and a mood
// sphere over it, spread over the board.
void AddCars(engine::Scene& scene, int count) {
  const GridManager& grid = *GridManager::Instance;
  const float width = static_cast<float>(grid.GridSize() * grid.GridRowCount);
  const float depth = static_cast<float>(grid.GridSize() * grid.GridColumnCount);
  const Vec3 origin = grid.GetGridWorldPosition({0, 0});
  for (int k = 0; k < count; ++k) {
    engine::GameObject& car = scene.CreateObject("Car");
    const float u = static_cast<float>(k % 40) / 40.0f, v = static_cast<float>(k / 40) / 25.0f;
    car.GetTransform().SetPosition(origin + Vec3{u * width, 0.0f, v * depth});
    auto part = [&](const Vec3& at, engine::MeshKind mesh, const Vec3& size, const Vec4& colour) {
      engine::GameObject& piece = scene.CreateObject("Part", &car.GetTransform());
      piece.GetTransform().SetLocalPosition(at);
      piece.AddComponent<engine::Visual>(mesh, size, colour);
    };
    part({0, 1.2f, 0}, engine::MeshKind::Box, {3.2f, 1.6f, 6.0f}, {0.2f, 0.45f, 0.9f, 1});
    part({0, 2.4f, -0.4f}, engine::MeshKind::Box, {2.8f, 1.0f, 3.2f}, {0.85f, 0.9f, 0.95f, 1});
    part({0, 0.4f, 2.0f}, engine::MeshKind::Box, {3.4f, 0.8f, 0.8f}, {0.1f, 0.1f, 0.1f, 1});
    part({0, 0.4f, -2.0f}, engine::MeshKind::Box, {3.4f, 0.8f, 0.8f}, {0.1f, 0.1f, 0.1f, 1});
    part({0, 5.0f, 0}, engine::MeshKind::Sphere, {2, 2, 2}, {0.95f, 0.8f, 0.2f, 1});
  }
}

TEST_F(TrafficDrawCalls, AThousandCarsCostNoMoreDrawCallsThanTen) {
  Frames(3);
  AddCars(app->Scene(), 10);
  Frames(3);
  const int withTen = app->SceneDrawCalls();
  AddCars(app->Scene(), 990);
  Frames(3);
  EXPECT_EQ(app->SceneDrawCalls(), withTen);

  // The figure for the notes (not a check: the machine decides it).
  const auto start = std::chrono::steady_clock::now();
  constexpr int kTimed = 30;
  Frames(kTimed);
  Grab("traffic-1000-cars");  // reading the pixels waits for the driver to finish
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::printf("1000 cars: %d scene draw calls, %d UI, %.2f ms a frame over %d frames\n", app->SceneDrawCalls(),
              app->UiDrawCalls(), took.count() / kTimed, kTimed);
  RecordProperty("SceneDrawCalls", app->SceneDrawCalls());
}

}  // namespace
}  // namespace town
