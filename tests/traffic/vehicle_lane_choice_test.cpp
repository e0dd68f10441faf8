// Lane choice: the side by which the route leaves a cell, the corner-road fallback
// when no lane leads straight to the next cell, and the uniform draw among several
// lanes that all lead on.
#include "board/road_spline.h"
#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

class VehicleLaneChoiceTest : public VehicleTest {
 protected:
  VehicleLaneChoiceTest() {
    Build(6, 6);
    Frames(1);
    car = &scene.CreateObject("Car").AddComponent<CarControllerNew>();
    engine::GameObject& holder = scene.CreateObject("Approach");
    approach = &holder.AddComponent<engine::Spline>();
    approach->SetControlPoints({{0, 0, 0}, {0, 0, 10}});
  }

  RoadSpline& Lane(std::vector<RoadSpline>& lanes, P enter, P exit) {
    for (RoadSpline& lane : lanes)
      if (lane.EnterPoint == enter && lane.ExitPoint == exit) return lane;
    throw std::runtime_error("no lane");
  }

  // The car stands at the end of the lane leading to the junction point.
  void AtLaneEnd() {
    car->follower->SetDirection(engine::SplineFollower::Direction::Forward);
    car->follower->SetSpline(approach, 1.0f);
    car->lastCollisionPoint = {};
  }

  CarControllerNew* car = nullptr;
  engine::Spline* approach = nullptr;
};

TEST_F(VehicleLaneChoiceTest, TheRouteLeavesByTheSideTowardsTheNextCellOrByTheBuildingSideAtItsEnd) {
  struct Case {
    int di, dj;
    P regular;
  };
  const Case cases[] = {{1, 0, P::top},    {1, 1, P::topRight},     {0, 1, P::right}, {-1, 1, P::bottomRight},
                        {-1, 0, P::bottom}, {-1, -1, P::bottomLeft}, {0, -1, P::left}, {1, -1, P::topLeft}};
  for (const Case& c : cases) {
    car->MyPath = Route({{2, 2}, {2 + c.di, 2 + c.dj}});
    EXPECT_EQ(car->FindNextGridBaseEnterPoint(Cell(2, 2), false, P::none), c.regular) << c.di << "," << c.dj;
  }
  car->MyPath = Route({{2, 1}, {2, 2}});
  Cell(2, 2).GetPathNode()->NodeExitPoint = P::top;
  EXPECT_EQ(car->FindNextGridBaseEnterPoint(Cell(2, 2), false, P::none), P::top) << "the last cell: its building side";
  car->MyPath = Route({{2, 1}});
  EXPECT_EQ(car->FindNextGridBaseEnterPoint(Cell(4, 4), false, P::none), P::none) << "a cell off the route";
}

TEST_F(VehicleLaneChoiceTest, CornerAnswersNameTheNextCellsCornerInTheCornerRoadEntered) {
  struct Case {
    int di, dj;
    P enter, corner;
  };
  const Case cases[] = {
      {1, 0, P::topRightCorner, P::bottomRightCorner},   {1, 0, P::topLeftCorner, P::bottomLeftCorner},
      {1, 1, P::topRightCorner, P::bottomLeftCorner},    {0, 1, P::topRightCorner, P::topLeftCorner},
      {0, 1, P::bottomRightCorner, P::bottomLeftCorner}, {-1, 1, P::bottomRightCorner, P::topLeftCorner},
      {-1, 0, P::bottomRightCorner, P::topRightCorner},  {-1, 0, P::bottomLeftCorner, P::topLeftCorner},
      {-1, -1, P::bottomLeftCorner, P::topRightCorner},  {0, -1, P::topLeftCorner, P::topRightCorner},
      {0, -1, P::bottomLeftCorner, P::bottomRightCorner}, {1, -1, P::topLeftCorner, P::bottomRightCorner}};
  for (const Case& c : cases) {
    car->MyPath = Route({{2, 2}, {2 + c.di, 2 + c.dj}});
    EXPECT_EQ(car->FindNextGridBaseEnterPoint(Cell(2, 2), true, c.enter), c.corner)
        << c.di << "," << c.dj << " " << PointTypeName(c.enter);
  }
}

// The cell (2, 2) entered by its bottom side, with the route going on to the top:
// the straight lane is off, but the lanes to its two top corners lead into the two
// corner roads that reach the cell above.
class VehicleCornerFallbackTest : public VehicleLaneChoiceTest {
 protected:
  VehicleCornerFallbackTest() {
    GridBase& cell = Cell(2, 2);
    ActivateLane(Lane(cell.RoadSplines, P::bottom, P::topRight), cell.GetTransform());
    ActivateLane(Lane(cell.RoadSplines, P::bottom, P::topLeft), cell.GetTransform());
    ActivateLane(Lane(Cell(2, 1).CornerRoadSplines, P::topRightCorner, P::bottomRightCorner), Cell(2, 1).GetTransform());
    ActivateLane(Lane(cell.CornerRoadSplines, P::topLeftCorner, P::bottomLeftCorner), cell.GetTransform());
    car->MyPath = Route({{1, 2}, {2, 2}, {3, 2}});
  }

  // Which lane a fresh arrival at the bottom junction point takes.
  const engine::Spline* Choose() {
    AtLaneEnd();
    Cell(2, 2).JunctionPools.clear();
    car->SetNewJunction(HitOn(JunctionAt(2, 2, P::bottom)));
    return car->CurrentSpline.Get();
  }
};

TEST_F(VehicleCornerFallbackTest, CornerLanesOfBothCellsBesideTheStepAreCollected) {
  const std::vector<const RoadSpline*> lanes = car->CornerEnterPoints(Cell(2, 2), Cell(3, 2));
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_EQ(lanes[0], &Lane(Cell(2, 1).CornerRoadSplines, P::topRightCorner, P::bottomRightCorner))
      << "the cell to the left comes first";
  EXPECT_EQ(lanes[1], &Lane(Cell(2, 2).CornerRoadSplines, P::topLeftCorner, P::bottomLeftCorner));
}

TEST_F(VehicleCornerFallbackTest, EachOfTwoLanesLeadingOnIsChosenWithProbabilityOneHalf) {
  const engine::Spline* right = Lane(Cell(2, 2).RoadSplines, P::bottom, P::topRight).Spline.Get();
  const engine::Spline* left = Lane(Cell(2, 2).RoadSplines, P::bottom, P::topLeft).Spline.Get();
  ASSERT_TRUE(right && left);
  constexpr int kDraws = 2000;
  for (const uint64_t seed : {1ull, 7ull, 12345ull, 987654321ull}) {
    random.Seed(seed);
    int rightCount = 0, leftCount = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
      const engine::Spline* chosen = Choose();
      rightCount += chosen == right;
      leftCount += chosen == left;
    }
    EXPECT_EQ(rightCount + leftCount, kDraws) << "every draw takes one of the two";
    // Four standard deviations of a fair coin over 2000 draws is about 0.045.
    EXPECT_NEAR(static_cast<double>(rightCount) / kDraws, 0.5, 0.045) << "seed " << seed;
  }
}

TEST_F(VehicleCornerFallbackTest, TheChoiceQueuesTheCarAndPutsItOnTheCell) {
  JunctionPool waiting;
  waiting.CarIndex = 4;
  Cell(2, 2).JunctionPools.push_back(waiting);
  AtLaneEnd();
  car->SetNewJunction(HitOn(JunctionAt(2, 2, P::bottom)));
  ASSERT_EQ(Cell(2, 2).JunctionPools.size(), 2u);
  const JunctionPool& entry = Cell(2, 2).JunctionPools.back();
  EXPECT_EQ(entry.Car.Get(), car);
  EXPECT_EQ(entry.CarIndex, 5) << "the last entry's number plus one";
  EXPECT_EQ(entry.SelectedRoad->Spline.Get(), car->CurrentSpline.Get());
  EXPECT_TRUE(car->isInJunction);
  EXPECT_EQ(car->CurrentGridBase.Get(), &Cell(2, 2));
  EXPECT_EQ(CarsOn(2, 2), 1);
  EXPECT_EQ(car->follower->GetSpline(), car->CurrentSpline.Get());
  EXPECT_FLOAT_EQ(car->follower->Percent(), 0.0f) << "the new lane is driven from its start";

  // The same junction point again, or one met before the end of the lane, is ignored.
  car->SetNewJunction(HitOn(JunctionAt(2, 2, P::bottom)));
  EXPECT_EQ(Cell(2, 2).JunctionPools.size(), 2u);
}

TEST_F(VehicleCornerFallbackTest, AJunctionPointMetBeforeTheEndOfTheLaneIsIgnored) {
  car->follower->SetSpline(approach, 0.5f);
  car->SetNewJunction(HitOn(JunctionAt(2, 2, P::bottom)));
  EXPECT_TRUE(Cell(2, 2).JunctionPools.empty());
  EXPECT_FALSE(car->CurrentSpline);
}

}  // namespace
}  // namespace town::testing
