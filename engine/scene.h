#pragma once
// The scene: owns every object and component, runs the lifecycle and the frame in
// a fixed order, resolves weak handles. One scene lives for the whole program; a
// "scene load" destroys the non-persistent roots and builds new ones.
//
// Frame order (Step): 1 systems' frame start (input snapshot), 2 pending Starts,
// 3 fixed steps due, 4 Updates in creation order, 5 routines due, 6 systems' late
// frame (tweens), 7 deferred destroys.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/huge_pages.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/live_component_list.h"
#include "engine/object.h"
#include "engine/object_template.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

// A service that lives with the scene and hooks into its frame: input, tweens,
// physics. Created on first use by Scene::System<T>(), in that order.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeginFrame() {}  // stage 1
  virtual void LateFrame() {}   // stage 6
  // The world pose of this object and its whole subtree may have changed. Sent once
  // per change from a settled pose, so a system that reads the poses back hears of
  // the next change again. Always sent when the object changes parent, whatever was
  // read since: a system may rely on it to learn that a subtree joined new ancestors.
  virtual void OnObjectMoved(GameObject&) {}
  // Sent for every object of a destroyed subtree before it is freed.
  virtual void OnObjectDestroyed(GameObject&) {}
  // The object's active-in-hierarchy state has just changed (read it from the object).
  // Sent for each object of a subtree whose state changed, parents first, before the
  // components hear of it; not for the objects of a destroyed subtree.
  virtual void OnActivationChanged(GameObject&) {}
  // The object's tag has just changed (read it from the object).
  virtual void OnObjectRetagged(GameObject&) {}
};

// One address per type, shared by every translation unit: the scene tells systems and
// component types apart by it, a pointer comparison where type_info would compare
// names (the scene asks every frame, thousands of times).
template <class T>
struct TypeKey {
  static inline const char key = 0;
};
template <class T>
const void* KeyOf() {
  return &TypeKey<T>::key;
}

