#pragma once
// One entry of a GameEventTrigger: a channel and the response it gets. The channel
// keeps the entry's address while it is registered, so a trigger never moves its
// entries once they are registered.
#include <memory>
#include <string>

#include "events/event_callback.h"

namespace town {

class GameEvent;

struct EventData {
  std::string name;  // a label for whoever reads the scene; the game never reads it
  std::shared_ptr<GameEvent> gameEvent;
  EventCallback response;

  void OnEventRaised(const ObjectArray& obj) { response.Invoke(obj); }
};

}  // namespace town
