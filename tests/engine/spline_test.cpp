#include "engine/spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene.h"
#include "expect_near.h"
#include "engine/spline_follower.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;


// A lane that turns a quarter circle through uneven points, as a corner lane of a
// cell does.
const std::vector<Vec3> kCurve{{0, 0, 0}, {2, 0, 6}, {6, 0, 9}, {10, 0, 10}, {14, 0, 10}};

struct SplineFixture : ::testing::Test {
  Scene scene;
  Spline& MakeSpline(std::vector<Vec3> points, Transform* parent = nullptr) {
    Spline& spline = scene.CreateObject("curve", parent).AddComponent<Spline>();
    spline.SetControlPoints(std::move(points));
    return spline;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
};

// ---- the curve -------------------------------------------------------------------

using SplineTest = SplineFixture;

TEST_F(SplineTest, StraightLineHasItsExactLengthAndEvenPercents) {
  // Collinear points, evenly and unevenly spaced, trace the straight segment.
  for (const auto& points :
       {std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}}, std::vector<Vec3>{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}},
        std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}}}) {
    Spline& line = MakeSpline(points);
    EXPECT_NEAR(line.Length(), 10.0f, 1e-3f);
    for (float percent : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
      const Spline::Sample sample = line.Evaluate(percent);
      ExpectNear(sample.position, Vec3{10.0f * percent, 0, 0}, 2e-3f);
      ExpectNear(sample.direction, kRight, 1e-4f);
    }
  }
}

TEST_F(SplineTest, PassesThroughEveryControlPoint) {
  Spline& curve = MakeSpline(kCurve);
  for (const Vec3& point : kCurve) ExpectNear(curve.EvaluatePosition(curve.Project(point)), point, 1e-3f);
  ExpectNear(curve.EvaluatePosition(0.0f), kCurve.front(), 1e-5f);
  ExpectNear(curve.EvaluatePosition(1.0f), kCurve.back(), 1e-4f);
}

TEST_F(SplineTest, EqualPercentStepsAreEqualDistancesOnACurve) {
  Spline& curve = MakeSpline(kCurve);
  constexpr int kSteps = 40;
  const float step = curve.Length() / kSteps;
  float walked = 0.0f;
  for (int i = 0; i < kSteps; ++i) {
    const float chord =
        glm::length(curve.EvaluatePosition((i + 1.0f) / kSteps) - curve.EvaluatePosition(i * 1.0f / kSteps));
    // A chord of a gently bent arc is a hair shorter than the arc.
    EXPECT_NEAR(chord, step, step * 0.005f) << "step " << i;
    walked += chord;
  }
  EXPECT_NEAR(walked, curve.Length(), curve.Length() * 0.002f);
}

TEST_F(SplineTest, DirectionIsTheUnitTangent) {
  Spline& curve = MakeSpline(kCurve);
  for (float percent = 0.05f; percent < 0.96f; percent += 0.1f) {
    const Vec3 ahead = curve.EvaluatePosition(percent + 0.001f) - curve.EvaluatePosition(percent - 0.001f);
    const Vec3 direction = curve.Evaluate(percent).direction;
    EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
    EXPECT_GT(glm::dot(direction, glm::normalize(ahead)), 0.9999f) << percent;
  }
  // Clamped ends leave towards the neighbouring point.
  ExpectNear(curve.Evaluate(0.0f).direction, glm::normalize(kCurve[1] - kCurve[0]), 1e-4f);
}

