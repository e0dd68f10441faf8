#pragma once
// A component that listens to one channel while it is live and answers each raise
// with its response. The scene's bindings hang receivers on the response (see
// BindCallback).
#include <memory>
#include <utility>

#include "engine/component.h"
#include "events/event_callback.h"
#include "events/game_event.h"

namespace town {

class GameEventListener : public engine::Component {
 public:
  // The channel is given at construction: adding the component to a live object
  // enables it at once, and that is when it registers.
  explicit GameEventListener(std::shared_ptr<GameEvent> event = nullptr) : Event(std::move(event)) {}

  std::shared_ptr<GameEvent> Event;
  EventCallback Response;

  void OnEventRaised(const ObjectArray& obj) { Response.Invoke(obj); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The channel it registered with, so a channel swapped while live is still left.
  std::shared_ptr<GameEvent> registeredWith_;
};

}  // namespace town
