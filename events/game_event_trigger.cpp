#include "events/game_event_trigger.h"

#include "events/game_event.h"

namespace town {

void GameEventTrigger::Awake() {
  for (EventData& entry : events)
    if (entry.gameEvent) entry.gameEvent->RegisterListener(entry);
}

void GameEventTrigger::OnDestroy() {
  for (const EventData& entry : events)
    if (entry.gameEvent) entry.gameEvent->UnregisterListener(entry);
}

}  // namespace town
