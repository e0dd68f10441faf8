#include "app/play/level_outcome.h"

#include <optional>

#include "events/game_event.h"
#include "events/game_state.h"

namespace town {

LevelOutcome::LevelOutcome(std::shared_ptr<GameEvent> channel, std::string listener)
    : channel_(std::move(channel)) {
  entry_.name = std::move(listener);
  entry_.gameEvent = channel_;
  entry_.response.Add([this](const ObjectArray& param) {
    const std::optional<GameState> state = UnboxGameState(param);
    if (state == GameState::LevelFail) failed_ = true;
    if (name_ != "running") return;
    if (state == GameState::LevelComplete) name_ = "complete";
    if (state == GameState::LevelFail) name_ = "fail";
  });
  if (channel_) channel_->RegisterListener(entry_);
}

LevelOutcome::~LevelOutcome() {
  if (channel_) channel_->UnregisterListener(entry_);
}

}  // namespace town
