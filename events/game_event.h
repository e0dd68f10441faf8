#pragma once
// A game event channel: an authored asset that any component raises with an
// argument array and that hands the array to every registered listener and trigger
// entry. Screens and game logic talk through channels instead of knowing each other.
// A channel is shared by every scene of a run, so it is held by shared pointer.
#include "events/event_callback.h"
#include "events/listener_list.h"

namespace town {

class GameEventListener;
struct EventData;

class GameEvent {
 public:
  // Listeners first, then trigger entries, each from the last registered down to
  // the first (see ListenerList for what a receiver may change during the call).
  void Raise(const ObjectArray& obj);

  void RegisterListener(GameEventListener& listener) { eventListeners.Add(listener); }
  void UnregisterListener(const GameEventListener& listener) { eventListeners.Remove(listener); }
  void RegisterListener(EventData& entry) { eventTriggers.Add(entry); }
  void UnregisterListener(const EventData& entry) { eventTriggers.Remove(entry); }

  int ListenerCount() const { return eventListeners.Count(); }
  int TriggerCount() const { return eventTriggers.Count(); }

 private:
  ListenerList<GameEventListener> eventListeners;
  ListenerList<EventData> eventTriggers;
};

}  // namespace town
