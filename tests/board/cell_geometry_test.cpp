// The shipped cell template's geometry: lanes start at their junction points, end
// where the next cell's lanes start, keep to the right, and a vehicle at the end of a
// lane meets exactly the junction point of the lanes it goes on by.
#include <gtest/gtest.h>

#include <string>

#include "board/board_layers.h"
#include "board/junction_point.h"
#include "board_fixture.h"
#include "engine/physics_world.h"
#include "engine/spline.h"

namespace town::testing {
namespace {

using P = PointType;

// A vehicle's forward ray, as car motion casts it: from the model, which sits 0.4
// behind the point it follows, raised 2 units (the model itself 0.05 below the curve),
// along the curve; 5 long on a new vehicle, 6 after its first reset.
constexpr float kModelBehind = 0.4f;
constexpr float kRayHeight = 2.0f - 0.05f;
constexpr float kRayLengths[] = {5.0f, 6.0f};
// A vehicle acts on a junction point from 98% of its lane on.
constexpr float kArrivalPercents[] = {0.98f, 0.99f, 1.0f};

struct Expected {
  std::pair<int, int> cell;
  std::string_view tag;
  PointType type;
};

std::string Describe(const JunctionPoint* point) {
  if (!point) return "no junction point";
  const GridBase* cell = point->Owner().GetComponentInParent<GridBase>();
  return point->Owner().Tag() + " " + std::string(PointTypeName(point->JunctionType)) + " of " +
         (cell ? cell->Owner().Name() : "no cell");
}

class CellGeometry : public BoardTest {
 protected:
  void SetUp() override {
    grid->SetGridPlacement({30, 0, -50}, {7, 0, 3});  // away from the origin, so local and world differ
    Build(3, 3);
    physics = &scene.System<engine::PhysicsWorld>();
  }

  // The last junction point in the forward ray of a vehicle at `percent` of the curve
  // (car motion keeps the last "Point" hit the ray lists).
  const JunctionPoint* MetAt(const engine::Spline& curve, float percent, float rayLength) {
    const engine::Spline::Sample sample = curve.Evaluate(percent);
    const engine::Ray ray{sample.position - kModelBehind * sample.direction + engine::Vec3(0, kRayHeight, 0),
                          sample.direction};
    const JunctionPoint* met = nullptr;
    for (const engine::RaycastHit& hit : physics->RaycastAll(ray, rayLength))
      if (hit.collider->Owner().Tag().find("Point") != std::string::npos)
        met = hit.collider->Owner().GetComponent<JunctionPoint>();
    return met;
  }

  const JunctionPoint* JunctionOf(GridBase& cell, std::string_view tag, PointType type) {
    for (JunctionPoint* point : cell.Owner().GetComponentsInChildren<JunctionPoint>(true))
      if (point->Owner().Tag() == tag && point->JunctionType == type) return point;
    return nullptr;
  }

  void ExpectMeets(const engine::Spline& curve, const std::string& lane, const Expected& expected) {
    const JunctionPoint* want =
        JunctionOf(Cell(expected.cell.first, expected.cell.second), expected.tag, expected.type);
    ASSERT_NE(want, nullptr) << lane;
    for (float length : kRayLengths)
      for (float percent : kArrivalPercents)
        EXPECT_EQ(MetAt(curve, percent, length), want)
            << lane << " at " << percent << " with a ray of " << length << " meets "
            << Describe(MetAt(curve, percent, length)) << ", not " << Describe(want);
  }

  static void ExpectAt(const engine::Vec3& actual, const JunctionPoint* point, const std::string& what) {
    ASSERT_NE(point, nullptr) << what;
    const engine::Vec3 expected = point->GetTransform().Position();
    EXPECT_LT(glm::length(actual - expected), 1e-3f) << what << " is off " << Describe(point);
  }

