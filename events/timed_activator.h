#pragma once
// Does things to scene objects after delays, as authored: shows or hides them,
// destroys them, reloads the level or sends them a message by name. The entries are
// scheduled once, when the component starts; the delays are in game seconds, so a
// paused game (time scale 0) holds them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace town {

class TimedActivator : public engine::Component {
 public:
  enum class Action : int32_t { Activate = 0, Deactivate = 1, Destroy = 2, ReloadLevel = 3, Call = 4 };

  struct Entry {
    engine::Ref<engine::GameObject> target;
    std::string functionName;  // the message of a Call entry
    Action action = Action::Activate;
    float delay = 0.0f;
  };

  struct Entries {
    std::vector<Entry> entries;
  };

  Entries entries;

  // Appends an entry. One added after the component started is kept but never run.
  void AddEntry(Entry entry) { entries.entries.push_back(std::move(entry)); }

 protected:
  void Start() override;

 private:
  void Schedule(const Entry& entry);
  // Routines take their arguments by value: the entry list may grow meanwhile.
  engine::Routine SetActiveLater(engine::Ref<engine::GameObject> target, bool active, float delay);
  engine::Routine ReloadLater(float delay);
  engine::Routine SendLater(engine::Ref<engine::GameObject> target, std::string functionName, float delay);
};

}  // namespace town
