// The permission step of a cell on real drawn roads: which queued vehicles it lets
// through in one frame, by exit sides, arrival numbers, the fairness limit and the
// caps on vehicles already permitted; then the same step as the board runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/traffic_controller.h"
#include "engine/prefs.h"
#include "tests/traffic/junction_fixture.h"

namespace town::testing {
namespace {

using P = PointType;

struct Queued {
  P enter;
  P exit;
  bool permitted = false;  // already holds permission before the step
  int32_t carIndex = 0;    // 0: the next arrival number
};

struct PermissionCase {
  std::string name;
  Shape shape;
  bool corner;
  int32_t oncePassCount;
  std::vector<Queued> queued;
  std::vector<bool> expected;  // CanPass after one step, in queue order
};

std::ostream& operator<<(std::ostream& out, const PermissionCase& c) { return out << c.name; }

class PermissionStep : public JunctionTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PermissionStep, GrantsByTheRules) {
  const PermissionCase& c = GetParam();
  SetOncePassCount(c.oncePassCount);
  GridBase& cell = Make(c.shape);
  for (const Queued& q : c.queued) {
    JunctionPool& entry = Enqueue(cell, &NewCar("car"), q.enter, q.exit, c.corner);
    entry.CanPass = q.permitted;
    if (q.carIndex) entry.CarIndex = q.carIndex;
  }
  control->JunctionPassingControl(cell);
  EXPECT_EQ(Permissions(c.corner ? cell.JunctionCornerPools : cell.JunctionPools), c.expected);
  // The other queue of the cell is left alone.
  EXPECT_TRUE((c.corner ? cell.JunctionPools : cell.JunctionCornerPools).empty());
}

const bool T = true;
const bool F = false;

INSTANTIATE_TEST_SUITE_P(
    Regular, PermissionStep,
    ::testing::Values(
        // Two lanes never cross: everyone goes at once, whatever the exits.
        PermissionCase{"StraightCellPermitsEveryone", Shape::Straight, false, 10,
                       {{P::left, P::right}, {P::left, P::right}, {P::right, P::left}, {P::left, P::right},
                        {P::right, P::left}},
                       {T, T, T, T, T}},
        // One exit, two lanes: the earlier arrival goes, the other waits.
        PermissionCase{"SameExitByDifferentLanesFirstArrivalGoes", Shape::Tee, false, 10,
                       {{P::left, P::right}, {P::bottom, P::right}},
                       {T, F}},
        // Arrival numbers decide, not the place in the list.
        PermissionCase{"ArrivalNumberNotListPlaceDecides", Shape::Tee, false, 10,
                       {{P::bottom, P::right, F, 2}, {P::left, P::right, F, 1}},
                       {F, T}},
        // Followers on the permitted vehicle's own lane may go while nothing queued
        // arrived more than two places before them.
        PermissionCase{"OncePassTwoLetsTwoFollowersOnOneLane", Shape::Tee, false, 2,
                       {{P::left, P::right, T}, {P::left, P::right}, {P::left, P::right}, {P::left, P::right}},
                       {T, T, T, F}},
        PermissionCase{"OncePassTenLetsTheWholeLaneFollow", Shape::Tee, false, 10,
                       {{P::left, P::right, T}, {P::left, P::right}, {P::left, P::right}, {P::left, P::right}},
                       {T, T, T, T}},
        // An early arrival waiting on another lane with the same exit: a follower that
        // arrived more than the limit after it must wait too; within the limit it goes.
        PermissionCase{"AnEarlyArrivalOnAnotherLaneHoldsFollowersPastTheLimit", Shape::Tee, false, 2,
                       {{P::bottom, P::right, F, 1}, {P::left, P::right, T, 3}, {P::left, P::right, F, 4}},
                       {F, T, F}},
        PermissionCase{"AnEarlyArrivalOnAnotherLaneLetsFollowersWithinTheLimit", Shape::Tee, false, 10,
                       {{P::bottom, P::right, F, 1}, {P::left, P::right, T, 3}, {P::left, P::right, F, 4}},
                       {F, T, T}},
        // A full crossing (seven lanes or more): no following on one lane either.
        PermissionCase{"FullCrossingLetsNoOneFollowOnALane", Shape::Cross, false, 10,
                       {{P::left, P::right, T}, {P::left, P::right}},
                       {T, F}},
        PermissionCase{"FullCrossingOneVehiclePerExitAllGo", Shape::Cross, false, 10,
                       {{P::left, P::right}, {P::right, P::left}, {P::bottom, P::top}, {P::top, P::bottom}},
                       {T, T, T, T}},
        // Up to four permitted, the step still grants; five, it grants nothing.
        PermissionCase{"FourPermittedStillGrant", Shape::Tee, false, 10,
                       {{P::left, P::right, T}, {P::left, P::right, T}, {P::left, P::right, T},
                        {P::left, P::right, T}, {P::right, P::left}},
                       {T, T, T, T, T}},
        PermissionCase{"FivePermittedGrantNothing", Shape::Tee, false, 10,
                       {{P::left, P::right, T}, {P::left, P::right, T}, {P::left, P::right, T},
                        {P::left, P::right, T}, {P::left, P::right, T}, {P::right, P::left}},
                       {T, T, T, T, T, F}}),
    [](const auto& info) { return info.param.name; });

// The step counts a cell's lanes once and keeps the count until a lane changes: a
// road drawn into a plain road cell makes it a junction for the very next step.
TEST_F(JunctionTest, ARoadDrawnIntoAPlainCellBringsTheJunctionRulesAtTheNextStep) {
  GridBase& cell = Make(Shape::Straight);
  Enqueue(cell, &NewCar("first"), P::left, P::right, false);
  Enqueue(cell, &NewCar("second"), P::left, P::right, false);
  control->JunctionPassingControl(cell);
  ASSERT_EQ(Permissions(cell.JunctionPools), (std::vector<bool>{true, true})) << "a plain road lets all go";

  cell.JunctionPools.clear();
  Entrance(0, 2, P::bottom);
  Draw({{0, 2}, {1, 2}, {2, 2}});
  Enqueue(cell, &NewCar("along"), P::left, P::right, false);
  Enqueue(cell, &NewCar("joining"), P::bottom, P::right, false);
  control->JunctionPassingControl(cell);
  EXPECT_EQ(Permissions(cell.JunctionPools), (std::vector<bool>{true, false})) << "one exit, two lanes";
}

const P TR = P::topRightCorner;
const P TL = P::topLeftCorner;
const P BR = P::bottomRightCorner;
const P BL = P::bottomLeftCorner;

INSTANTIATE_TEST_SUITE_P(
    Corner, PermissionStep,
    ::testing::Values(
        PermissionCase{"OneDiagonalPermitsEveryone", Shape::Diagonal, true, 10,
                       {{TR, BL}, {TR, BL}, {BL, TR}},
                       {T, T, T}},
        // A shared exit goes only while fewer than two hold permission in the corner
        // road, and never beside a permitted vehicle leaving the same way.
        PermissionCase{"SharedExitGoesBesideOnePermitted", Shape::XCorner, true, 10,
                       {{TR, TL, T}, {TR, BL}, {BR, BL}},
                       {T, T, F}},
        PermissionCase{"SharedExitWaitsWhileAnotherLeavesThatWay", Shape::XCorner, true, 10,
                       {{TR, BL, T}, {BR, BL}},
                       {T, F}},
        PermissionCase{"SharedExitWaitsBesideTwoPermitted", Shape::XCorner, true, 10,
                       {{TR, TL, T}, {BL, BR, T}, {TR, BL}, {BR, BL}},
                       {T, T, F, F}},
        PermissionCase{"UniqueExitGoesBesideTwoPermitted", Shape::XCorner, true, 10,
                       {{TR, TL, T}, {BL, BR, T}, {BL, TR}},
                       {T, T, T}},
        PermissionCase{"ThreePermittedStillGrant", Shape::XCorner, true, 10,
                       {{TR, TL, T}, {BL, BR, T}, {TL, BL, T}, {BL, TR}},
                       {T, T, T, T}},
        PermissionCase{"FourPermittedGrantNothing", Shape::XCorner, true, 10,
                       {{TR, TL, T}, {BL, BR, T}, {TL, BL, T}, {TR, BR, T}, {BR, TR}},
                       {T, T, T, T, F}}),
    [](const auto& info) { return info.param.name; });

// The cases above rely on these shapes: fewer than 3 lanes, 3 to 6, and 7 or more.
struct ShapeLanes {
  Shape shape;
  bool corner;
  int atLeast;
  int atMost;
};

class ShapeLaneCount : public JunctionTest, public ::testing::WithParamInterface<ShapeLanes> {};

TEST_P(ShapeLaneCount, IsInTheRangeTheRulesAreAbout) {
  const ShapeLanes& c = GetParam();
  GridBase& cell = Make(c.shape);
  const int lanes = ActiveSplineCount(c.corner ? cell.CornerRoadSplines : cell.RoadSplines);
  EXPECT_GE(lanes, c.atLeast);
  EXPECT_LE(lanes, c.atMost);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeLaneCount,
                         ::testing::Values(ShapeLanes{Shape::Straight, false, 2, 2}, ShapeLanes{Shape::Tee, false, 3, 6},
                                           ShapeLanes{Shape::Cross, false, 7, 12},
                                           ShapeLanes{Shape::Diagonal, true, 2, 2},
                                           ShapeLanes{Shape::XCorner, true, 3, 12}));

TEST_F(JunctionTest, TheSecondOfASharedExitGoesOnceTheFirstHasLeftTheQueue) {
  GridBase& cell = Make(Shape::Tee);
  CarControllerNew& first = NewCar("first");
  CarControllerNew& second = NewCar("second");
  Enqueue(cell, &first, P::left, P::right);
  Enqueue(cell, &second, P::bottom, P::right);
  control->JunctionPassingControl(cell);
  control->JunctionPassingControl(cell);
  EXPECT_EQ(Permissions(cell.JunctionPools), (std::vector<bool>{true, false}));
  EXPECT_TRUE(control->IsJunctionSuitable(first, &cell, false));
  EXPECT_FALSE(control->IsJunctionSuitable(second, &cell, false));

  control->RemovePool(first, &cell, false);  // it reached its next junction point
  control->JunctionPassingControl(cell);
  EXPECT_EQ(Permissions(cell.JunctionPools), (std::vector<bool>{true}));
  EXPECT_TRUE(control->IsJunctionSuitable(second, &cell, false));
}

// The same step, reached the way the game reaches it: every cell asks junction
// control through the board's service once a frame while the level is played.
TEST_F(JunctionTest, CellsRunTheStepThemselvesOnlyWhileTheLevelIsPlayed) {
  engine::Prefs prefs;
  auto& traffic = scene.CreateObject("TrafficController").AddComponent<TrafficController>(prefs);
  GridBase& cell = Make(Shape::Tee);
  Enqueue(cell, &NewCar("a"), P::left, P::right);
  Enqueue(cell, &NewCar("b"), P::bottom, P::right);
  traffic.playerState = TrafficController::PlayerState::pause;
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(Permissions(cell.JunctionPools), (std::vector<bool>{false, false}));
  traffic.playerState = TrafficController::PlayerState::play;
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(Permissions(cell.JunctionPools), (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace town::testing
