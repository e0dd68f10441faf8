// Shown lane curves become asphalt slabs along them; hidden ones draw nothing.
#include "app/desktop/road_ribbons.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"
#include "engine/spline.h"

namespace town {
namespace {

engine::Spline& StraightLane(engine::Scene& scene, const engine::Vec3& from, const engine::Vec3& to) {
  engine::Spline& lane = scene.CreateObject("Lane").AddComponent<engine::Spline>();
  lane.SetControlPoints({from, to});
  return lane;
}

TEST(RoadRibbons, AShownLaneIsCoveredBySlabsFromEndToEnd) {
  engine::Scene scene;
  StraightLane(scene, {0, 0, 0}, {0, 0, 20});
  engine::VisualBatches batches;
  AddRoadRibbons(scene, batches);
  const auto& slabs = batches.Of(engine::MeshKind::Box);
  ASSERT_EQ(slabs.size(), 8u);  // 20 units in slabs of 2.5
  for (size_t k = 0; k < slabs.size(); ++k) {
    const engine::Vec3 centre(slabs[k].model[3]);
    EXPECT_NEAR(centre.z, 1.25f + 2.5f * static_cast<float>(k), 1e-3f);
    EXPECT_NEAR(centre.y, kRoadLift, 1e-4f);
    // The slab's own x axis is the lane's width, across the direction of travel.
    EXPECT_NEAR(glm::length(engine::Vec3(slabs[k].model[0])), kLaneWidth, 1e-3f);
    EXPECT_NEAR(std::abs(slabs[k].model[0][0]), kLaneWidth, 1e-3f);
    EXPECT_EQ(slabs[k].color, kAsphalt);
  }
}

TEST(RoadRibbons, HiddenLanesAndEmptyCurvesDrawNothing) {
  engine::Scene scene;
  StraightLane(scene, {0, 0, 0}, {20, 0, 0}).Owner().SetActive(false);
  scene.CreateObject("Empty").AddComponent<engine::Spline>();
  engine::VisualBatches batches;
  AddRoadRibbons(scene, batches);
  EXPECT_TRUE(batches.Of(engine::MeshKind::Box).empty());
}

}  // namespace
}  // namespace town
