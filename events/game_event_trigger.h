#pragma once
// A component with a list of entries, each answering one channel. Unlike a
// listener it stays registered from its creation to its destruction, whether or not
// its object is shown.
#include <utility>
#include <vector>

#include "engine/component.h"
#include "events/event_data.h"

namespace town {

class GameEventTrigger : public engine::Component {
 public:
  // The entries are given at construction: they are registered (by address) when
  // the component is created, so the list must not change afterwards.
  explicit GameEventTrigger(std::vector<EventData> entries = {}) : events(std::move(entries)) {}

  std::vector<EventData> events;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace town
