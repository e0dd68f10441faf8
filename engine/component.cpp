#include "engine/component.h"

#include "engine/scene.h"

namespace engine {

void Component::Update() { noUpdate_ = true; }

void Component::FixedUpdate() { noFixedUpdate_ = true; }

bool Component::DestroyPending() const { return destroyPending_ || owner_->DestroyPending(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  GetScene().ApplyComponentState(*this);
}

void Component::Sleep() {
  if (!asleep_) GetScene().SetAsleep(*this, true);
}

void Component::WakeUp() {
  if (asleep_) GetScene().SetAsleep(*this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

}  // namespace engine
