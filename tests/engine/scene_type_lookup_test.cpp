// Lookups by type recognise a component made as exactly the type asked for without a
// dynamic_cast, so they must still find it by any base class or interface, never take
// one class for another, and skip components being destroyed. Systems hear of every
// change of an object's active state, once per object whose state changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"

namespace engine {
namespace {

// Builds small scenes from a few test components, checks what lookups on one object and across the
// whole scene return, then checks what a system hears as objects are switched on and off. Speaks
// stands outside the Component hierarchy, so getting from a component to it means crossing to a
// sibling base, not just going up the tree. Cat and Dog reach both sides through multiple
// inheritance, and Puppy inherits both from Dog.
class Speaks {
 public:
  virtual ~Speaks() = default;
  virtual std::string Word() const = 0;
};
class Animal : public Component {};
class Dog : public Animal, public Speaks {
 public:
  std::string Word() const override { return "woof"; }
};
// Adds no members, so only its type sets it apart from Dog: asking for Dog must return it, but
// asking for Puppy must not return a plain Dog.
class Puppy final : public Dog {};
class Cat final : public Animal, public Speaks {
 public:
  std::string Word() const override { return "meow"; }
};

TEST(SceneTypeLookup, FindsAComponentByItsOwnClassEveryBaseAndItsInterfaces) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  Cat& cat = object.AddComponent<Cat>();
  Puppy& puppy = object.AddComponent<Puppy>();
  EXPECT_EQ(object.GetComponent<Cat>(), &cat);
  EXPECT_EQ(object.GetComponent<Puppy>(), &puppy);
  EXPECT_EQ(object.GetComponent<Dog>(), &puppy) << "a base found through the derived class";
  EXPECT_EQ(object.GetComponent<Animal>(), &cat) << "the first of two with that base";
  // Both addresses convert to Speaks* here, so the lookup must return pointers to the Speaks part
  // of each object, in the order they were added.
  EXPECT_EQ(object.GetComponents<Speaks>(), (std::vector<Speaks*>{&cat, &puppy}));
  EXPECT_EQ(object.GetComponents<Animal>().size(), 2u);
}

TEST(SceneTypeLookup, NeverTakesOneClassForAnother) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  GameObject& child = scene.CreateObject("child", &parent.GetTransform());
  Dog& dog = parent.AddComponent<Dog>();
  child.AddComponent<Cat>();
  EXPECT_EQ(child.GetComponent<Puppy>(), nullptr);
  EXPECT_EQ(child.GetComponent<Dog>(), nullptr);
  // The search must pass over the child's own Cat, although it shares Animal and Speaks with Dog,
  // and go on to the parent.
  EXPECT_EQ(child.GetComponentInParent<Dog>(), &dog);
  EXPECT_EQ(scene.FindFirst<Puppy>(true), nullptr);
  EXPECT_EQ(scene.FindAll<Cat>().size(), 1u);
}

TEST(SceneTypeLookup, SkipsAComponentBeingDestroyed) {
  Scene scene;
  GameObject& object = scene.CreateObject("o");
  Cat& first = object.AddComponent<Cat>();
  Cat& second = object.AddComponent<Cat>();
  // No FlushDestroys follows, so the lookups below run while the destroy is still pending.
  scene.Destroy(first);
  EXPECT_EQ(object.GetComponent<Cat>(), &second);
  EXPECT_EQ(scene.FindAll<Cat>(), (std::vector<Cat*>{&second}));
}

// Records which objects it heard of, with the state each had then.
class ActivationLog final : public SceneSystem {
 public:
  explicit ActivationLog(Scene&) {}
  std::vector<std::string> heard;
  void OnActivationChanged(GameObject& object) override {
    // The state is read during the call, so the sign shows that it had already changed when the
    // system was told.
    heard.push_back(object.Name() + (object.ActiveInHierarchy() ? "+" : "-"));
  }
};

TEST(SceneActivationChanges, AreSentForEachObjectWhoseStateChangedParentsFirst) {
  Scene scene;
  // Fetched before any object exists, so the four creations are recorded as "+" entries too.
  ActivationLog& log = scene.System<ActivationLog>();
  GameObject& root = scene.CreateObject("root");
  GameObject& shown = scene.CreateObject("shown", &root.GetTransform());
  GameObject& hidden = scene.CreateObject("hidden", &root.GetTransform());
  scene.CreateObject("below", &shown.GetTransform());
  hidden.SetActive(false);
  EXPECT_EQ(log.heard, (std::vector<std::string>{"root+", "shown+", "hidden+", "below+", "hidden-"}));

  struct Case {
    const char* what;
    GameObject* object;
    bool active;
    std::vector<std::string> heard;
  };
  // The rows share one scene and run in order, each starting from the state the last one left;
  // hidden stays off until the final row.
  const std::vector<Case> cases = {
      {"a hidden child does not change with its parent", &root, false, {"root-", "shown-", "below-"}},
      {"shown again", &root, true, {"root+", "shown+", "below+"}},
      {"setting the state it has changes nothing", &shown, true, {}},
      {"a child shown on its own", &hidden, true, {"hidden+"}},
  };
  for (const Case& c : cases) {
    log.heard.clear();
    c.object->SetActive(c.active);
    EXPECT_EQ(log.heard, c.heard) << c.what;
  }
  log.heard.clear();
  scene.Destroy(root);
  scene.FlushDestroys();
  EXPECT_TRUE(log.heard.empty()) << "a destroyed subtree is reported as destroyed instead";
}

}  // namespace
}  // namespace engine
