// The grid index against testing every live collider, on a scene that keeps changing
// between queries the way a played board does: vehicles drive (move and turn), pooled
// ones are switched off and on again, parents carry their children, pieces are
// resized, some objects are destroyed and new ones take their places. After every round of changes each query
// must give exactly what a test of every live collider gives, in the same order, both
// as a new list and into a list the caller keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace engine {
namespace {

struct Expected {
  float distance;
  uint32_t id;
  const Collider* collider;
};

// Every collider still in the world: live ones, including those destroyed this frame,
// which stay hit until the frame ends.
std::vector<Expected> TestEveryCollider(const std::vector<Ref<Collider>>& colliders, const Ray& ray,
                                        float maxDistance) {
  std::vector<Expected> expected;
  for (const Ref<Collider>& ref : colliders)
    if (const Collider* c = ref.Get(); c && c->IsLive())
      if (const auto hit = IntersectRay(c->ComputeWorldShape(), ray, maxDistance))
        expected.push_back({hit->distance, c->ColliderId(), c});
  std::sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
  });
  return expected;
}

class ChangingScene {
 public:
  explicit ChangingScene(uint64_t seed) : random_(seed) {
    for (int p = 0; p < 20; ++p) {
      GameObject& parent = scene.CreateObject("parent" + std::to_string(p));
      parent.GetTransform().SetPosition(Point(50.0f));
      parents_.push_back(&parent);
      for (int c = 0; c < 10; ++c) {
        GameObject& child = scene.CreateObject("child", &parent.GetTransform());
        child.GetTransform().SetLocalPosition({random_.Range(-8.0f, 8.0f), 0.0f, random_.Range(-8.0f, 8.0f)});
        auto& box = child.AddComponent<BoxCollider>();
        box.SetSize({random_.Range(0.5f, 4.0f), 2.0f, random_.Range(0.5f, 4.0f)});
        colliders.emplace_back(&box);
      }
    }
    for (int v = 0; v < 150; ++v) AddVehicle();
  }

  // One round of the kinds of change a board goes through between two queries.
  void Change() {
    for (GameObject* vehicle : vehicles_) {
      if (vehicle->DestroyPending()) continue;
      switch (random_.Range(0, 10)) {
        case 0: vehicle->SetActive(!vehicle->ActiveSelf()); break;  // back to the pool, or out of it
        case 1: {
          Collider* collider = vehicle->GetComponent<Collider>();
          collider->SetEnabled(!collider->Enabled());
          break;
        }
        case 2:  // a long jump: a pooled vehicle sent off from another building
          vehicle->GetTransform().SetPosition(Point(70.0f));
          break;
        case 3:
          if (auto* box = vehicle->GetComponent<BoxCollider>()) box->SetSize({2.0f, 1.5f, random_.Range(1.0f, 30.0f)});
          break;
        default:  // driving a little way, turning as it goes
          vehicle->GetTransform().SetPose(
              vehicle->GetTransform().Position() + Vec3{random_.Range(-3.0f, 3.0f), 0.0f, random_.Range(-3.0f, 3.0f)},
              EulerDegrees(0.0f, random_.Range(0.0f, 360.0f), 0.0f));
      }
    }
    for (GameObject* parent : parents_) {
      const int roll = random_.Range(0, 8);
      if (roll == 0) parent->SetActive(!parent->ActiveSelf());
      if (roll == 1) parent->GetTransform().SetPosition(Point(60.0f));
      if (roll == 2) parent->GetTransform().SetLocalScale(Vec3{random_.Range(0.5f, 2.0f)});
    }
    if (!vehicles_.empty() && random_.Range(0, 3) == 0) {
      const size_t victim = static_cast<size_t>(random_.Range(0, static_cast<int>(vehicles_.size())));
      scene.Destroy(*vehicles_[victim]);
      vehicles_.erase(vehicles_.begin() + static_cast<long>(victim));
    }
    // New clones take the slots of destroyed objects once the frame has ended.
    if (random_.Range(0, 3) == 0) AddVehicle();
  }

