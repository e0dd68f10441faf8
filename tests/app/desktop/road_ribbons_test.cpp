// Shown lane curves become asphalt slabs along them; hidden ones draw nothing.
#include "app/desktop/road_ribbons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/delete_roads.h"
#include "engine/scene.h"
#include "engine/spline.h"

namespace town {
namespace {

engine::Spline& StraightLane(engine::Scene& scene, const engine::Vec3& from, const engine::Vec3& to) {
  engine::Spline& lane = scene.CreateObject("Lane").AddComponent<engine::Spline>();
  lane.SetControlPoints({from, to});
  return lane;
}

TEST(RoadRibbons, AShownLaneIsCoveredBySlabsFromEndToEndWithTheMiddleLineOnItsLeft) {
  engine::Scene scene;
  StraightLane(scene, {0, 0, 0}, {0, 0, 20});
  engine::VisualBatches batches;
  AddRoadRibbons(scene, batches);
  const auto& boxes = batches.Of(engine::MeshKind::Box);
  ASSERT_EQ(boxes.size(), 16u);  // 20 units in slabs of 2.5, each with its piece of line
  for (size_t k = 0; k < 8; ++k) {
    const engine::VisualInstance& slab = boxes[2 * k];
    const engine::VisualInstance& line = boxes[2 * k + 1];
    const engine::Vec3 centre(slab.model[3]);
    EXPECT_NEAR(centre.z, 1.25f + 2.5f * static_cast<float>(k), 1e-3f);
    EXPECT_NEAR(centre.y, kRoadLift, 1e-4f);
    // The slab's own x axis is the lane's width, across the direction of travel.
    EXPECT_NEAR(glm::length(engine::Vec3(slab.model[0])), kLaneWidth, 1e-3f);
    EXPECT_NEAR(std::abs(slab.model[0][0]), kLaneWidth, 1e-3f);
    EXPECT_EQ(slab.color, kAsphalt);
    // Driving along +z on the right, the road's middle is toward -x, where this lane
    // meets the other one; the line lies on the asphalt.
    const engine::Vec3 lineCentre(line.model[3]);
    EXPECT_NEAR(lineCentre.x, -kLaneToMiddle, 1e-3f);
    EXPECT_NEAR(lineCentre.z, centre.z, 1e-3f);
    EXPECT_NEAR(lineCentre.y, kRoadLift + kMiddleLineLift, 1e-4f);
    EXPECT_NEAR(glm::length(engine::Vec3(line.model[0])), kMiddleLineWidth, 1e-3f);
    EXPECT_EQ(line.color, kMiddleLine);
  }
}

TEST(RoadRibbons, ACornersSlabsTurnLittleEnoughThatTheirEdgesJoinSmoothly) {
  // The inner lane of a corner: a quarter circle of radius 5 about the cell's corner.
  for (const float radius : {5.0f, 15.0f}) {
    SCOPED_TRACE(radius);
    engine::Scene scene;
    std::vector<engine::Vec3> points;
    for (int k = 0; k <= 8; ++k) {
      const float angle = glm::radians(90.0f * static_cast<float>(k) / 8.0f);
      points.push_back({radius * std::cos(angle), 0.0f, radius * std::sin(angle)});
    }
    scene.CreateObject("Corner").AddComponent<engine::Spline>().SetControlPoints(points);
    engine::VisualBatches batches;
    AddRoadRibbons(scene, batches);
    const auto& boxes = batches.Of(engine::MeshKind::Box);
    ASSERT_GE(boxes.size(), 4u);
    float largest = 0.0f;
    for (size_t k = 2; k + 1 < boxes.size(); k += 2) {
      // Each slab's own z axis is its direction of travel.
      const engine::Vec3 before = glm::normalize(engine::Vec3(boxes[k - 2].model[2]));
      const engine::Vec3 after = glm::normalize(engine::Vec3(boxes[k].model[2]));
      largest = std::max(largest, glm::degrees(std::acos(std::clamp(glm::dot(before, after), -1.0f, 1.0f))));
    }
    // The limit holds on average: a curve through control points bends a little
    // more in some places than in others.
    EXPECT_LE(largest, 1.5f * kMaxSlabTurn) << boxes.size() / 2 << " slabs";
  }
}

TEST(RoadRibbons, ALaneWaitingToBeRemovedIsDrawnInItsPaint) {
  engine::Scene scene;
  engine::Spline& lane = StraightLane(scene, {0, 0, 0}, {0, 0, 20});
  const engine::Vec4 removal{0.86f, 0.22f, 0.18f, 1.0f};
  lane.Owner().AddComponent<LanePaint>().Material = removal;
  engine::VisualBatches batches;
  AddRoadRibbons(scene, batches);
  const auto& boxes = batches.Of(engine::MeshKind::Box);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.front().color, removal);
  EXPECT_EQ(boxes[1].color, kMiddleLine) << "the middle line keeps its colour";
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