// The component as a T, or null. A component made as exactly T is recognised by its
// key, and one of a final class T can be nothing else: lookups by type run for every
// vehicle every frame, and most of them need no dynamic_cast.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_base_of_v<Component, T>)
    if (component->TypeKey() == KeyOf<T>()) return static_cast<T*>(component);
  if constexpr (std::is_final_v<T>)
    return nullptr;
  else
    return dynamic_cast<T*>(component);
}

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new empty object, active, at the parent's origin (or the world origin).
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a template's tree under parent at the template's own local pose.
  GameObject& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
  // Builds it at a world position and rotation.
  GameObject& Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation,
                          Transform* parent = nullptr);

  // Deferred: the object (with its subtree) or component lives to the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // A scene load: every root that is not persistent is destroyed at the end of the frame.
  void UnloadAll();
  // Runs the deferred destroys now; Step does this itself as its last stage.
  void FlushDestroys();

  // One frame of unscaled length `delta` seconds.
  void Step(float delta);
  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  RoutineRunner& Routines() { return *routines_; }

  template <class T>
  T& System();
  template <class T>
  T* FindSystem() const;

  // Lookups. All walk creation order, so their answers are reproducible.
  GameObject* Find(std::string_view name) const;  // active objects only
  // A type with no component in the scene, asked for with includeInactive, is
  // remembered as absent until the next component is added: the game asks every
  // frame for parts a level may not have (its tutorial), and a scene holds tens of
  // thousands of components.
  template <class T>
  T* FindFirst(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;
  std::vector<GameObject*> Roots() const;
  int ObjectCount() const;

  // The object or component a handle names, or null once it is gone. Inline: every
  // weak handle read comes through here.
  Object* Resolve(SlotId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  // How many objects and components have left the scene so far. Handles resolve only
  // to what is still here, so a handle resolves as it did while this stays the same:
  // an answer worked out from handles can be kept until then.
  uint64_t ReleasedCount() const { return released_; }
  // Whether a transform's pose is still what it was when the stamp was taken. Reads
  // only the root, which a whole board's transforms share, so it stays in the cache.
  bool PoseHolds(const PoseStamp& stamp) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  // Sixteen bytes: every weak handle read looks one up, and a big board has hundreds
  // of thousands, so the table is kept as small as it can be.
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static_assert(sizeof(Slot) == 16);

  SlotId Register(Object& object);
  void Unregister(const Object& object);
  GameObject& BuildTree(const ObjectTemplate& tmpl, Transform* parent);
  void RefreshActivation(GameObject& object);
  void ApplyComponentState(Component& component);
  // Sets the live flag and keeps the per-frame lists in step with it.
  void SetLive(Component& component, bool live);
  void SetAsleep(Component& component, bool asleep);
  void ComponentAdded(Component& component);
  void NotifyMoved(GameObject& object);
  void NotifyRetagged(GameObject& object);
  void RunPendingStarts();
  void RunFixedSteps();
  void RunUpdates();
  void DestroyNow(GameObject& root);
  void DestroyNow(Component& component);
  void TearDownComponent(Component& component);

  Time time_;
  std::unique_ptr<RoutineRunner> routines_;
  std::vector<std::pair<const void*, std::unique_ptr<SceneSystem>>> systems_;  // by KeyOf<T>
  std::vector<Slot, huge_pages::Allocator<Slot>> slots_;
  uint64_t released_ = 0;
  std::vector<std::unique_ptr<GameObject>> ownedObjects_;  // by slot; components belong to their object
  std::vector<uint32_t> freeSlots_;
  std::vector<SlotId> objectOrder_;      // every object, creation order
  std::vector<SlotId> componentOrder_;   // every component, creation order
  mutable std::vector<const void*> absentTypes_;  // KeyOf<T>; see FindFirst; cleared when a component is added
  uint64_t nextSequence_ = 0;            // creation numbers of components
  // The live components that may have an Update (a FixedUpdate), creation order. A
  // component whose class turns out to have none (the base version ran) leaves for good.
  LiveComponentList updateList_;
  LiveComponentList fixedList_;
  std::vector<SlotId> pendingStarts_;
  std::vector<SlotId> pendingDestroys_;
  int building_ = 0;  // > 0 while Instantiate builds a tree: no lifecycle calls yet
  bool ordersNeedCompaction_ = false;
};

// ---- templates -------------------------------------------------------------

inline bool Scene::PoseHolds(const PoseStamp& stamp) const {
  // While nothing has left the scene, the root taken with the stamp is still there.
  if (stamp.releases == released_) return stamp.rootTransform->treeMoves_ == stamp.treeMoves;
  const auto* root = static_cast<const GameObject*>(Resolve(stamp.root));
  return root && root->GetTransform().treeMoves_ == stamp.treeMoves;
}

template <class T>
T* Ref<T>::Get() const {
  if (!scene_) return nullptr;
  return static_cast<T*>(scene_->Resolve(id_));
}

template <class T>
T* RememberingRef<T>::Get() const {
  const Scene* scene = ref_.scene_;
  if (!scene) return nullptr;
  if (releasesAtResolve_ != scene->ReleasedCount()) {
    resolved_ = ref_.Get();
    releasesAtResolve_ = scene->ReleasedCount();
  }
  return resolved_;
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->typeKey_ = KeyOf<T>();
  T& ref = *component;
  AttachComponent(std::move(component));
  return ref;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyPending_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_) {
    if (c->destroyPending_) continue;
    if (auto* t = ComponentCast<T>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (const Transform* child : transform_.Children()) {
    child->Owner().CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* o = this; o; o = o->ParentObject())
    if (includeInactive || o->activeInHierarchy_)
      if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T& Scene::System() {
  if (T* existing = FindSystem<T>()) return *existing;
  auto system = std::make_unique<T>(*this);
  T& ref = *system;
  systems_.emplace_back(KeyOf<T>(), std::move(system));
  return ref;
}

template <class T>
T* Scene::FindSystem() const {
  for (const auto& [type, system] : systems_)
    if (type == KeyOf<T>()) return static_cast<T*>(system.get());
  return nullptr;
}

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
  const void* type = KeyOf<T>();
  // Removing or hiding components never makes an absent type present.
  if (includeInactive && std::find(absentTypes_.begin(), absentTypes_.end(), type) != absentTypes_.end()) return nullptr;
  for (const SlotId& id : componentOrder_)
    if (auto* c = static_cast<Component*>(Resolve(id)))
      if (!c->destroyPending_ && (includeInactive || c->Owner().ActiveInHierarchy()) && !c->Owner().DestroyPending())
        if (auto* t = ComponentCast<T>(c)) return t;
  if (includeInactive) absentTypes_.push_back(type);
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (const SlotId& id : componentOrder_)
    if (auto* c = static_cast<Component*>(Resolve(id)))
      if (!c->destroyPending_ && (includeInactive || c->Owner().ActiveInHierarchy()) && !c->Owner().DestroyPending())
        if (auto* t = ComponentCast<T>(c)) out.push_back(t);
  return out;
}

}  // namespace engine
