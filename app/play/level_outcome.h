#pragma once
// How the level ended, as the game announced it on its game-state channel: the
// first LevelComplete or LevelFail raised. The window's closing figures and the
// headless runner's summary name it alike, so a recorded session and its replay
// can be compared word for word.
#include <memory>
#include <string>

#include "events/event_data.h"

namespace town {

class GameEvent;

class LevelOutcome {
 public:
  // Listens on `channel` (none: the outcome stays "running") as `listener`.
  LevelOutcome(std::shared_ptr<GameEvent> channel, std::string listener);
  ~LevelOutcome();
  LevelOutcome(const LevelOutcome&) = delete;
  LevelOutcome& operator=(const LevelOutcome&) = delete;

  // "complete", "fail", or "running" while neither was announced.
  const std::string& Name() const { return name_; }
  // A LevelFail was raised, even after the level was complete: play has stopped.
  bool Failed() const { return failed_; }

 private:
  std::shared_ptr<GameEvent> channel_;
  EventData entry_;
  std::string name_ = "running";
  bool failed_ = false;
};

}  // namespace town