TEST_F(SplineTest, FollowsItsObjectsMoveTurnAndScale) {
  Spline& reference = MakeSpline(kCurve);
  GameObject& cell = scene.CreateObject("cell");
  cell.GetTransform().SetPose(Vec3{100, 0, 40}, EulerDegrees(0, 90, 0));
  Spline& lane = MakeSpline(kCurve, &cell.GetTransform());
  lane.GetTransform().SetLocalPosition(Vec3{0, 0, 5});

  EXPECT_NEAR(lane.Length(), reference.Length(), 1e-3f);
  const Transform& t = lane.GetTransform();
  for (float percent : {0.0f, 0.3f, 0.7f, 1.0f}) {
    ExpectNear(lane.EvaluatePosition(percent), t.TransformPoint(reference.EvaluatePosition(percent)), 1e-3f);
    ExpectNear(lane.Evaluate(percent).direction, t.TransformDirection(reference.Evaluate(percent).direction), 1e-4f);
  }
  // Turned 90 degrees: the lane's first leg, local +z, runs along world +x.
  EXPECT_GT(lane.Evaluate(0.0f).direction.x, 0.9f);

  // Moving the cell afterwards carries the curve along.
  cell.GetTransform().SetPosition(Vec3{0, 0, 0});
  ExpectNear(lane.EvaluatePosition(0.0f), Vec3{5, 0, 0}, 1e-4f);

  // Scale stretches the length, per axis.
  Spline& line = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  line.GetTransform().SetLocalScale(Vec3{3, 1, 1});
  EXPECT_NEAR(line.Length(), 30.0f, 1e-3f);
  line.GetTransform().SetLocalScale(Vec3{2});
  lane.GetTransform().SetLocalScale(Vec3{2});
  EXPECT_NEAR(line.Length(), 20.0f, 1e-3f);
  EXPECT_NEAR(lane.Length(), 2.0f * reference.Length(), 1e-2f);
}

TEST_F(SplineTest, ALaneFollowsANewParentAndAnyAncestorThatMoves) {
  // The curve's world table is kept between calls; every way its pose can change
  // must reach it.
  GameObject& first = scene.CreateObject("first");
  first.GetTransform().SetPosition(Vec3{10, 0, 0});
  GameObject& root = scene.CreateObject("root");
  GameObject& second = scene.CreateObject("second", &root.GetTransform());
  second.GetTransform().SetLocalPosition(Vec3{0, 0, 20});
  Spline& lane = MakeSpline({{0, 0, 0}, {10, 0, 0}}, &first.GetTransform());
  ExpectNear(lane.EvaluatePosition(0.0f), Vec3{10, 0, 0}, 1e-4f);

  lane.GetTransform().SetParent(&second.GetTransform(), false);
  ExpectNear(lane.EvaluatePosition(0.0f), Vec3{0, 0, 20}, 1e-4f);
  root.GetTransform().SetPosition(Vec3{0, 5, 0});  // the grandparent moves
  ExpectNear(lane.EvaluatePosition(1.0f), Vec3{10, 5, 20}, 1e-4f);
  root.GetTransform().SetPosition(Vec3{0, 5, 0});  // a move to where it stands changes nothing
  EXPECT_NEAR(lane.Length(), 10.0f, 1e-4f);
  // The lane's root joins a tree that stands elsewhere.
  GameObject& far = scene.CreateObject("far");
  far.GetTransform().SetPosition(Vec3{0, 0, 50});
  root.GetTransform().SetParent(&far.GetTransform(), false);
  ExpectNear(lane.EvaluatePosition(0.0f), Vec3{0, 5, 70}, 1e-4f);
}

TEST_F(SplineTest, ChangingControlPointsRebuildsTheCurve) {
  Spline& spline = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(spline.Length(), 10.0f, 1e-4f);
  spline.AddControlPoint(Vec3{10, 0, 10});
  EXPECT_EQ(spline.ControlPointCount(), 3);
  EXPECT_GT(spline.Length(), 20.0f);
  spline.SetControlPoint(1, Vec3{0, 0, 5});
  spline.SetControlPoint(2, Vec3{0, 0, 10});
  EXPECT_NEAR(spline.Length(), 10.0f, 1e-3f);
  ExpectNear(spline.Evaluate(0.5f).direction, kForward, 1e-4f);
}