  engine::PhysicsWorld* physics = nullptr;
};

// The cell a block's corner name stands for, from the block's lowest cell (1, 1), and
// the side of it that touches the block's centre.
std::pair<int, int> BlockCell(PointType corner) {
  switch (corner) {
    case P::topRightCorner:
      return {1, 1};
    case P::topLeftCorner:
      return {1, 2};
    case P::bottomRightCorner:
      return {2, 1};
    default:
      return {2, 2};  // bottomLeftCorner
  }
}
PointType SideAtBlockCentre(PointType corner) {
  switch (corner) {
    case P::topRightCorner:
      return P::topRight;
    case P::topLeftCorner:
      return P::topLeft;
    case P::bottomRightCorner:
      return P::bottomRight;
    default:
      return P::bottomLeft;
  }
}

Expected NextJunction(const RoadSpline& lane) {
  if (IsDiagonalSide(lane.ExitPoint)) return {{1, 1}, kJunctionPointCornerTag, CornerOf(lane.ExitPoint)};
  const engine::Vec2 step = SideOffset(lane.ExitPoint);
  return {
      {1 + static_cast<int>(step.x), 1 + static_cast<int>(step.y)}, kJunctionPointTag, OppositeSide(lane.ExitPoint)};
}

TEST_F(CellGeometry, EveryLaneStartsAtItsJunctionPointAndEndsWhereTheNextLanesStart) {
  GridDoubleRoad& cell = Cell(1, 1);
  for (RoadSpline& lane : cell.RoadSplines) {
    const engine::Spline* curve = EnsureCurve(lane, cell.GetTransform(), CurvePlacement::TemplatePose);
    ASSERT_NE(curve, nullptr) << LaneName(lane);
    ExpectAt(curve->EvaluatePosition(0.0f), JunctionOf(cell, kJunctionPointTag, lane.EnterPoint),
             LaneName(lane) + " start");
    const Expected next = NextJunction(lane);
    ExpectAt(curve->EvaluatePosition(1.0f), JunctionOf(Cell(next.cell.first, next.cell.second), next.tag, next.type),
             LaneName(lane) + " end");
  }
  for (RoadSpline& lane : cell.CornerRoadSplines) {
    const engine::Spline* curve = EnsureCurve(lane, cell.GetTransform(), CurvePlacement::TemplatePose);
    ASSERT_NE(curve, nullptr) << LaneName(lane);
    const auto [fi, fj] = BlockCell(lane.EnterPoint);
    const auto [ti, tj] = BlockCell(lane.ExitPoint);
    ExpectAt(curve->EvaluatePosition(0.0f), JunctionOf(Cell(fi, fj), kJunctionPointCornerTag, lane.EnterPoint),
             LaneName(lane) + " start");
    ExpectAt(curve->EvaluatePosition(1.0f),
             JunctionOf(Cell(ti, tj), kJunctionPointTag, SideAtBlockCentre(lane.ExitPoint)), LaneName(lane) + " end");
  }
}

TEST_F(CellGeometry, AVehicleReachingTheEndOfALaneMeetsTheJunctionPointOfWhereItGoesOn) {
  GridDoubleRoad& cell = Cell(1, 1);
  for (RoadSpline& lane : cell.RoadSplines)
    ExpectMeets(*EnsureCurve(lane, cell.GetTransform(), CurvePlacement::TemplatePose), LaneName(lane),
                NextJunction(lane));
  for (RoadSpline& lane : cell.CornerRoadSplines) {
    const auto [ti, tj] = BlockCell(lane.ExitPoint);
    ExpectMeets(*EnsureCurve(lane, cell.GetTransform(), CurvePlacement::TemplatePose), LaneName(lane),
                {{ti, tj}, kJunctionPointTag, SideAtBlockCentre(lane.ExitPoint)});
  }
}

TEST_F(CellGeometry, TrafficKeepsToTheRightAQuarterEdgeFromTheCentreLine) {
  GridDoubleRoad& cell = Cell(1, 1);
  const engine::Vec3 centre = cell.GetTransform().Position();
  for (RoadSpline& lane : cell.RoadSplines) {
    if (lane.ExitPoint != OppositeSide(lane.EnterPoint)) continue;  // the through lanes
    const engine::Spline* curve = EnsureCurve(lane, cell.GetTransform(), CurvePlacement::TemplatePose);
    const engine::Vec3 middle = curve->EvaluatePosition(0.5f);
    const engine::Vec3 travel = curve->Evaluate(0.5f).direction;
    const engine::Vec3 right(travel.z, 0.0f, -travel.x);  // +z turns right into +x
    EXPECT_NEAR(glm::dot(middle - centre, right), 5.0f, 1e-3f) << LaneName(lane);
  }
}

TEST_F(CellGeometry, JunctionPointsAreOutOfTheWayOfTouchRays) {
  const engine::Vec3 centre = Cell(1, 1).GetTransform().Position();
  const JunctionPoint* inside = JunctionOf(Cell(1, 1), kJunctionPointCornerTag, P::topRightCorner);
  ASSERT_NE(inside, nullptr);
  const engine::Ray down{inside->GetTransform().Position() + engine::Vec3(0, 100, 0), {0, -1, 0}};
  ASSERT_EQ(physics->Raycast(down)->collider->Owner().GetComponent<JunctionPoint>(), inside);  // in the way unmasked
  const auto hit = physics->Raycast(down, engine::kUnlimited, kBoardLayerMask);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->Owner().GetComponentInParent<GridBase>(), &Cell(1, 1));
  EXPECT_EQ(hit->collider->Owner().Tag(), kGridTag);
  // The corners of a cell answer as "GridCorner": a drag needs to reach past them.
  const auto corner =
      physics->Raycast({centre + engine::Vec3(9, 100, 9), {0, -1, 0}}, engine::kUnlimited, kBoardLayerMask);
  ASSERT_TRUE(corner.has_value());
  EXPECT_EQ(corner->collider->Owner().Tag(), kGridCornerTag);
}

}  // namespace
}  // namespace town::testing
