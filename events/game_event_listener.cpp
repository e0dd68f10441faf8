#include "events/game_event_listener.h"

namespace town {

void GameEventListener::OnEnable() {
  registeredWith_ = Event;
  if (registeredWith_) registeredWith_->RegisterListener(*this);
}

void GameEventListener::OnDisable() {
  if (registeredWith_) registeredWith_->UnregisterListener(*this);
  registeredWith_.reset();
}

}  // namespace town
