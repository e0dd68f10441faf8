#pragma once
// Raising a state on the game-state channel, as the menu, the play-state
// controller, the day ledger and the happiness meter do.
#include <memory>

#include "events/game_event.h"
#include "events/game_state.h"

namespace town {

// Nothing happens without a channel: an unwired raiser stays quiet.
inline void RaiseGameState(const std::shared_ptr<GameEvent>& channel, GameState state) {
  if (channel) channel->Raise(BoxGameState(state));
}

}  // namespace town
