#include "engine/game_object.h"

#include "engine/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Components go before the transform tree they may point into; children are owned
// by the scene, not by their parent.
GameObject::~GameObject() { components_.clear(); }

bool GameObject::DestroyPending() const {
  for (const GameObject* o = this; o; o = o->ParentObject())
    if (o->destroyPending_) return true;
  return false;
}

void GameObject::SetTag(std::string_view tag) {
  const TagId id = InternTag(tag);
  if (id == tag_) return;
  tag_ = id;
  GetScene().NotifyRetagged(*this);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  GetScene().RefreshActivation(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.owner_ = this;
  GetScene().Register(ref);
  components_.push_back(std::move(component));
  GetScene().ComponentAdded(ref);
  return ref;
}

}  // namespace engine