  Ray RandomRay() {
    const float yaw = random_.Range(0.0f, 2.0f * kPi);
    return Ray{Point(60.0f) + Vec3{0.0f, random_.Range(-1.0f, 1.5f), 0.0f},
               glm::normalize(Vec3{std::sin(yaw), random_.Range(-0.05f, 0.05f), std::cos(yaw)})};
  }
  float RandomLength() { return random_.Range(0, 4) == 0 ? kUnlimited : random_.Range(2.0f, 60.0f); }

  Scene scene;
  std::vector<Ref<Collider>> colliders;  // every one ever made; destroyed ones read as empty

 private:
  void AddVehicle() {
    GameObject& object = scene.CreateObject("vehicle");
    object.GetTransform().SetPosition(Point(50.0f));
    if (random_.Range(0, 4) == 0) {
      auto& sphere = object.AddComponent<SphereCollider>();
      sphere.SetRadius(random_.Range(0.5f, 3.0f));
      colliders.emplace_back(&sphere);
    } else {
      auto& box = object.AddComponent<BoxCollider>();
      box.SetSize({2.0f, 1.5f, 4.0f});
      colliders.emplace_back(&box);
    }
    vehicles_.push_back(&object);
  }

  Vec3 Point(float spread) { return {random_.Range(-spread, spread), 0.0f, random_.Range(-spread, spread)}; }

  Random random_;
  std::vector<GameObject*> parents_;
  std::vector<GameObject*> vehicles_;
};

TEST(PhysicsIndexDifferential, AgreesWithEveryLiveColliderWhileTheSceneChanges) {
  for (const uint64_t seed : {3u, 11u, 2024u}) {
    ChangingScene board(seed);
    PhysicsWorld& world = board.scene.System<PhysicsWorld>();
    size_t hitsSeen = 0;  // the rays must really meet colliders for the comparison to mean much
    std::vector<RaycastHit> reused;  // a caller's own list, cast into ray after ray
    for (int round = 0; round < 40; ++round) {
      board.Change();
      // Half the rounds query before the frame ends, while destroyed objects are still
      // pending; the other half after they are gone.
      if (round % 2) board.scene.Step(1.0f / 60.0f);
      for (int r = 0; r < 25; ++r) {
        const Ray ray = board.RandomRay();
        const float maxDistance = board.RandomLength();
        const std::vector<Expected> expected = TestEveryCollider(board.colliders, ray, maxDistance);
        const std::vector<RaycastHit> all = world.RaycastAll(ray, maxDistance);
        hitsSeen += all.size();
        ASSERT_EQ(all.size(), expected.size()) << "seed " << seed << " round " << round << " ray " << r;
        for (size_t i = 0; i < all.size(); ++i) {
          EXPECT_EQ(all[i].collider, expected[i].collider) << "seed " << seed << " round " << round << " hit " << i;
          EXPECT_EQ(all[i].colliderId, expected[i].collider->ColliderId()) << "seed " << seed << " hit " << i;
          EXPECT_EQ(all[i].distance, expected[i].distance) << "seed " << seed << " round " << round << " hit " << i;
        }
        world.RaycastAll(ray, reused, maxDistance);
        ASSERT_EQ(reused.size(), all.size()) << "seed " << seed << " round " << round << " ray " << r;
        for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(reused[i].collider, all[i].collider);
        const auto nearest = world.Raycast(ray, maxDistance);
        ASSERT_EQ(nearest.has_value(), !expected.empty());
        if (nearest) {
          EXPECT_EQ(nearest->collider, expected.front().collider) << "round " << round;
          EXPECT_EQ(nearest->colliderId, expected.front().collider->ColliderId()) << "round " << round;
        }
      }
    }
    // A ray that can hit nothing still empties the list.
    world.RaycastAll(Ray{{0, 0, 0}, {0, 0, 0}}, reused);
    EXPECT_TRUE(reused.empty());
    EXPECT_GT(hitsSeen, 500u) << "seed " << seed << ": " << hitsSeen << " hits";
  }
}

}  // namespace
}  // namespace engine
