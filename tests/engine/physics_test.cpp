/*
 * Builds small scenes, casts rays through them and compares the reported hits with distances,
 * points, normals and names worked out by hand. A fixture owns the scene and takes the physics
 * world from it; its helpers add colliders and reduce query results to owner names, so most
 * expectations are a name or an ordered list of names. Between queries the tests move, resize,
 * disable, re-parent or destroy colliders and expect the next ray to see the change, with a scene
 * step in between only for destruction. One randomised test needs no worked numbers: it compares
 * both query forms with a plain loop over the colliders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/tags.h"

namespace engine {
namespace {

// Absolute tolerance for results of ordinary size. Near 1950 neighbouring floats are already about
// 0.00012 apart, so the checks at long range use a wider one.
constexpr float kEps = 1e-4f;

// Compares component by component with non-fatal checks, so one failure still shows the other two
// axes. The text in what tells apart the point and normal checks made for the same hit.
void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kEps) << what;
  EXPECT_NEAR(actual.y, expected.y, kEps) << what;
  EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// GoogleTest constructs a new fixture for each test, so colliders added by one test never stand in
// the way of another test's rays.
class PhysicsTest : public ::testing::Test {
 protected:
  // Position and rotation are local to the parent when one is given, otherwise they are the world
  // pose. Size means full edge lengths: the default of 2 puts the faces 1 unit from the centre, so
  // a box at x = 10 is met at x = 9.
  BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3{2.0f},
                   const Quat& rotation = kIdentity, Transform* parent = nullptr) {
    GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPose(position, rotation);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  SphereCollider& Sphere(const std::string& name, const Vec3& position, float radius) {
    GameObject& object = scene.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
  }
  // Asks the single-hit query, which has to find the nearest collider by itself; AllHits goes
  // through the list query instead. A miss becomes the text "none", so no object in these tests
  // may carry that name.
  std::string FirstHit(const Ray& ray, float maxDistance = kUnlimited, uint32_t mask = kAllLayers,
                       TriggerQuery triggers = TriggerQuery::Include) {
    const auto hit = world.Raycast(ray, maxDistance, mask, triggers);
    return hit ? hit->collider->Owner().Name() : "none";
  }
  // Keeps the order in which the world returned the hits, so comparing with a list of names checks
  // order and duplicates as well as membership.
  std::vector<std::string> AllHits(const Ray& ray, float maxDistance = kUnlimited, uint32_t mask = kAllLayers,
                                   TriggerQuery triggers = TriggerQuery::Include) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : world.RaycastAll(ray, maxDistance, mask, triggers))
      names.push_back(hit.collider->Owner().Name());
    return names;
  }

  // Must stay declared above the world reference: members are initialised in declaration order,
  // and the reference is obtained from this scene.
  Scene scene;
  PhysicsWorld& world = scene.System<PhysicsWorld>();
};

using Names = std::vector<std::string>;

// ---- shapes -------------------------------------------------------------------------

TEST_F(PhysicsTest, EachFaceOfABoxGivesItsDistancePointAndOutwardNormal) {
  Box("box", {10, 0, 0}, {2, 4, 6});  // x 9..11, y -2..2, z -3..3
  struct Case {
    Vec3 origin, direction;
    float distance;
    Vec3 point, normal;
  };
  // Each of the six faces is met once, with the distance measured from the origin to the face:
  // from x = 20 to the face at 11 is 9. The last row has a direction of length 7 and still expects
  // 9, so distances are in world units and not in multiples of the direction.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, 9, {9, 0, 0}, {-1, 0, 0}},
      {{20, 1, 1}, {-1, 0, 0}, 9, {11, 1, 1}, {1, 0, 0}},
      {{10, -10, 0}, {0, 1, 0}, 8, {10, -2, 0}, {0, -1, 0}},
      {{10, 10, 2}, {0, -1, 0}, 8, {10, 2, 2}, {0, 1, 0}},
      {{10.5f, 0, -10}, {0, 0, 1}, 7, {10.5f, 0, -3}, {0, 0, -1}},
      {{10, 0, 10}, {0, 0, -1}, 7, {10, 0, 3}, {0, 0, 1}},
      {{0, 0, 0}, {7, 0, 0}, 9, {9, 0, 0}, {-1, 0, 0}},  // a long direction is made unit
  };
  for (const Case& c : cases) {
    const auto hit = world.Raycast(Ray{c.origin, c.direction});
    // The fatal form is needed because the lines below dereference the optional hit.
    ASSERT_TRUE(hit) << c.origin.x << "," << c.origin.y << "," << c.origin.z;
    EXPECT_NEAR(hit->distance, c.distance, kEps);
    ExpectNear(hit->point, c.point, "point");
    ExpectNear(hit->normal, c.normal, "normal");
  }
  // The near face is 9 units away, so this limit ends 0.1 short of it.
  EXPECT_FALSE(world.Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 8.9f));
  EXPECT_TRUE(world.Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, 9.0f));  // reaching the face is a hit
  // The box ends at y = 2, so this ray passes just above it.
  EXPECT_FALSE(world.Raycast(Ray{{0, 2.1f, 0}, {1, 0, 0}}));
  EXPECT_FALSE(world.Raycast(Ray{{20, 0, 0}, {1, 0, 0}}));  // behind the ray
}

// A scaled sphere stays a sphere instead of becoming an ellipsoid. Of the scale 1, 3, 2 the
// largest factor counts, so radius 1 becomes 3 and the near surface lies at z = 10 - 3 = 7.
TEST_F(PhysicsTest, SphereRadiusGrowsWithTheLargestAxisOfTheScale) {
  SphereCollider& sphere = Sphere("ball", {0, 0, 10}, 1.0f);
  sphere.Owner().GetTransform().SetLocalScale({1, 3, 2});  // radius 3
  const auto hit = world.Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 7, kEps);
  ExpectNear(hit->normal, {0, 0, -1}, "normal");
  // The scale along x is only 1, yet the radius of 3 holds there too: 2.9 off the centre hits and
  // 3.1 misses.
  EXPECT_TRUE(world.Raycast(Ray{{2.9f, 0, 0}, {0, 0, 1}}));
  EXPECT_FALSE(world.Raycast(Ray{{3.1f, 0, 0}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, BoxFollowsItsCentreAndTheParentsPoseAndScale) {
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetPose({50, 0, 0}, EulerDegrees(0, 90, 0));
  parent.GetTransform().SetLocalScale(Vec3{2.0f});
  // Size and centre are local and get doubled by the parent's scale. The centre 3 becomes 6 and
  // lands at x = 56, and the length 4 becomes 8, reaching 4 to either side, which gives 52..60.
  BoxCollider& box = Box("child", {}, {1, 1, 4}, kIdentity, &parent.GetTransform());
  box.SetCenter({0, 0, 3});
  // The centre lands 6 units along the parent's forward (+x) and the box's long axis
  // turns with it: x 52..60, y -1..1, z -1..1.
  const auto front = world.Raycast(Ray{{0, 0, 0}, {1, 0, 0}});
  ASSERT_TRUE(front);
  EXPECT_NEAR(front->distance, 52, kEps);
  // Tells whether the long axis turned along with the centre. An unturned box around x = 56 would
  // reach only from 55 to 57 and this ray at 59 would miss; the turned one is met at z = -1, 9
  // units from the start.
  const auto side = world.Raycast(Ray{{59, 0, -10}, {0, 0, 1}});
  ASSERT_TRUE(side);
  EXPECT_NEAR(side->distance, 9, kEps);
  EXPECT_FALSE(world.Raycast(Ray{{61, 0, -10}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, RotatedBoxIsHitWhereItsRotationPutsIt) {
  // A 20-long bar turned 45 degrees: it lies along the diagonal x = z.
  Box("bar", {0, 0, 0}, {1, 1, 20}, EulerDegrees(0, 45, 0));
  // The point (5, 5) lies on the bar's centre line, which reaches about 7.07 along both x and z.
  EXPECT_EQ(FirstHit(Ray{{5, 10, 5}, {0, -1, 0}}), "bar");
  EXPECT_EQ(FirstHit(Ray{{0, 10, 5}, {0, -1, 0}}), "none");  // where it lay unturned
  const auto side = world.Raycast(Ray{{3, 0, 10}, {0, 0, -1}});
  ASSERT_TRUE(side);
  // The same number serves twice. The side face is 0.5 from the centre line, which measured along
  // z is 0.5 / cos 45 = 0.7071, so the ray at x = 3 meets it at z = 3.7071; and 0.7071 is also the
  // size of each component of the face's unit normal.
  const float h = std::sqrt(0.5f);
  EXPECT_NEAR(side->distance, 10 - (3 + h), kEps);
  ExpectNear(side->normal, {-h, 0, h}, "normal of the turned face");
}

TEST_F(PhysicsTest, RayStartingInsideHitsAtDistanceZeroFacingBack) {
  Box("box", {0, 0, 0}, {4, 4, 4});
  Sphere("ball", {1, 0, 0}, 2.0f);
  Box("beyond", {10, 0, 0});
  // The start lies within the box, which spans -2..2, and within the ball, being about 0.71 from a
  // centre with radius 2.
  const Ray ray{{0.5f, 0.5f, 0}, {1, 0, 0}};
  const auto all = world.RaycastAll(ray);
  ASSERT_EQ(all.size(), 3u);
  for (int i = 0; i < 2; ++i) {
    // Compared exactly, because the order check below relies on a true tie: two distances that
    // differed by a rounding error would be sorted by distance and never reach the id.
    EXPECT_EQ(all[i].distance, 0.0f);
    ExpectNear(all[i].point, ray.origin, "point at the origin");
    ExpectNear(all[i].normal, -ray.direction, "normal against the ray");
  }
  EXPECT_EQ(AllHits(ray), (Names{"box", "ball", "beyond"}));  // the tie at 0 by collider id
}

// ---- order and filters -----------------------------------------------------------------

TEST_F(PhysicsTest, AllHitsComeByDistanceThenColliderIdEvenAfterReindexing) {
  // Created before the nearer box on purpose, so that creation order cannot be mistaken for
  // distance order.
  Box("far", {30, 0, 0});
  Box("near", {10, 0, 0});
  BoxCollider& first = Box("tieA", {20, 0, 0});
  // Half a unit aside in z still leaves the ray at z = 0 inside this box's -1..1 reach, so both
  // boxes are met at the same distance.
  BoxCollider& second = Box("tieB", {20, 0, 0.5f});  // same face x = 19
  // Precondition for the rest of the test: the expected order at the tie is right only if A has
  // the lower id.
  ASSERT_LT(first.ColliderId(), second.ColliderId());
  const Ray ray{{0, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(AllHits(ray), (Names{"near", "tieA", "tieB", "far"}));
  // Starts beyond the near box, which ends at x = 11, so the single-hit query has to settle the
  // tie itself.
  EXPECT_EQ(FirstHit(Ray{{15, 0, 0}, {1, 0, 0}}), "tieA");

  // Moving A away and back lists it after B in their cell: the order must not change.
  Transform& a = first.Owner().GetTransform();
  a.SetPosition({500, 0, 500});
  EXPECT_EQ(AllHits(ray), (Names{"near", "tieB", "far"}));
  a.SetPosition({20, 0, 0});
  EXPECT_EQ(AllHits(ray), (Names{"near", "tieA", "tieB", "far"}));
  EXPECT_EQ(FirstHit(Ray{{15, 0, 0}, {1, 0, 0}}), "tieA");
  // Same after both left the world and came back in the other order, which swaps
  // their records in the world.
  first.SetEnabled(false);
  second.SetEnabled(false);
  first.SetEnabled(true);
  second.SetEnabled(true);
  EXPECT_EQ(AllHits(ray), (Names{"near", "tieA", "tieB", "far"}));
  EXPECT_EQ(FirstHit(Ray{{15, 0, 0}, {1, 0, 0}}), "tieA");
  // Same after the grid is laid out anew on other cells.
  ASSERT_TRUE(world.SetCellSize(3.0f));
  EXPECT_EQ(AllHits(ray), (Names{"near", "tieA", "tieB", "far"}));
  EXPECT_EQ(FirstHit(Ray{{15, 0, 0}, {1, 0, 0}}), "tieA");
}

TEST_F(PhysicsTest, LayerMaskAndTriggerOptionFilterHits) {
  // Stays on the layer it was created with, which the mask rows below show to be 0.
  BoxCollider& kill = Box("Kill", {10, 0, 0});
  kill.isTrigger = true;
  Box("Grid", {20, 0, 0}).Owner().SetLayer(8);
  Box("Wall", {30, 0, 0}).Owner().SetLayer(3);
  const Ray ray{{0, 0, 0}, {1, 0, 0}};
  struct Case {
    uint32_t mask;
    TriggerQuery triggers;
    Names all;
  };
  // Bit n of the mask admits layer n. For example 1 << 3 | 1 << 0 is 9, which lets through layers
  // 0 and 3, so Kill and Wall are found but Grid on layer 8 is not.
  const Case cases[] = {
      {kAllLayers, TriggerQuery::Include, {"Kill", "Grid", "Wall"}},
      {kAllLayers, TriggerQuery::Ignore, {"Grid", "Wall"}},
      {1u << 8, TriggerQuery::Include, {"Grid"}},
      {1u << 3 | 1u << 0, TriggerQuery::Include, {"Kill", "Wall"}},
      {1u << 3 | 1u << 0, TriggerQuery::Ignore, {"Wall"}},
      {1u << 5, TriggerQuery::Include, {}},
      {0u, TriggerQuery::Include, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AllHits(ray, kUnlimited, c.mask, c.triggers), c.all) << c.mask;
    // A filtered collider must not hide what stands behind it: when triggers are ignored, the
    // first hit is Grid at distance 19, not a miss because of Kill at 9.
    EXPECT_EQ(FirstHit(ray, kUnlimited, c.mask, c.triggers), c.all.empty() ? "none" : c.all.front()) << c.mask;
  }
}

TEST_F(PhysicsTest, LayerOutsideTheMaskRangeIsHitOnlyByTheAllLayersMask) {
  BoxCollider& box = Box("odd", {10, 0, 0});
  const Ray ray{{0, 0, 0}, {1, 0, 0}};
  // None of these layers has a bit in a 32-bit mask, and shifting a 32-bit value by such an amount
  // is undefined in C++. With a shift that wrapped around, 32 and 40 would pass for layers 0 and
  // 8, which the mask without its top bit admits.
  for (const int layer : {-1, 32, 40}) {
    box.Owner().SetLayer(layer);
    EXPECT_EQ(FirstHit(ray), "odd") << layer;
    EXPECT_EQ(FirstHit(ray, kUnlimited, 0x7FFFFFFFu), "none") << layer;
  }
}

// ---- life in the world ------------------------------------------------------------------

TEST_F(PhysicsTest, ColliderIsHitOnlyWhileLive) {
  GameObject& parent = scene.CreateObject("cell");
  BoxCollider& box = Box("box", {10, 0, 0}, Vec3{2.0f}, kIdentity, &parent.GetTransform());
  const Ray ray{{0, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(FirstHit(ray), "box");
  // A collider takes part only while it is itself enabled and its object and the parents above it
  // are active; both ways out and back are tried in turn.
  box.SetEnabled(false);
  EXPECT_EQ(FirstHit(ray), "none");
  box.SetEnabled(true);
  EXPECT_EQ(FirstHit(ray), "box");
  parent.SetActive(false);
  EXPECT_EQ(FirstHit(ray), "none");
  // Moved while out of the world: it comes back where it is now.
  box.Owner().GetTransform().SetPosition({40, 0, 0});
  parent.SetActive(true);
  ASSERT_TRUE(world.Raycast(ray));
  // The box now spans x 39..41, so a pose remembered from before the parent was hidden would give
  // 9 instead.
  EXPECT_NEAR(world.Raycast(ray)->distance, 39, kEps);

  // A collider built inactive in a template enters the world when shown.
  ObjectTemplate tmpl{.name = "hidden", .active = false, .localPosition = {0, 0, 80}};
  tmpl.With([](GameObject& o) { o.AddComponent<BoxCollider>(); });
  GameObject& hidden = scene.Instantiate(tmpl);
  const Ray ahead{{0, 0, 0}, {0, 0, 1}};
  EXPECT_EQ(FirstHit(ahead), "none");
  hidden.SetActive(true);
  EXPECT_EQ(FirstHit(ahead), "hidden");
}

TEST_F(PhysicsTest, MovedColliderIsHitAtItsNewPlaceRightAway) {
  struct Case {
    const char* what;
    Vec3 from, to;
  };
  const Case cases[] = {
      {"within a cell", {5, 0, 5}, {8, 0, 5}},
      {"back within a cell", {8, 0, 5}, {5, 0, 5}},
      {"to another cell", {5, 0, 5}, {65, 0, 5}},
      {"far off the board", {5, 0, 5}, {5005, 0, -3005}},
  };
  for (const Case& c : cases) {
    // Each row gets its own scene, so a car left by an earlier row cannot answer this row's rays.
    Scene local;
    PhysicsWorld& physics = local.System<PhysicsWorld>();
    GameObject& car = local.CreateObject("car");
    car.GetTransform().SetPosition(c.from);
    car.AddComponent<BoxCollider>();
    // Casts straight down from 10 units above, so the result depends only on where the car stands
    // in x and z.
    auto down = [](const Vec3& at) { return Ray{at + Vec3{0, 10, 0}, {0, -1, 0}}; };
    ASSERT_TRUE(physics.Raycast(down(c.from))) << c.what;
    car.GetTransform().SetPosition(c.to);
    EXPECT_TRUE(physics.Raycast(down(c.to))) << c.what;
    // The old place is asked about as well, since a collider that was listed anew but not removed
    // from its former place would still pass the check before this one.
    EXPECT_FALSE(physics.Raycast(down(c.from))) << c.what;
    // The query settled the pose; the next move must be heard again.
    car.GetTransform().SetPosition(c.from);
    EXPECT_TRUE(physics.Raycast(down(c.from))) << c.what;
    EXPECT_FALSE(physics.Raycast(down(c.to))) << c.what;
  }
}

// A vehicle creeping a little each frame stays listed with room to spare around it;
// whichever way it creeps, a ray just inside its leading face hits it after every
// step and one just outside misses it, also once it has crept over a cell line.
TEST(PhysicsCreeping, CreepingVehicleIsHitJustInsideItsLeadingFaceAfterEveryStep) {
  const Vec3 headings[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& heading : headings) {
    Scene scene;
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    GameObject& vehicle = scene.CreateObject("vehicle");
    vehicle.AddComponent<BoxCollider>().SetSize({2, 2, 2});
    Vec3 position{3, 0, 3};  // 3 units off a cell line, crossed on the way
    vehicle.GetTransform().SetPosition(position);
    // Rays across the heading, from far off the side.
    const Vec3 across{heading.z, 0, heading.x};
    // The offset runs along the heading from the vehicle's centre. The position is captured by
    // reference, so each call aims at the place reached by the latest step.
    auto hitsAcross = [&](float offset) {
      const Vec3 point = position + heading * offset;
      return world.Raycast(Ray{point - across * 30.0f, across}).has_value();
    };
    ASSERT_TRUE(hitsAcross(0.99f));
    // Sixty steps of 0.1 make 6 units, so with a negative heading the centre goes from 3 to about
    // -3.
    for (int step = 0; step < 60; ++step) {
      position += heading * 0.1f;
      vehicle.GetTransform().SetPosition(position);
      EXPECT_TRUE(hitsAcross(0.99f)) << "heading " << heading.x << "," << heading.z << " step " << step;
      EXPECT_FALSE(hitsAcross(1.01f)) << "heading " << heading.x << "," << heading.z << " step " << step;
      // The trailing face is checked too, so room kept ahead of the vehicle may not come at the
      // cost of its rear.
      EXPECT_TRUE(hitsAcross(-0.99f)) << "heading " << heading.x << "," << heading.z << " step " << step;
    }
  }
}

TEST_F(PhysicsTest, MovingScalingOrResizingUpdatesTheShape) {
  GameObject& vehicle = scene.CreateObject("vehicle");
  BoxCollider& body = Box("body", {0, 0, 0}, Vec3{2.0f}, kIdentity, &vehicle.GetTransform());
  const Ray ray{{0, 0, -20}, {0, 0, 1}};
  ASSERT_EQ(FirstHit(ray), "body");
  // The ray stays at x = 0 while the body now covers x 99..101.
  vehicle.GetTransform().SetPosition({100, 0, 0});  // the parent carries the collider
  EXPECT_EQ(FirstHit(ray), "none");
  EXPECT_EQ(FirstHit(Ray{{100, 0, -20}, {0, 0, 1}}), "body");
  vehicle.GetTransform().SetPosition({0, 0, 0});
  // Size and centre are multiplied by this scale. Half of size 2 becomes 5, so the ray from z =
  // -20 travels 15; half of size 4 becomes 10, leaving 10; and the centre at -1 shifts the box by
  // -5, leaving 5.
  vehicle.GetTransform().SetLocalScale({1, 1, 5});  // z -5..5
  EXPECT_NEAR(world.Raycast(ray)->distance, 15, kEps);
  body.SetSize({2, 2, 4});  // z -10..10
  EXPECT_NEAR(world.Raycast(ray)->distance, 10, kEps);
  body.SetCenter({0, 0, -1});  // z -15..5
  EXPECT_NEAR(world.Raycast(ray)->distance, 5, kEps);
}

// The world remembers which colliders a moved vehicle carries. However a collider
// comes under a vehicle after that, or leaves it, the vehicle's next move must carry
// exactly what hangs under it then.
TEST(PhysicsMovingParts, ColliderJoiningOrLeavingAVehicleFollowsItsNextMoveOrNot) {
  struct Parts {
    GameObject& model;
    GameObject& holder;
    GameObject& part;
  };
  using Step = void (*)(Parts&);
  // The steps are plain function pointers, which lambdas convert to only while they capture
  // nothing, so everything a step touches has to come in through Parts.
  struct Case {
    const char* what;
    Step before;  // before the vehicle's moves are first heard of
    Step change;  // after
    bool endsUnderVehicle;
  };
  // Five rows bring a live collider under the vehicle in different ways, by parent, by the
  // holder's parent, by enabling, by showing and by adding; the last row takes one away.
  const Case cases[] = {
      {"re-parented under the model", [](Parts& p) { p.part.AddComponent<BoxCollider>(); },
       [](Parts& p) { p.part.GetTransform().SetParent(&p.model.GetTransform()); }, true},
      {"brought along with its holder", [](Parts& p) { p.part.AddComponent<BoxCollider>(); },
       [](Parts& p) { p.holder.GetTransform().SetParent(&p.model.GetTransform()); }, true},
      {"enabled under the model",
       [](Parts& p) {
         p.part.GetTransform().SetParent(&p.model.GetTransform());
         p.part.AddComponent<BoxCollider>().SetEnabled(false);
       },
       [](Parts& p) { p.part.GetComponent<BoxCollider>()->SetEnabled(true); }, true},
      {"shown under the model",
       [](Parts& p) {
         p.part.GetTransform().SetParent(&p.model.GetTransform());
         p.part.AddComponent<BoxCollider>();
         p.part.SetActive(false);
       },
       [](Parts& p) { p.part.SetActive(true); }, true},
      {"added under the model", [](Parts& p) { p.part.GetTransform().SetParent(&p.model.GetTransform()); },
       [](Parts& p) { p.part.AddComponent<BoxCollider>(); }, true},
      {"taken off the model",
       [](Parts& p) {
         p.part.GetTransform().SetParent(&p.model.GetTransform());
         p.part.AddComponent<BoxCollider>();
       },
       [](Parts& p) { p.part.GetTransform().SetParent(nullptr); }, false},
  };
  const Vec3 start{30, 0, 0}, end{90, 0, 40};
  for (const Case& c : cases) {
    Scene scene;
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    GameObject& vehicle = scene.CreateObject("vehicle");
    GameObject& model = scene.CreateObject("model", &vehicle.GetTransform());
    // Gives the vehicle a collider to carry from the start, also in the rows where the part joins
    // only later.
    model.AddComponent<BoxCollider>().SetCenter({0, 0, -5});  // its own body, off the rays below
    GameObject& holder = scene.CreateObject("holder");
    GameObject& part = scene.CreateObject("part", &holder.GetTransform());
    holder.GetTransform().SetPosition(start);
    vehicle.GetTransform().SetPosition(start);
    Parts parts{model, holder, part};
    c.before(parts);
    auto partBelow = [&](const Vec3& at) {
      // Looks through the hits for the part by address, so neither another collider above it nor
      // an equal name can change the answer.
      for (const RaycastHit& hit : world.RaycastAll(Ray{at + Vec3{0, 10, 0}, {0, -1, 0}}))
        if (&hit.collider->Owner() == &part) return true;
      return false;
    };
    // Moves there and back, each followed by a query, so the world has learnt what the
    // vehicle carries.
    auto look = [&] { world.Raycast(Ray{{0, 10, 0}, {0, -1, 0}}); };
    look();
    vehicle.GetTransform().SetPosition(end);
    look();
    vehicle.GetTransform().SetPosition(start);
    look();

    c.change(parts);
    // Confirms the starting point before the decisive move. For the part taken off the model it
    // also requires that SetParent(nullptr) keeps the world position: with its local zero kept
    // instead, the part would stand at the origin and not at x = 30.
    ASSERT_TRUE(partBelow(start)) << c.what;
    vehicle.GetTransform().SetPosition(end);
    EXPECT_EQ(partBelow(end), c.endsUnderVehicle) << c.what;
    // Together with the check before it, this demands exactly one place: the part either went
    // along or stayed behind, and is not found at both ends.
    EXPECT_EQ(partBelow(start), !c.endsUnderVehicle) << c.what;
  }
}

TEST_F(PhysicsTest, DestroyedColliderIsGoneAfterTheFrame) {
  BoxCollider& box = Box("box", {10, 0, 0});
  GameObject& parent = scene.CreateObject("store");
  Box("trigger", {20, 0, 0}, Vec3{2.0f}, kIdentity, &parent.GetTransform());
  // The id has to be read now, while the collider still exists. The last hit is the farthest box,
  // which is also the one created last and so carries the highest id so far.
  const uint32_t lastId = world.RaycastAll(Ray{{0, 0, 0}, {1, 0, 0}}).back().collider->ColliderId();
  const Ray ray{{0, 0, 0}, {1, 0, 0}};
  // One collider goes as a single component and the other through the destruction of its parent
  // object, so both routes out of the world are covered.
  scene.Destroy(box);
  scene.Destroy(parent);
  // The hits are checked only after a whole step, so this test says nothing about what a ray sees
  // between Destroy and the end of the frame.
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(AllHits(ray), Names{});
  EXPECT_EQ(world.ColliderCount(), 0);
  // A new collider takes a fresh id, never one of the gone colliders'.
  BoxCollider& next = Box("next", {10, 0, 0});
  EXPECT_GT(next.ColliderId(), lastId);
  EXPECT_EQ(AllHits(ray), Names{"next"});
}

// ---- the grid ---------------------------------------------------------------------------

TEST_F(PhysicsTest, LongRayAcrossManyCellsFindsAFarColliderOnce) {
  // Lies 50 units off the first ray and must not appear among its hits.
  Box("near", {0, 0, 50});
  Box("far", {2000, 0, 0});
  Box("wall", {1500, 0, 0}, {100, 2, 2});  // over several cells
  Box("corner", {1000, 0, 1000});
  const Ray fromOutside{{-500, 0, 0}, {1, 0, 0}};
  // The wall covers x 1450..1550 and is met in several cells in a row, yet it must be reported
  // once.
  EXPECT_EQ(AllHits(fromOutside), (Names{"wall", "far"}));
  EXPECT_NEAR(world.Raycast(fromOutside)->distance, 1950, 1e-2);
  EXPECT_EQ(FirstHit(fromOutside, 1949.0f), "none");
  // Runs along the diagonal x = z, so it passes from cell to cell through their corners on the way
  // to (1000, 1000).
  EXPECT_EQ(FirstHit(Ray{{-500, 0, -500}, {1, 0, 1}}), "corner");
  EXPECT_EQ(FirstHit(Ray{{0, 0, 0}, {-1, 0, 0}}), "none");  // walking off the grid ends
}

TEST_F(PhysicsTest, CrowdedCellKeepsEveryCollider) {
  // Forty thin slabs across one cell, more than a cell holds in itself.
  std::vector<BoxCollider*> slabs;
  Names all;
  for (int i = 0; i < 40; ++i) {
    // The slabs are 0.1 thick and 0.45 apart, from x = 1 to 18.55, so they do not overlap and
    // their distances rise strictly with the index.
    slabs.push_back(&Box("slab" + std::to_string(i), {1.0f + i * 0.45f, 0, 10}, {0.1f, 2, 2}));
    all.push_back("slab" + std::to_string(i));
  }
  const Ray ray{{0, 0, 10}, {1, 0, 0}};
  EXPECT_EQ(AllHits(ray), all);
  Names kept;
  // Takes out 14 of the 40, spread over the whole row and including both ends; with slab0 gone,
  // slab1 becomes the nearest.
  for (int i = 0; i < 40; ++i) {
    if (i % 3 == 0)
      slabs[i]->SetEnabled(false);
    else
      kept.push_back(all[i]);
  }
  EXPECT_EQ(AllHits(ray), kept);
  EXPECT_EQ(FirstHit(ray), "slab1");
  // Entries that left and came back must again fall between their neighbours, so the result has to
  // follow distance and not the order of listing.
  for (int i = 0; i < 40; i += 3) slabs[i]->SetEnabled(true);
  EXPECT_EQ(AllHits(ray), all);
}

TEST_F(PhysicsTest, RayAlongAFaceTouchesTheBox) {
  Box("crate", {10, 1, 10}, {2, 2, 2});  // x 9..11, y 0..2, z 9..11
  const Ray rays[] = {
      {{0, 2, 10}, {1, 0, 0}},  // along the top
      {{0, 0, 10}, {1, 0, 0}},  // along the bottom
      {{10, 1, 0}, {0, 0, 1}},  // through the middle, for comparison
      {{11, 1, 0}, {0, 0, 1}},  // along a side
  };
  // Touching a face counts as a hit. These rays lie exactly in a face plane with a zero direction
  // component across it, where a slab test that simply divides by the direction would compute 0 /
  // 0 and get NaN.
  for (const Ray& ray : rays) EXPECT_EQ(FirstHit(ray), "crate") << ray.origin.x << "," << ray.origin.y;
}

TEST_F(PhysicsTest, TinyColliderOnACellCornerIsHitFromEverySide) {
  // Reaches only 0.005 to each side of the corner, so a small rounding error in choosing the cell
  // would be enough to lose it.
  Box("speck", {20, 0, 20}, Vec3{0.01f});
  const Vec3 directions[] = {{1, 0, 0},
                             {-1, 0, 0},
                             {0, 0, 1},
                             {0, 0, -1},
                             {0, -1, 0},
                             {0, 1, 0},
                             glm::normalize(Vec3{1, 0, 1}),
                             glm::normalize(Vec3{-1, 0, 1})};
  for (const Vec3& d : directions) {
    const auto hit = world.Raycast(Ray{Vec3{20, 0, 20} - d * 30.0f, d});
    ASSERT_TRUE(hit) << d.x << "," << d.y << "," << d.z;
    // The allowance covers the speck's own size: a face is met 0.005 before the centre, and on the
    // diagonal rays an edge about 0.007 before it.
    EXPECT_NEAR(hit->distance, 30, 0.01);
  }
}

TEST_F(PhysicsTest, NearestHitMayLieInALaterCellThanTheFirstHit) {
  // The ball reaches back into the first cell but is met only past it, behind the
  // post that stands wholly in the second cell.
  Sphere("ball", {25, 0, 4}, 5.5f);
  // Met at x = 20.5. The ball reaches back to x = 19.5, but the ray passes 4 units from its centre
  // and enters it only at 25 - sqrt(5.5 * 5.5 - 4 * 4), about 21.2. A search that stopped at the
  // first cell listing something hit would return the ball.
  Box("post", {20.75f, 0, 0}, {0.5f, 2, 2});
  const Ray ray{{1, 0, 0}, {1, 0, 0}};
  EXPECT_EQ(FirstHit(ray), "post");
  EXPECT_EQ(AllHits(ray), (Names{"post", "ball"}));
}

TEST_F(PhysicsTest, CellSizeRefusesNonsenseAndKeepsTheOld) {
  // NaN needs care in such a check because every ordering comparison with it is false: a test for
  // size <= 0 alone would let it through.
  for (const float size : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), kUnlimited}) {
    EXPECT_FALSE(world.SetCellSize(size)) << size;
    EXPECT_EQ(world.CellSize(), PhysicsWorld::kDefaultCellSize);
  }
}

TEST_F(PhysicsTest, BadRaysAndBadPosesHitNothingWithoutHarm) {
  Box("box", {10, 0, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Has no usable place, so it must be missing from every list below without disturbing the
  // others.
  Box("lost", {nan, 0, 0});
  Box("huge", {0, 0, 0}, Vec3{1e6f});  // too big for the cells: tested by every ray
  Box("sky", {0, 5000, 0});            // too high for the cells: the same
  // The rows starting at the origin lie inside the huge box, so a usable ray from there would
  // report it at distance 0; an empty result shows that the ray itself was turned down.
  const Ray rays[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{nan, 0, 0}, {1, 0, 0}},
      {{0, 0, 0}, {nan, 0, 0}},
      {{kUnlimited, 0, 0}, {1, 0, 0}},
  };
  for (const Ray& ray : rays) {
    EXPECT_FALSE(world.Raycast(ray));
    EXPECT_TRUE(world.RaycastAll(ray).empty());
  }
  // Starts outside the huge box, whose faces are at -500000 and 500000, so that box is entered
  // long before the small one at x = 9.
  const Ray good{{-2e6f, 0, 0}, {1, 0, 0}};
  EXPECT_FALSE(world.Raycast(good, -1.0f));
  EXPECT_FALSE(world.Raycast(good, nan));
  EXPECT_EQ(AllHits(good), (Names{"huge", "box"}));
  // This start is inside the huge box, which therefore comes first at distance 0. The sky box
  // follows at 6000 - 5001 = 999, and the box at x 9..11 is not below the ray.
  EXPECT_EQ(AllHits(Ray{{0, 6000, 0}, {0, -1, 0}}), (Names{"huge", "sky"}));
  EXPECT_EQ(AllHits(Ray{{-10, 5000, 0}, {1, 0, 0}}), (Names{"huge", "sky"}));
  EXPECT_NEAR(world.RaycastAll(Ray{{0, 6000, 0}, {0, -1, 0}})[1].distance, 999, 1e-2);
}

// Every query must agree with testing every collider one by one: same colliders,
// same order, same distances, over many cell sizes, shapes and rays.
TEST(PhysicsGrid, AgreesWithTestingEveryCollider) {
  for (const float cellSize : {20.0f, 7.5f, 55.0f}) {
    Scene scene;
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    ASSERT_TRUE(world.SetCellSize(cellSize));
    // The fixed seed gives the same scene and rays on every run, so a ray index in a failure
    // message can be reproduced.
    Random random(7);
    // Spreads points widely in x and z but only 5 up and down, which keeps the field flat enough
    // for mostly level rays to meet many colliders.
    auto point = [&](float spread) {
      return Vec3{random.Range(-spread, spread), random.Range(-5.0f, 5.0f), random.Range(-spread, spread)};
    };
    for (int i = 0; i < 600; ++i) {
      GameObject& object = scene.CreateObject("c" + std::to_string(i));
      object.GetTransform().SetPose(point(90), EulerDegrees(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0));
      object.SetLayer(random.Range(0, 4));
      Collider* collider;
      if (i % 3 == 0) {
        collider = &object.AddComponent<SphereCollider>();
        static_cast<SphereCollider*>(collider)->SetRadius(random.Range(0.5f, 6.0f));
      } else {
        auto& box = object.AddComponent<BoxCollider>();
        // Some boxes span many cells.
        const float length = i % 10 == 0 ? random.Range(20.0f, 120.0f) : random.Range(0.5f, 8.0f);
        box.SetSize({random.Range(0.5f, 6.0f), random.Range(0.5f, 6.0f), length});
        if (i % 11 == 0) box.SetSize(Vec3{0.02f});  // smaller than the grid's rounding
        collider = &box;
      }
      collider->isTrigger = i % 7 == 0;
    }
    // Moves after the first listing, so re-listing is covered too.
    std::vector<Collider*> colliders = scene.FindAll<Collider>();
    // The result is unused; the query is there so that the colliders are listed before a quarter
    // of them move, some of them beyond the area they were created in.
    world.Raycast(Ray{{0, 0, 0}, {1, 0, 0}});
    for (size_t i = 0; i < colliders.size(); i += 4) colliders[i]->Owner().GetTransform().SetPosition(point(150));

    for (int r = 0; r < 400; ++r) {
      Vec3 direction{random.Range(-1.0f, 1.0f), random.Range(-0.3f, 0.3f), random.Range(-1.0f, 1.0f)};
      // Three rays in ten run exactly along an axis, a case that random directions would
      // practically never produce.
      if (r % 10 == 0) direction = Vec3{0, -1, 0};
      if (r % 10 == 1) direction = Vec3{1, 0, 0};
      if (r % 10 == 2) direction = Vec3{0, 0, -1};
      // A vector this short cannot be normalised reliably, and a zero one would turn into NaN.
      if (glm::length(direction) < 1e-3f) direction = Vec3{1, 0, 0};
      // Odd rays may start up to 250 out while the colliders' centres stay within 150, so many
      // enter the field from outside. The straight-down rays are lifted by 20 to start at a height
      // of 15..25 and fall onto it.
      const Ray ray{point(r % 2 ? 250 : 100) + Vec3{0, r % 10 == 0 ? 20.0f : 0.0f, 0}, glm::normalize(direction)};
      const float maxDistance = r % 3 == 0 ? kUnlimited : random.Range(1.0f, 80.0f);
      // The binary mask admits layers 0 and 2 only.
      const uint32_t mask = r % 5 == 0 ? 0b0101u : kAllLayers;
      const TriggerQuery triggers = r % 4 == 0 ? TriggerQuery::Ignore : TriggerQuery::Include;

      struct Expected {
        float distance;
        uint32_t id;
        const Collider* collider;
      };
      std::vector<Expected> expected;
      // The reference answer: the same filters and the exact shape test on every collider, with no
      // grid involved. The shift needs no range check because the layers given out above start at
      // 0 and stay small.
      for (const Collider* c : colliders) {
        if (triggers == TriggerQuery::Ignore && c->isTrigger) continue;
        if (mask != kAllLayers && !((mask >> c->Owner().Layer()) & 1u)) continue;
        if (const auto hit = IntersectRay(c->ComputeWorldShape(), ray, maxDistance))
          expected.push_back({hit->distance, c->ColliderId(), c});
      }
      // Mirrors the order the world promises, distance first and id at a tie; without the id,
      // equal distances could come out in either order.
      std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
      });

      const auto all = world.RaycastAll(ray, maxDistance, mask, triggers);
      ASSERT_EQ(all.size(), expected.size()) << "cell " << cellSize << " ray " << r;
      for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].collider, expected[i].collider) << "ray " << r << " hit " << i;
        // Exact equality is intended. The world has to get the very same float as the direct test,
        // because a difference in the last bit could swap two hits that nearly tie.
        EXPECT_EQ(all[i].distance, expected[i].distance) << "ray " << r << " hit " << i;
      }
      const auto nearest = world.Raycast(ray, maxDistance, mask, triggers);
      // Fatal, so that front() below is not called on an empty list when the query reports a hit
      // nobody expected.
      ASSERT_EQ(nearest.has_value(), !expected.empty()) << "ray " << r;
      if (nearest) {
        EXPECT_EQ(nearest->collider, expected.front().collider) << "ray " << r;
      }
    }
  }
}

// ---- tags ---------------------------------------------------------------------------------

TEST_F(PhysicsTest, HitsCarryTheirObjectsTagThroughEveryChangeOfIt) {
  // Reads the tag stored in the hit itself, not the one held by the collider's owner, so a tag
  // that went stale in the world's records would show.
  auto tagsAlong = [&](const Ray& ray) {
    std::vector<std::string> tags;
    for (const RaycastHit& hit : world.RaycastAll(ray)) tags.push_back(TagName(hit.tag));
    return tags;
  };
  const Ray alongX{{-5, 0, 0}, {1, 0, 0}};
  BoxCollider& plain = Box("plain", {0, 0, 0});
  BoxCollider& retagged = Box("retagged", {4, 0, 0});
  retagged.Owner().SetTag("Before");
  ObjectTemplate cloned{.name = "cloned", .tag = "FromTemplate"};
  cloned.With([](GameObject& o) { o.AddComponent<BoxCollider>().SetSize(Vec3{2.0f}); });
  scene.Instantiate(cloned, {8, 0, 0}, kIdentity);
  EXPECT_EQ(tagsAlong(alongX), (Names{"Untagged", "Before", "FromTemplate"}));

  // A tag changed while the collider is in the world, and one changed while it is out.
  retagged.Owner().SetTag("After");
  // The tag changes between leaving and returning, so the collider has to bring its present tag
  // along when it enters the world again.
  plain.Owner().SetActive(false);
  plain.Owner().SetTag("WhileAway");
  plain.Owner().SetActive(true);
  EXPECT_EQ(tagsAlong(alongX), (Names{"WhileAway", "After", "FromTemplate"}));
  const auto nearest = world.Raycast(alongX);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(TagName(nearest->tag), "WhileAway");

  // More tags than a world record has room for by number: the hit still names it.
  for (int i = 0; i < 0x10000; ++i) InternTag("many " + std::to_string(i));
  const std::string far = "many " + std::to_string(0xFFFF);
  retagged.Owner().SetTag(far);
  // Guards the premise of the last check: the chosen tag must really have a number at the 16-bit
  // limit or above, otherwise the large case would not be exercised.
  EXPECT_GE(InternTag(far), 0xFFFFu);
  EXPECT_EQ(tagsAlong(alongX), (Names{"WhileAway", far, "FromTemplate"}));
}

// ---- screen rays ------------------------------------------------------------------------

TEST_F(PhysicsTest, ScreenCentreOfACameraLookingDownHitsTheBoxBelow) {
  GameObject& eye = scene.CreateObject("camera");
  // The view direction is straight down, so the up vector cannot be +y, which is parallel to it;
  // +z is used instead.
  eye.GetTransform().SetPose({30, 100, 30}, LookRotation({0, -1, 0}, {0, 0, 1}));
  auto& camera = eye.AddComponent<Camera>();
  camera.SetViewport(800, 600);
  Box("cell", {30, 0, 30}, {20, 2, 20}).Owner().SetLayer(6);
  Box("roof", {30, 10, 30}, {4, 2, 4}).Owner().SetLayer(2);
  const Vec2 centre{400, 300};
  // The mask admits only layer 6, so the ray passes through the roof, whose top is at y = 11, and
  // reaches the cell beneath.
  const auto board = world.RaycastFromScreen(camera, centre, kUnlimited, 1u << 6);
  ASSERT_TRUE(board);
  EXPECT_EQ(board->collider->Owner().Name(), "cell");
  // The cell's top is at y = 1 and the camera at y = 100, so the distance counts from the camera's
  // own position.
  EXPECT_NEAR(board->distance, 99, 1e-3);
  ExpectNear(board->normal, {0, 1, 0}, "top face");
  const auto any = world.RaycastFromScreen(camera, centre);
  ASSERT_TRUE(any);
  EXPECT_EQ(any->collider->Owner().Name(), "roof");
  EXPECT_FALSE(world.RaycastFromScreen(camera, {5, 5}, kUnlimited, 1u << 2));  // the corner ray misses the roof
}

}  // namespace
}  // namespace engine
