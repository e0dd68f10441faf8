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

  scene.Destroy(object);
  EXPECT_TRUE(objectRef);  // still there until the frame ends
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  scene.Step(kFrame);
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
