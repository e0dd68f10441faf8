#include "engine/scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Records every lifecycle call into a shared journal.
class Probe : public Component {
 public:
  Probe(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { journal_.push_back(label_ + ":awake"); }
  void OnEnable() override { journal_.push_back(label_ + ":enable"); }
  void Start() override { journal_.push_back(label_ + ":start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { journal_.push_back(label_ + ":disable"); }
  void OnDestroy() override { journal_.push_back(label_ + ":destroy"); }

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(SceneLifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  std::vector<std::string> journal;  // outlives the scene, which journals its teardown
  Scene scene;
  auto& probe = scene.CreateObject("a").AddComponent<Probe>(journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a:awake", "a:enable"}));
  scene.Step(kFrame);
  EXPECT_EQ(journal.back(), "a:start");
  EXPECT_EQ(probe.updates, 1);
}

TEST(SceneLifecycle, HiddenObjectStartsOnlyWhenFirstShown) {
  std::vector<std::string> journal;  // outlives the scene, which journals its teardown
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  auto& probe = scene.CreateObject("child", &parent.GetTransform()).AddComponent<Probe>(journal, "c");
  for (int i = 0; i < 5; ++i) scene.Step(kFrame);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(probe.updates, 0);

  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable"}));
  scene.Step(kFrame);
  EXPECT_EQ(journal.back(), "c:start");
  EXPECT_EQ(probe.updates, 1);

  parent.SetActive(false);
  parent.SetActive(true);
  scene.Step(kFrame);
  // Awake and Start happen once; enable/disable follow every change.
  EXPECT_EQ(journal, (std::vector<std::string>{"c:awake", "c:enable", "c:start", "c:disable", "c:enable"}));
}

TEST(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmpty) {
  std::vector<std::string> journal;  // outlives the scene, which journals its teardown
  Scene scene;
  GameObject& object = scene.CreateObject("doomed");
  auto& probe = object.AddComponent<Probe>(journal, "d");
  GameObject& child = scene.CreateObject("child", &object.GetTransform());
  Ref<GameObject> objectRef(&object);
  Ref<Probe> probeRef(&probe);
  Ref<GameObject> childRef(&child);
  scene.Step(kFrame);

  const uint64_t releasedBefore = scene.ReleasedCount();
  scene.Destroy(object);
  EXPECT_TRUE(objectRef);  // still there until the frame ends
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  EXPECT_EQ(scene.ReleasedCount(), releasedBefore) << "handles still resolve as before";
  scene.Step(kFrame);
  // The two objects and the probe: the count says handles may resolve differently now.
  EXPECT_EQ(scene.ReleasedCount(), releasedBefore + 3);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(journal.back(), "d:destroy");

  // A new object may reuse the slot; the old handle must not see it.
  GameObject& reuse = scene.CreateObject("reuse");
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(Ref<GameObject>(&reuse).Get(), &reuse);
}

TEST(SceneLifecycle, FixedStepsFollowScaledTime) {
  std::vector<std::string> journal;  // outlives the scene, which journals its teardown
  Scene scene;
  auto& probe = scene.CreateObject("a").AddComponent<Probe>(journal, "a");
  scene.Step(kFrame);  // start
  probe.fixedUpdates = 0;
  for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  EXPECT_EQ(probe.fixedUpdates, 50);  // one second of 0.02 s steps
  scene.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) scene.Step(kFrame);
  EXPECT_EQ(probe.fixedUpdates, 50);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Looks for its sibling component and a child's during Awake: a template's whole
// tree must exist before the first Awake.
class Seeker : public Component {
 public:
  bool sawSibling = false;
  bool sawChildProbe = false;

 protected:
  void Awake() override;
};

class Marker : public Component {};

void Seeker::Awake() {
  sawSibling = GetComponent<Marker>() != nullptr;
  sawChildProbe = Owner().GetComponentInChildren<Probe>(true) != nullptr;
}

TEST(RememberingRef, ReadsAsAHandleDoesThroughDestructionAndReuseOfTheSlot) {
  Scene scene;
  GameObject& kept = scene.CreateObject("kept");
  GameObject& doomed = scene.CreateObject("doomed");
  RememberingRef<GameObject> toKept(&kept);
  RememberingRef<GameObject> toDoomed(&doomed);
  EXPECT_EQ(toKept.Get(), &kept);
  EXPECT_EQ(toDoomed.Get(), &doomed);
  scene.Destroy(doomed);
  EXPECT_EQ(toDoomed.Get(), &doomed) << "still there until the frame ends";
  scene.Step(kFrame);
  EXPECT_EQ(toDoomed.Get(), nullptr) << "what it remembered is gone";
  // A new object may take the freed slot and the freed memory: still not the one named.
  GameObject& newcomer = scene.CreateObject("newcomer");
  EXPECT_NE(toDoomed.Get(), &newcomer);
  EXPECT_FALSE(toDoomed);
  EXPECT_EQ(toKept.Get(), &kept) << "an object that stays is read as before";
  EXPECT_EQ(toKept.Handle(), Ref<GameObject>(&kept));
  EXPECT_EQ(RememberingRef<GameObject>().Get(), nullptr);
}

TEST(Tags, OneNumberPerTextAndUntaggedForNumbersNeverGiven) {
  EXPECT_EQ(InternTag("Untagged"), kUntagged);
  const TagId grid = InternTag("Grid");
  EXPECT_EQ(InternTag(std::string("Gr") + "id"), grid);
  EXPECT_NE(InternTag("GridCorner"), grid);
  EXPECT_EQ(TagName(grid), "Grid");
  EXPECT_EQ(TagName(0xFFFFFFFFu), "Untagged");

  Scene scene;
  GameObject& object = scene.CreateObject("cell");
  EXPECT_TRUE(object.CompareTag("Untagged"));
  object.SetTag("Grid");
  EXPECT_EQ(object.TagNumber(), grid);
  EXPECT_TRUE(object.CompareTag("Grid"));
  EXPECT_FALSE(object.CompareTag("GridCorner"));
}

TEST(SceneInstantiate, BuildsTheWholeTreeBeforeAnyAwakeAndPlacesIt) {
  std::vector<std::string> journal;
  Scene scene;
  ObjectTemplate leaf{.name = "Leaf", .tag = "Grid", .layer = 3, .localPosition = {0, 0, 5}};
  leaf.With([&](GameObject& o) { o.AddComponent<Probe>(journal, "leaf"); });
  ObjectTemplate root{.name = "Root"};
  root.With([](GameObject& o) { o.AddComponent<Seeker>(); })
      .With([](GameObject& o) { o.AddComponent<Marker>(); })
      .Child(leaf);

  GameObject& board = scene.CreateObject("Board");
  board.GetTransform().SetPosition({100, 0, 0});
  GameObject& clone = scene.Instantiate(root, {100, 0, 40}, EulerDegrees(0, 90, 0), &board.GetTransform());

  auto* seeker = clone.GetComponent<Seeker>();
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->sawSibling);
  EXPECT_TRUE(seeker->sawChildProbe);
  EXPECT_EQ(clone.ParentObject(), &board);
  Transform* leafT = clone.GetTransform().Find("Leaf");
  ASSERT_NE(leafT, nullptr);
  EXPECT_EQ(leafT->Owner().Tag(), "Grid");
  EXPECT_EQ(leafT->Owner().Layer(), 3);
  // Local +z of a clone turned by 90 degrees points along world +x.
  const Vec3 p = leafT->Position();
  EXPECT_NEAR(p.x, 105, 1e-4);
  EXPECT_NEAR(p.z, 40, 1e-4);
}

TEST(SceneInstantiate, InactiveTemplateChildAwakesOnlyWhenShown) {
  std::vector<std::string> journal;
  Scene scene;
  ObjectTemplate hidden{.name = "Hidden", .active = false};
  hidden.With([&](GameObject& o) { o.AddComponent<Probe>(journal, "hidden"); });
  ObjectTemplate root{.name = "Root"};
  root.Child(hidden);
  GameObject& clone = scene.Instantiate(root);
  EXPECT_TRUE(journal.empty());
  // Lookups can reach inactive children on request.
  EXPECT_EQ(clone.GetComponentInChildren<Probe>(), nullptr);
  auto* probe = clone.GetComponentInChildren<Probe>(true);
  ASSERT_NE(probe, nullptr);
  probe->Owner().SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"hidden:awake", "hidden:enable"}));
}

TEST(SceneLookups, FindAllWalksCreationOrderAndSkipsInactiveUnlessAsked) {
  std::vector<std::string> journal;
  Scene scene;
  auto& a = scene.CreateObject("a").AddComponent<Probe>(journal, "a");
  auto& b = scene.CreateObject("b").AddComponent<Probe>(journal, "b");
  auto& c = scene.CreateObject("c").AddComponent<Probe>(journal, "c");
  b.Owner().SetActive(false);
  EXPECT_EQ(scene.FindAll<Probe>(), (std::vector<Probe*>{&a, &c}));
  EXPECT_EQ(scene.FindAll<Probe>(true), (std::vector<Probe*>{&a, &b, &c}));
  EXPECT_EQ(scene.FindFirst<Probe>(), &a);
  EXPECT_EQ(scene.Find("b"), nullptr);
  EXPECT_EQ(scene.Find("c"), &c.Owner());
  // GetComponentInParent walks up from the object itself.
  GameObject& child = scene.CreateObject("child", &c.Owner().GetTransform());
  EXPECT_EQ(child.GetComponentInParent<Probe>(), &c);
}

TEST(SceneLifecycle, UnloadKeepsPersistentRootsAndTheirChildren) {
  std::vector<std::string> journal;
  Scene scene;
  GameObject& pool = scene.CreateObject("Pool");
  pool.SetPersistent(true);
  GameObject& pooled = scene.CreateObject("Car", &pool.GetTransform());
  GameObject& level = scene.CreateObject("Level");
  Ref<GameObject> pooledRef(&pooled), levelRef(&level);
  scene.UnloadAll();
  scene.Step(kFrame);
  EXPECT_TRUE(pooledRef);
  EXPECT_FALSE(levelRef);
}

TEST(SceneLifecycle, DestroyingAComponentDuringUpdateLeavesTheOthersRunning) {
  std::vector<std::string> journal;
  Scene scene;
  auto& a = scene.CreateObject("a").AddComponent<Probe>(journal, "a");
  auto& b = scene.CreateObject("b").AddComponent<Probe>(journal, "b");
  scene.Step(kFrame);
  scene.Destroy(a);
  EXPECT_EQ(a.Owner().GetComponent<Probe>(), nullptr);  // hidden from lookups at once
  scene.Step(kFrame);
  EXPECT_EQ(b.updates, 2);
  EXPECT_EQ(journal.back(), "a:destroy");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Writes its label into a shared journal on every update; a plain Marker has no
// per-frame work and drops out of the frame after its first visit.
class Ticker : public Component {
 public:
  Ticker(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

 protected:
  void Update() override { journal_.push_back(label_); }

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

TEST(SceneFrame, DroppingComponentsWithoutPerFrameWorkKeepsTheOthersInCreationOrder) {
  std::vector<std::string> journal;
  Scene scene;
  for (const char* label : {"a", "b"}) {
    GameObject& o = scene.CreateObject(label);
    o.AddComponent<Marker>();
    o.AddComponent<Ticker>(journal, label);
  }
  scene.Step(kFrame);
  scene.Step(kFrame);
  scene.CreateObject("late").AddComponent<Ticker>(journal, "late");
  scene.CreateObject("marker").AddComponent<Marker>();
  scene.Step(kFrame);  // the late ones start and update in this frame
  scene.Step(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a", "b", "a", "b", "late", "a", "b", "late"}));
}

}  // namespace
}  // namespace engine