TEST_F(SplineTest, WorldControlPointsGoThroughTheTransform) {
  GameObject& cell = scene.CreateObject("cell");
  cell.GetTransform().SetPose(Vec3{20, 0, 40}, EulerDegrees(0, 90, 0));
  Spline& spline = MakeSpline({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, &cell.GetTransform());
  ExpectNear(spline.ControlPointWorld(1), Vec3{30, 0, 40}, 1e-4f);

  spline.SetControlPointWorld(2, Vec3{20, 0, 50});  // local (-10, 0, 0)
  ExpectNear(spline.ControlPoint(2), Vec3{-10, 0, 0}, 1e-4f);
  ExpectNear(spline.EvaluatePosition(1.0f), Vec3{20, 0, 50}, 1e-3f);
}

TEST_F(SplineTest, ProjectFindsTheNearestPercent) {
  Spline& line = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(line.Project(Vec3{4, 5, -3}), 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(line.Project(Vec3{-8, 0, 0}), 0.0f);
  EXPECT_FLOAT_EQ(line.Project(Vec3{30, 0, 1}), 1.0f);

  Spline& curve = MakeSpline(kCurve);
  for (float percent : {0.1f, 0.45f, 0.8f}) {
    const Spline::Sample sample = curve.Evaluate(percent);
    // A point off to the side of the curve projects back onto where it left it.
    const Vec3 aside = sample.position + glm::cross(kUp, sample.direction) * 0.5f;
    EXPECT_NEAR(curve.Project(aside), percent, 1e-3f);
  }
}

TEST_F(SplineTest, DegenerateCurvesGiveSafeAnswers) {
  Spline& empty = MakeSpline({});
  empty.GetTransform().SetPosition(Vec3{3, 0, 4});
  EXPECT_EQ(empty.Length(), 0.0f);
  ExpectNear(empty.EvaluatePosition(0.5f), Vec3{3, 0, 4}, 1e-6f);
  EXPECT_EQ(empty.Project(Vec3{9, 9, 9}), 0.0f);

  Spline& single = MakeSpline({{1, 2, 3}, {1, 2, 3}});
  EXPECT_EQ(single.Length(), 0.0f);
  ExpectNear(single.EvaluatePosition(1.0f), Vec3{1, 2, 3}, 1e-6f);

  // A road preview whose last two points coincide is the straight stub to them.
  Spline& stub = MakeSpline({{0, 0, 0}, {0, 0, 10}, {0, 0, 10}});
  EXPECT_NEAR(stub.Length(), 10.0f, 1e-3f);
  const Spline::Sample end = stub.Evaluate(1.0f);
  ExpectNear(end.position, Vec3{0, 0, 10}, 1e-4f);
  ExpectNear(end.direction, kForward, 1e-4f);

  // Out-of-range indices and percents.
  EXPECT_EQ(stub.ControlPoint(7), Vec3{0.0f});
  stub.SetControlPoint(-1, Vec3{50, 0, 0});
  EXPECT_NEAR(stub.Length(), 10.0f, 1e-3f);
  ExpectNear(stub.EvaluatePosition(2.0f), Vec3{0, 0, 10}, 1e-4f);
  ExpectNear(stub.EvaluatePosition(std::nanf("")), Vec3{0, 0, 0}, 1e-6f);
}

// A hint only says where the search starts: whatever it holds, the point is the same
// as without one, on curves with flat spots (coinciding points) too.
TEST_F(SplineTest, AHintedEvaluationGivesThePointOfAPlainOne) {
  for (const auto& points : {kCurve, std::vector<Vec3>{{0, 0, 0}, {0, 0, 10}, {0, 0, 10}},
                             std::vector<Vec3>{{0, 0, 0}, {0, 0, 0}, {5, 0, 5}, {5, 0, 5}, {9, 0, 5}}}) {
    Spline& curve = MakeSpline(points);
    int carried = 0;  // as a follower carries it from frame to frame
    for (int step = 0; step <= 200; ++step) {
      const float percent = step / 200.0f;
      const Spline::Sample plain = curve.Evaluate(percent);
      for (int hint : {-7, 0, 1, 40, 1000, carried}) {
        int used = hint;
        const Spline::Sample hinted = curve.Evaluate(percent, used);
        EXPECT_EQ(hinted.position, plain.position) << "percent " << percent << ", hint " << hint;
        EXPECT_EQ(hinted.direction, plain.direction) << "percent " << percent << ", hint " << hint;
      }
      curve.Evaluate(percent, carried);
    }
    for (float percent : {1.5f, -1.0f, std::nanf("")}) {
      int hint = 3;
      EXPECT_EQ(curve.Evaluate(percent, hint).position, curve.Evaluate(percent).position) << percent;
    }
  }
}

// ---- the follower ----------------------------------------------------------------

struct FollowerFixture : SplineFixture {
  GameObject& car = scene.CreateObject("car");
  SplineFollower& follower = car.AddComponent<SplineFollower>();
  int arrivals = 0;
  FollowerFixture() {
    follower.EndReached.Add([this] { ++arrivals; });
  }
  Vec3 CarPosition() const { return car.GetTransform().Position(); }
};

using SplineFollowerTest = FollowerFixture;

TEST_F(SplineFollowerTest, CoversSpeedTimesTimeOfArcLength) {
  Spline& line = MakeSpline({{0, 0, 0}, {40, 0, 0}});
  Spline& curve = MakeSpline(kCurve);
  for (Spline* spline : {&line, &curve}) {
    follower.SetSpline(spline, 0.0f);
    follower.SetSpeed(6.0f);
    Frames(1);  // the follower's first frame starts it
    const float start = follower.Percent() * spline->Length();
    Frames(90);  // 1.5 s
    EXPECT_NEAR(follower.Percent() * spline->Length() - start, 9.0f, 1e-3f);
    ExpectNear(CarPosition(), spline->EvaluatePosition(follower.Percent()), 1e-5f);
  }
  // On the straight line the distance is exact in space too.
  follower.SetSpline(&line, 0.0f);
  Frames(60);
  ExpectNear(CarPosition(), Vec3{6, 0, 0}, 1e-3f);
}

TEST_F(SplineFollowerTest, StopsAtTheEndAndReportsOneArrival) {
  Spline& line = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  follower.SetSpline(&line, 0.5f);
  follower.SetSpeed(7.0f);
  Frames(42);  // 0.7 s: 4.9 units, just short of the end
  EXPECT_EQ(arrivals, 0);
  EXPECT_LT(follower.Percent(), 1.0f);
  Frames(1);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(follower.Percent(), 1.0f);
  ExpectNear(CarPosition(), Vec3{10, 0, 0}, 1e-4f);
  Frames(120);
  EXPECT_EQ(arrivals, 1);
  ExpectNear(CarPosition(), Vec3{10, 0, 0}, 1e-4f);

  // Restarted short of the end it arrives again.
  follower.Restart(0.9f);
  ExpectNear(CarPosition(), Vec3{9, 0, 0}, 1e-4f);
  Frames(20);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(SplineFollowerTest, RunsBackwardFromTheEnd) {
  Spline& line = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  follower.SetDirection(SplineFollower::Direction::Backward);
  follower.SetSpline(&line, 1.0f);
  follower.SetSpeed(4.0f);
  Frames(1);
  Frames(30);
  EXPECT_NEAR(follower.Percent(), 1.0f - 2.0f / 10.0f - 4.0f * kFrame / 10.0f, 1e-4f);
  // Facing its travel: world -x.
  ExpectNear(car.GetTransform().Forward(), -kRight, 1e-4f);
  // Facing the curve's own direction instead, it drives in reverse.
  follower.SetFaceTravelDirection(false);
  Frames(1);
  ExpectNear(car.GetTransform().Forward(), kRight, 1e-4f);
  Frames(120);
  EXPECT_EQ(follower.Percent(), 0.0f);
  EXPECT_EQ(arrivals, 1);
  ExpectNear(CarPosition(), Vec3{0, 0, 0}, 1e-4f);
}

TEST_F(SplineFollowerTest, FacesTheTangentOnACurve) {
  Spline& curve = MakeSpline(kCurve);
  follower.SetSpline(&curve, 0.0f);
  follower.SetSpeed(5.0f);
  Frames(40);
  ExpectNear(car.GetTransform().Forward(), curve.Evaluate(follower.Percent()).direction, 1e-4f);
  follower.SetFollowRotation(false);
  const Quat held = car.GetTransform().Rotation();
  Frames(40);
  EXPECT_GT(std::abs(glm::dot(car.GetTransform().Rotation(), held)), 0.99999f);
}

TEST_F(SplineFollowerTest, HoldsStillWhenStoppedPausedOrSwitchedOff) {
  Spline& line = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  follower.SetSpline(&line, 0.2f);
  Frames(30);  // speed 0: a car waiting for permission
  EXPECT_FLOAT_EQ(follower.Percent(), 0.2f);

  follower.SetSpeed(5.0f);
  scene.GetTime().SetTimeScale(0.0f);  // the game paused
  Frames(30);
  EXPECT_FLOAT_EQ(follower.Percent(), 0.2f);
  scene.GetTime().SetTimeScale(1.0f);

  follower.SetFollow(false);  // a car turning around moves on its own
  car.GetTransform().SetPosition(Vec3{0, 0, 30});
  Frames(30);
  EXPECT_FLOAT_EQ(follower.Percent(), 0.2f);
  ExpectNear(CarPosition(), Vec3{0, 0, 30}, 1e-6f);

  follower.SetSpeed(-5.0f);  // nonsense speed counts as standing
  follower.SetFollow(true);
  Frames(30);
  EXPECT_FLOAT_EQ(follower.Percent(), 0.2f);
  EXPECT_EQ(follower.Speed(), 0.0f);
}

TEST_F(SplineFollowerTest, SwitchesToTheNextCurveWhenItArrives) {
  // Two lanes end to end, the way a car crosses from one cell into the next.
  Spline& first = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  Spline& second = MakeSpline({{10, 0, 0}, {10, 0, 10}});
  follower.SetSpline(&first, 0.0f);
  follower.SetSpeed(10.0f);
  follower.EndReached.Add([&] {
    if (follower.GetSpline() == &first) follower.SetSpline(&second, 0.0f);
  });
  Frames(60);
  EXPECT_EQ(follower.GetSpline(), &second);
  EXPECT_EQ(arrivals, 1);
  ExpectNear(CarPosition(), Vec3{10, 0, 0}, 1e-4f);
  Frames(30);
  EXPECT_NEAR(CarPosition().z, 5.0f, 1e-3f);
  ExpectNear(car.GetTransform().Forward(), kForward, 1e-4f);
  Frames(40);
  EXPECT_EQ(arrivals, 2);
}

TEST_F(SplineFollowerTest, OutlivesItsCurve) {
  Spline& line = MakeSpline({{0, 0, 0}, {10, 0, 0}});
  follower.SetSpline(&line, 0.3f);
  follower.SetSpeed(5.0f);
  scene.Destroy(line.Owner());
  Frames(1);
  const Vec3 left = CarPosition();
  Frames(30);
  EXPECT_EQ(follower.GetSpline(), nullptr);
  ExpectNear(CarPosition(), left, 1e-6f);

  follower.SetSpline(nullptr);  // a pooled car with no curve
  Frames(5);
  ExpectNear(CarPosition(), left, 1e-6f);
}

}  // namespace
}  // namespace engine
