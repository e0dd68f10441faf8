// Lane curves made on demand, the driveway stub of a half-way cell and the road
// preview that follows the finger inside a cell.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/spline.h"
#include "traffic/path_node.h"

namespace town::testing {
namespace {

using P = PointType;

void ExpectPoints(const engine::Spline& spline, const std::vector<engine::Vec3>& expected) {
  ASSERT_EQ(spline.ControlPointCount(), static_cast<int>(expected.size()));
  for (int i = 0; i < spline.ControlPointCount(); ++i) {
    const engine::Vec3 actual = spline.ControlPointWorld(i);
    EXPECT_LT(glm::length(actual - expected[static_cast<size_t>(i)]), 1e-3f)
        << "point " << i << " is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
  }
}

int CurvesIn(const GridBase& cell) {
  return static_cast<int>(cell.Owner().GetComponentsInChildren<engine::Spline>(true).size());
}

class HalfWayRoads : public BoardTest {
 protected:
  void SetUp() override {
    grid->SetGridPlacement({-40, 0, 10}, {0, 0, 0});
    Build(5, 5);
  }
  engine::Spline& Stub(GridBase& cell) { return *cell.HalfWayRoadFix->GetComponent<engine::Spline>(); }
  engine::Spline& Preview(GridBase& cell) { return *cell.HalfWayRoad->GetComponent<engine::Spline>(); }
  engine::Vec3 At(GridBase& cell, float x, float z) { return cell.GetTransform().Position() + engine::Vec3(x, 0, z); }
};

TEST_F(HalfWayRoads, ACurveIsMadeHiddenTheFirstTimeItIsAskedForAndKeptAfterwards) {
  GridDoubleRoad& cell = Cell(2, 2);
  EXPECT_EQ(CurvesIn(cell), 2) << "an untouched cell has only its stub and preview curves";
  engine::Spline* curve = cell.GetOriginalSpline(P::left);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(CurvesIn(cell), 3);
  EXPECT_FALSE(curve->Owner().ActiveInHierarchy());
  EXPECT_EQ(cell.GetOriginalSpline(P::left), curve);
  // The first lane by a side is the one straight through, entering 5 units to the
  // right of the centre line: driving along +x, right is -z.
  const RoadSpline* lane = nullptr;
  for (const RoadSpline& candidate : cell.RoadSplines)
    if (candidate.Spline.Get() == curve) lane = &candidate;
  ASSERT_NE(lane, nullptr);
  EXPECT_EQ(lane->ExitPoint, P::right);
  ExpectPoints(*curve, {At(cell, -10, -5), At(cell, 0, -5), At(cell, 10, -5)});
  // Switching the lane on shows that same curve instead of making another.
  cell.ActivateSpline(P::left, P::right);
  EXPECT_EQ(lane->Spline.Get(), curve);
  EXPECT_TRUE(curve->Owner().ActiveInHierarchy());
  EXPECT_EQ(CurvesIn(cell), 4);  // and its way back, right to left
}

struct StubCase {
  PointType entrance;
  engine::Vec3 entry, middle;  // cell-local: the lane's first point, and its second (the cell's middle line)
};

class DrivewayStub : public HalfWayRoads, public ::testing::WithParamInterface<StubCase> {};

TEST_P(DrivewayStub, RunsFromTheEntryEdgeToTheMiddleOfTheCell) {
  const StubCase& c = GetParam();
  GridDoubleRoad& cell = Entrance(2, 2, c.entrance);
  cell.SetHalfWayFix(false);
  EXPECT_TRUE(cell.HalfWayRoadFix->ActiveSelf());
  const engine::Vec3 origin = cell.GetTransform().Position();
  const engine::Vec3 inward = glm::normalize(c.middle - c.entry);
  ExpectPoints(Stub(cell), {origin + c.entry, origin + c.middle - 5.0f * inward, origin + c.middle});
}

INSTANTIATE_TEST_SUITE_P(Sides, DrivewayStub,
                         ::testing::Values(StubCase{P::bottom, {5, 0, -10}, {5, 0, 0}},
                                           StubCase{P::right, {10, 0, 5}, {0, 0, 5}},
                                           StubCase{P::top, {-5, 0, 10}, {-5, 0, 0}},
                                           StubCase{P::left, {-10, 0, -5}, {0, 0, -5}}),
                         [](const auto& info) { return std::string(PointTypeName(info.param.entrance)); });

TEST_F(HalfWayRoads, AStubWithoutAnEntrySideTakesTheSideTheNodeFaces) {
  GridDoubleRoad& cell = Entrance(1, 1, P::none);
  cell.GetPathNode()->NodeExitPoint = P::top;
  cell.SetHalfWayFix(false);
  EXPECT_EQ(cell.EnterPoint, P::top);
  ExpectPoints(Stub(cell), {At(cell, -5, 10), At(cell, -5, 5), At(cell, -5, 0)});
}

TEST_F(HalfWayRoads, WhileABuildingPreviewsItsEntranceTheStubFollowsTheEditSide) {
  GridDoubleRoad& cell = Entrance(1, 1, P::bottom);
  cell.EditEnterPoint = P::right;
  cell.SetHalfWayFix(true);
  ExpectPoints(Stub(cell), {At(cell, 10, 5), At(cell, 5, 5), At(cell, 0, 5)});
}

TEST_F(HalfWayRoads, NoStubIsDrawnForASideWithoutALane) {
  GridDoubleRoad& cell = Entrance(1, 1, P::none);
  cell.SetHalfWayFix(false);
  EXPECT_FALSE(cell.HalfWayRoadFix->ActiveSelf());
}

TEST_F(HalfWayRoads, AHalfWayCellGetsItsStubBackWhenItStartsAndThePreviewGoes) {
  GridDoubleRoad& cell = Entrance(3, 3, P::left);
  cell.HalfWayRoad->SetActive(true);
  scene.Step(1.0f / 60);
  EXPECT_TRUE(cell.HalfWayRoadFix->ActiveSelf());
  EXPECT_FALSE(cell.HalfWayRoad->ActiveSelf());
  EXPECT_FALSE(Cell(3, 4).HalfWayRoadFix->ActiveSelf()) << "an empty cell has no stub";
}

TEST_F(HalfWayRoads, ThePreviewIsAStubToTheMiddleNearTheCentre) {
  GridDoubleRoad& cell = Entrance(2, 2, P::bottom);
  cell.SetHalRoad(At(cell, 3, 6));  // under 10 from the centre
  EXPECT_TRUE(cell.HalfWayRoad->ActiveSelf());
  ExpectPoints(Preview(cell), {At(cell, 5, -10), At(cell, 5, 0), At(cell, 5, 0)});
}

struct PreviewCase {
  const char* what;
  float x, z;            // the finger, cell-local
  float guideX, guideZ;  // the guide the preview ends at
};

class RoadPreview : public HalfWayRoads, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(RoadPreview, FarFromTheCentreBendsTowardsTheNearestGuide) {
  const PreviewCase& c = GetParam();
  GridDoubleRoad& cell = Entrance(2, 2, P::bottom);
  cell.SetHalRoad(At(cell, c.x, c.z));
  ExpectPoints(Preview(cell), {At(cell, 5, -10), At(cell, 5, 0), At(cell, c.guideX, c.guideZ)});
}

INSTANTIATE_TEST_SUITE_P(Fingers, RoadPreview,
                         ::testing::Values(PreviewCase{"Right", 11, 3, 10, 0}, PreviewCase{"TopRight", 8, 9, 10, 10},
                                           PreviewCase{"Top", -1, 11, 0, 10}, PreviewCase{"Left", -12, -2, -10, 0},
                                           PreviewCase{"BottomLeft", -9, -8, -10, -10}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HalfWayRoads, APreviewWithoutAnEntryLaneIsShownButLeftAsItWas) {
  GridDoubleRoad& cell = Cell(2, 2);
  const engine::Vec3 before = Preview(cell).ControlPointWorld(2);
  cell.SetHalRoad(At(cell, 9, 0));
  EXPECT_TRUE(cell.HalfWayRoad->ActiveSelf());
  EXPECT_EQ(Preview(cell).ControlPointWorld(2), before);
}

TEST_F(HalfWayRoads, TheNearestGuideMustBeWithinReach) {
  GridDoubleRoad& cell = Cell(0, 0);
  EXPECT_EQ(cell.GetHalfWayLastPosition(At(cell, 0, 12)), At(cell, 0, 10));
  EXPECT_EQ(cell.GetHalfWayLastPosition(At(cell, 0, 600)), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace town::testing
