#pragma once
// A scene object: name, tag, layer, active flag, transform and the components
// attached to it. Objects are made and destroyed only through their Scene.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/tags.h"
#include "engine/transform.h"

namespace engine {

class Component;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return TagName(tag_); }
  TagId TagNumber() const { return tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return TagName(tag_) == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Own flag, and whether it and every ancestor are active.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // A persistent root survives Scene::UnloadAll (a scene load).
  bool Persistent() const { return persistent_; }
  void SetPersistent(bool persistent) { persistent_ = persistent; }

  // True from the Destroy call on it or an ancestor until it is gone at the end of
  // the frame.
  bool DestroyPending() const;

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  GameObject* ParentObject() const { return transform_.Parent() ? &transform_.Parent()->Owner() : nullptr; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  // The first component of type T on this object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object first, then each ancestor up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Scene;
  Component& AttachComponent(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  // The tag, layer and flags sit in the first cache line with the id.
  TagId tag_ = kUntagged;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the scene once attached
  bool persistent_ = false;
  bool destroyPending_ = false;
  std::string name_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
