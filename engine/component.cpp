#include "engine/component.h"

#include "engine/scene.h"

namespace engine {

void Component::Update() { noUpdate_ = true; }

void Component::FixedUpdate() { noFixedUpdate_ = true; }

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

bool Component::DestroyPending() const { return destroyPending_ || owner_->DestroyPending(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetScene().ApplyComponentState(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

}  // namespace engine
