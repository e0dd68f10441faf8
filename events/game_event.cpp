#include "events/game_event.h"

#include "events/event_data.h"
#include "events/game_event_listener.h"

namespace town {

void GameEvent::Raise(const ObjectArray& obj) {
  eventListeners.CallFromLast([&](GameEventListener& listener) { listener.OnEventRaised(obj); });
  eventTriggers.CallFromLast([&](EventData& entry) { entry.OnEventRaised(obj); });
}

}  // namespace town
