#include "engine/scene.h"

#include <algorithm>

namespace engine {

Scene::Scene() : routines_(std::make_unique<RoutineRunner>(time_)) {}

Scene::~Scene() {
  // Everything goes, persistent roots too, with the usual callbacks; systems last,
  // since components unregister from them while being destroyed.
  for (GameObject* root : Roots()) Destroy(*root);
  FlushDestroys();
  routines_.reset();
  while (!systems_.empty()) systems_.pop_back();
}

// ---- slots -------------------------------------------------------------------

SlotId Scene::Register(Object& object) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    ownedObjects_.emplace_back();
  }
  slots_[index].object = &object;
  object.scene_ = this;
  object.id_ = SlotId{index, slots_[index].generation};
  return object.id_;
}

void Scene::Unregister(const Object& object) {
  Slot& slot = slots_[object.id_.index];
  slot.object = nullptr;
  ++slot.generation;
  ++released_;
  freeSlots_.push_back(object.id_.index);
  ordersNeedCompaction_ = true;
}

// ---- creation ------------------------------------------------------------------

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(std::move(name));
  GameObject& object = *owned;
  const SlotId id = Register(object);
  ownedObjects_[id.index] = std::move(owned);
  objectOrder_.push_back(id);
  if (parent) {
    object.transform_.parent_ = parent;
    object.transform_.root_ = parent->root_;
    parent->children_.push_back(&object.transform_);
  }
  if (building_ == 0) RefreshActivation(object);
  return object;
}

GameObject& Scene::BuildTree(const ObjectTemplate& tmpl, Transform* parent) {
  GameObject& object = CreateObject(tmpl.name, parent);
  object.tag_ = InternTag(tmpl.tag);
  object.layer_ = tmpl.layer;
  object.activeSelf_ = tmpl.active;
  object.transform_.localPosition_ = tmpl.localPosition;
  object.transform_.localRotation_ = tmpl.localRotation;
  object.transform_.localScale_ = tmpl.localScale;
  for (const auto& addComponent : tmpl.components) addComponent(object);
  for (const ObjectTemplate& child : tmpl.children) BuildTree(child, &object.transform_);
  return object;
}

GameObject& Scene::Instantiate(const ObjectTemplate& tmpl, Transform* parent) {
  ++building_;
  GameObject& root = BuildTree(tmpl, parent);
  --building_;
  if (building_ == 0) RefreshActivation(root);
  return root;
}

GameObject& Scene::Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
  ++building_;
  GameObject& root = BuildTree(tmpl, parent);
  root.transform_.SetPose(position, rotation);
  --building_;
  if (building_ == 0) RefreshActivation(root);
  return root;
}

void Scene::ComponentAdded(Component& component) {
  component.sequence_ = nextSequence_++;
  componentOrder_.push_back(component.Id());
  absentTypes_.clear();
  if (building_ == 0) ApplyComponentState(component);
}

// ---- activation and lifecycle ----------------------------------------------------

void Scene::RefreshActivation(GameObject& object) {
  const GameObject* parent = object.ParentObject();
  const bool active = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
  const bool changed = active != object.activeInHierarchy_;
  object.activeInHierarchy_ = active;
  if (changed) {
    if (!active) routines_->StopAllOn(object.Id());
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnActivationChanged(object);
  }
  // Index loops: a callback may add components or children while we walk.
  for (size_t i = 0; i < object.components_.size(); ++i) ApplyComponentState(*object.components_[i]);
  if (!changed) return;
  for (size_t i = 0; i < object.transform_.children_.size(); ++i)
    RefreshActivation(object.transform_.children_[i]->owner_);
}

void Scene::ApplyComponentState(Component& c) {
  if (c.destroyPending_) return;
  GameObject& object = *c.owner_;
  if (object.activeInHierarchy_ && !c.awake_) {
    c.awake_ = true;
    c.Awake();
  }
  const bool live = object.activeInHierarchy_ && c.enabled_ && !c.destroyPending_;
  if (live && !c.live_) {
    SetLive(c, true);
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      pendingStarts_.push_back(c.Id());
    }
    c.OnEnable();
  } else if (!live && c.live_) {
    SetLive(c, false);
    c.OnDisable();
  }
}

void Scene::SetLive(Component& c, bool live) {
  c.live_ = live;
  if (live) {
    c.asleep_ = false;  // shown or enabled again: it starts over awake
    if (!c.noUpdate_) updateList_.Add(c, c.sequence_);
    if (!c.noFixedUpdate_) fixedList_.Add(c, c.sequence_);
  } else {
    updateList_.Remove(c.sequence_);
    fixedList_.Remove(c.sequence_);
  }
}

void Scene::SetAsleep(Component& c, bool asleep) {
  c.asleep_ = asleep;
  if (!c.live_ || c.noUpdate_) return;
  if (asleep)
    updateList_.Park(c.sequence_);
  else
    updateList_.Add(c, c.sequence_);
}

void Scene::NotifyMoved(GameObject& object) {
  for (auto& entry : systems_) entry.second->OnObjectMoved(object);
}

