#include "engine/camera.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace engine {
namespace {

TEST(Transform, YawOfNinetyDegreesTakesLocalForwardToWorldRight) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  object.GetTransform().SetEulerAngles({0, 90, 0});
  const Vec3 forward = object.GetTransform().Forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-6f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-6f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-6f);
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetPose({10, 0, 5}, EulerDegrees(0, 90, 0));
  GameObject& child = scene.CreateObject("child");
  child.GetTransform().SetPose({3, 1, 2}, EulerDegrees(0, 45, 0));
  ASSERT_TRUE(child.GetTransform().SetParent(&parent.GetTransform()));
  const Vec3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  EXPECT_NEAR(p.z, 2, 1e-4);
  EXPECT_NEAR(child.GetTransform().EulerAngles().y, 45, 1e-3);
  // Moving the parent carries the child along.
  parent.GetTransform().SetPosition({20, 0, 5});
  EXPECT_NEAR(child.GetTransform().Position().x, 13, 1e-4);
  // A parent cannot go under its own child.
  EXPECT_FALSE(parent.GetTransform().SetParent(&child.GetTransform()));
}

TEST(Camera, ScreenPointRayAndWorldToScreenAgree) {
  Scene scene;
  GameObject& object = scene.CreateObject("camera");
  auto& camera = object.AddComponent<Camera>();
  camera.SetViewport(800, 600);
  object.GetTransform().SetPose({0, 100, -50}, EulerDegrees(60, 0, 0));
  for (Vec2 screen : {Vec2{400, 300}, Vec2{10, 590}, Vec2{790, 5}}) {
    const Ray ray = camera.ScreenPointToRay(screen);
    const Vec3 back = camera.WorldToScreenPoint(ray.At(120.0f));
    EXPECT_NEAR(back.x, screen.x, 1e-2) << screen.x;
    EXPECT_NEAR(back.y, screen.y, 1e-2) << screen.y;
    EXPECT_GT(back.z, 0.0f);
  }
  // The centre ray looks along the camera's forward, tilted down at the ground.
  const Ray centre = camera.ScreenPointToRay({400, 300});
  EXPECT_LT(centre.direction.y, 0.0f);
  EXPECT_GT(centre.direction.z, 0.0f);
}

}  // namespace
}  // namespace engine
