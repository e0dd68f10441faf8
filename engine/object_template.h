#pragma once
// A described object tree: what Scene::Instantiate builds. Content loaders and game
// code describe buildings, cells and vehicles this way once and clone them often.
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

struct ObjectTemplate {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 localPosition{0.0f};
  Quat localRotation = kIdentity;
  Vec3 localScale{1.0f};
  // Each adds and configures one component on the new object. They run while the
  // tree is being built, before any Awake, so components can be set up freely.
  std::vector<std::function<void(GameObject&)>> components{};
  std::vector<ObjectTemplate> children{};

  ObjectTemplate& With(std::function<void(GameObject&)> addComponent) {
    components.push_back(std::move(addComponent));
    return *this;
  }
  ObjectTemplate& Child(ObjectTemplate child) {
    children.push_back(std::move(child));
    return *this;
  }
};

}  // namespace engine