void Scene::NotifyRetagged(GameObject& object) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnObjectRetagged(object);
}

// ---- frame -----------------------------------------------------------------------

void Scene::Step(float delta) {
  delta = std::clamp(delta, 0.0f, Time::kMaxDeltaTime);
  time_.unscaledDeltaTime_ = delta;
  time_.deltaTime_ = delta * time_.timeScale_;
  time_.unscaledTime_ += delta;
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->BeginFrame();
  RunPendingStarts();
  RunFixedSteps();
  RunUpdates();
  routines_->ResumeDue();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->LateFrame();
  FlushDestroys();
}

void Scene::RunPendingStarts() {
  // Starts queued by a Start run in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    auto* c = static_cast<Component*>(Resolve(pendingStarts_[i]));
    if (!c) continue;
    c->startQueued_ = false;
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  pendingStarts_.clear();
}

void Scene::RunFixedSteps() {
  // At most a few steps per frame: after a long frame the game slows down instead of
  // spending ever longer frames catching up.
  constexpr int kMaxStepsPerFrame = 8;
  time_.fixedAccumulator_ += time_.deltaTime_;
  int steps = 0;
  while (time_.fixedAccumulator_ + 1e-9 >= Time::kFixedDeltaTime && steps < kMaxStepsPerFrame) {
    time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
    ++steps;
    time_.inFixedStep_ = true;
    fixedList_.ForEach([this](Component& c) {
      if (!c.started_) return;
      c.FixedUpdate();
      if (c.noFixedUpdate_) fixedList_.Remove(c.sequence_);
    });
    time_.inFixedStep_ = false;
  }
  if (steps == kMaxStepsPerFrame) time_.fixedAccumulator_ = 0.0;
}

void Scene::RunUpdates() {
  // Components made during this pass have not started yet; they update next frame.
  updateList_.ForEach([this](Component& c) {
    if (!c.started_) return;
    c.Update();
    if (c.noUpdate_) updateList_.Remove(c.sequence_);
  });
}

// ---- destruction -------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  pendingDestroys_.push_back(object.Id());
  // The object keeps running to the end of the frame; lookups stop finding it and
  // its subtree at once.
  object.destroyPending_ = true;
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  pendingDestroys_.push_back(component.Id());
  component.destroyPending_ = true;
}

void Scene::UnloadAll() {
  for (GameObject* root : Roots())
    if (!root->persistent_) Destroy(*root);
}

void Scene::FlushDestroys() {
  // OnDestroy may destroy more; they go in this same flush.
  for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
    Object* target = Resolve(pendingDestroys_[i]);
    if (auto* object = dynamic_cast<GameObject*>(target))
      DestroyNow(*object);
    else if (auto* component = dynamic_cast<Component*>(target))
      DestroyNow(*component);
  }
  pendingDestroys_.clear();
  if (ordersNeedCompaction_) {
    auto gone = [this](const SlotId& id) { return Resolve(id) == nullptr; };
    std::erase_if(objectOrder_, gone);
    std::erase_if(componentOrder_, gone);
    ordersNeedCompaction_ = false;
  }
}

void Scene::TearDownComponent(Component& c) {
  c.destroyPending_ = true;
  routines_->StopAll(c);
  if (c.live_) {
    SetLive(c, false);
    c.OnDisable();
  }
  if (c.awake_) c.OnDestroy();
}

void Scene::DestroyNow(Component& component) {
  TearDownComponent(component);
  GameObject& owner = *component.owner_;
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  Unregister(component);
  owner.components_.erase(it);
}

void Scene::DestroyNow(GameObject& root) {
  // The subtree, parents before children.
  std::vector<GameObject*> subtree{&root};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* child : subtree[i]->transform_.children_) subtree.push_back(&child->owner_);

  // Every callback runs while the whole subtree still exists.
  for (GameObject* object : subtree) {
    object->destroyPending_ = true;
    for (size_t i = 0; i < object->components_.size(); ++i) TearDownComponent(*object->components_[i]);
    object->activeInHierarchy_ = false;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i].second->OnObjectDestroyed(*object);
  }
  root.transform_.DetachFromParent();
  // Children first, so no freed object is still listed as someone's child.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* object = *it;
    for (const auto& c : object->components_) Unregister(*c);
    object->transform_.children_.clear();
    const uint32_t index = object->Id().index;
    Unregister(*object);
    ownedObjects_[index].reset();
  }
}

// ---- lookups -----------------------------------------------------------------------

GameObject* Scene::Find(std::string_view name) const {
  for (const SlotId& id : objectOrder_)
    if (auto* object = static_cast<GameObject*>(Resolve(id)))
      if (object->activeInHierarchy_ && !object->DestroyPending() && object->name_ == name) return object;
  return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> roots;
  for (const SlotId& id : objectOrder_)
    if (auto* object = static_cast<GameObject*>(Resolve(id)))
      if (!object->transform_.parent_) roots.push_back(object);
  return roots;
}

int Scene::ObjectCount() const {
  int count = 0;
  for (const SlotId& id : objectOrder_) count += Resolve(id) != nullptr;
  return count;
}

}  // namespace engine
