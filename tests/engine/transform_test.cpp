// World poses are computed when read, and a move marks only the moved transform. Two
// things must hold whatever moves, reads and re-parentings happen: every read gives
// the pose the chain of local poses makes, and systems hear of a move exactly when
// the moved pose had been read (by itself or through a descendant) since the last
// change on its chain, which is when the physics index re-lists a vehicle.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <random>
#include <vector>

#include "engine/scene.h"

namespace engine {
namespace {

class MoveLog final : public SceneSystem {
 public:
  explicit MoveLog(Scene&) {}
  void OnObjectMoved(GameObject& object) override { moved.push_back(&object); }
  std::vector<GameObject*> moved;
};

Mat4 ChainPose(const Transform& t) {
  const Mat4 local = glm::translate(Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                     glm::scale(Mat4(1.0f), t.LocalScale());
  return t.Parent() ? ChainPose(*t.Parent()) * local : local;
}

void ExpectPose(const Mat4& actual, const Mat4& expected, const char* what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) ASSERT_NEAR(actual[c][r], expected[c][r], 1e-3f) << what << " [" << c << "][" << r << "]";
}

TEST(TransformPose, AChildReadAfterItsGrandparentMovedSeesTheMoveAndANewVersion) {
  Scene scene;
  Transform& root = scene.CreateObject("root").GetTransform();
  Transform& middle = scene.CreateObject("middle", &root).GetTransform();
  Transform& leaf = scene.CreateObject("leaf", &middle).GetTransform();
  middle.SetLocalPose({0, 0, 5}, EulerDegrees({0, 90, 0}));
  leaf.SetLocalPosition({0, 0, 2});
  EXPECT_NEAR(glm::length(leaf.Position() - Vec3(2, 0, 5)), 0.0f, 1e-4f);
  const uint64_t version = leaf.WorldVersion();
  EXPECT_EQ(leaf.WorldVersion(), version) << "nothing moved";
  root.SetPosition({10, 0, 0});
  EXPECT_NE(leaf.WorldVersion(), version);
  EXPECT_NEAR(glm::length(leaf.Position() - Vec3(12, 0, 5)), 0.0f, 1e-4f);
}

// A forest of objects moved, read and re-parented at random, against a model of the
// rule: a pose is settled when it was computed after the last change of any
// transform on its chain; reading computes the chain up to the root.
TEST(TransformPose, AStampHoldsUntilItsTreeMovesLosesASubtreeOrJoinsAnother) {
  Scene scene;
  Transform& root = scene.CreateObject("root").GetTransform();
  Transform& lane = scene.CreateObject("lane", &root).GetTransform();
  Transform& sibling = scene.CreateObject("sibling", &root).GetTransform();
  GameObject& otherObject = scene.CreateObject("other");
  Transform& other = otherObject.GetTransform();
  EXPECT_FALSE(scene.PoseHolds(PoseStamp{})) << "never taken";

  PoseStamp stamp = lane.Stamp();
  other.SetPosition(Vec3{1, 0, 0});
  EXPECT_TRUE(scene.PoseHolds(stamp)) << "another tree moved";
  sibling.SetPosition(Vec3{1, 0, 0});
  EXPECT_FALSE(scene.PoseHolds(stamp)) << "something in its tree moved";

  stamp = lane.Stamp();
  sibling.SetParent(&other);
  EXPECT_FALSE(scene.PoseHolds(stamp)) << "a subtree left its tree";

  const uint64_t versionBefore = lane.WorldVersion();
  stamp = lane.Stamp();
  root.SetParent(&other, false);
  EXPECT_FALSE(scene.PoseHolds(stamp)) << "its root joined another tree";
  EXPECT_NE(lane.WorldVersion(), versionBefore);

  stamp = lane.Stamp();
  EXPECT_TRUE(scene.PoseHolds(stamp));
  scene.Destroy(otherObject);
  scene.Step(1.0f / 60.0f);
  EXPECT_FALSE(scene.PoseHolds(stamp)) << "its root is gone";
}

TEST(TransformPose, RandomMovesReadsAndReparentingsAgreeWithTheChainAndTheNotifyRule) {
  constexpr int kObjects = 8;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    Scene scene;
    MoveLog& log = scene.System<MoveLog>();
    std::vector<Transform*> t;
    for (int i = 0; i < kObjects; ++i) {
      Transform* parent = i > 0 && random() % 3 != 0 ? t[random() % t.size()] : nullptr;
      t.push_back(&scene.CreateObject("o", parent).GetTransform());
    }
    // The model: a clock, when each local pose last changed and when each world pose
    // was last computed.
    int clock = 1;
    std::map<const Transform*, int> changed, computed;
    auto chainChange = [&](const Transform* x) {
      int latest = 0;
      for (; x; x = x->Parent()) latest = std::max(latest, changed[x] ? changed[x] : 1);
      return latest;
    };
    auto settled = [&](const Transform* x) { return computed[x] > chainChange(x); };
    std::map<const Transform*, std::pair<uint64_t, Mat4>> seen;  // version and pose at the last read

    for (int step = 0; step < 400; ++step) {
      Transform& x = *t[random() % t.size()];
      log.moved.clear();
      ++clock;
      switch (random() % 4) {
        case 0:
        case 1: {
          const bool expectNotice = settled(&x);
          if (random() % 2)
            x.SetLocalPosition({unit(random) * 10, unit(random), unit(random) * 10});
          else
            x.SetLocalRotation(EulerDegrees({0, unit(random) * 180, 0}));
          changed[&x] = clock;
          ASSERT_EQ(log.moved.size(), expectNotice ? 1u : 0u) << "seed " << seed << " step " << step;
          break;
        }
        case 2: {
          Transform* parent = random() % 3 == 0 ? nullptr : t[random() % t.size()];
          const bool keep = random() % 2 == 0;
          const Transform* before = x.Parent();
          if (!x.SetParent(parent, keep)) break;
          if (parent == before) {
            ASSERT_TRUE(log.moved.empty()) << "the same parent again is no change";
            break;
          }
          // The pose is read through the old chain first; keeping it reads the new
          // parent's too.
          for (const Transform* a = before; a; a = a->Parent()) computed[a] = clock;
          computed[&x] = clock;
          if (keep)
            for (const Transform* a = parent; a; a = a->Parent()) computed[a] = clock;
          ++clock;
          changed[&x] = clock;
          ASSERT_EQ(log.moved.size(), 1u) << "a new parent is always heard of; seed " << seed << " step " << step;
          break;
        }
        default: {
          const uint64_t version = x.WorldVersion();
          const Mat4 pose = x.LocalToWorld();
          ExpectPose(pose, ChainPose(x), "read");
          if (auto it = seen.find(&x); it != seen.end() && it->second.first == version)
            ExpectPose(pose, it->second.second, "an unchanged version means an unchanged pose");
          seen[&x] = {version, pose};
          for (const Transform* a = &x; a; a = a->Parent()) computed[a] = clock;
          break;
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine
