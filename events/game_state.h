#pragma once
// The screen state: the one value the game-state channel carries. The menu raises
// MainMenu when the level scene opens and Gameplay on tap-to-play; the happiness
// meter, the day ledger and the play-state controller raise LevelComplete and
// LevelFail.
#include <any>
#include <cstdint>
#include <optional>

#include "events/event_callback.h"

namespace town {

enum class GameState : int32_t { MainMenu = 0, Gameplay = 1, LevelComplete = 2, LevelFail = 3, Pause = 4 };

// The argument array of a game-state raise: the state, boxed, as its only element.
inline ObjectArray BoxGameState(GameState state) { return ObjectArray{std::any(state)}; }

// The state a game-state raise carries; nothing when the array holds no GameState
// first or one outside the five values (a raiser's mistake the receivers ignore).
inline std::optional<GameState> UnboxGameState(const ObjectArray& param) {
  if (param.empty()) return std::nullopt;
  const GameState* state = std::any_cast<GameState>(&param.front());
  if (!state) return std::nullopt;
  const auto value = static_cast<int32_t>(*state);
  if (value < static_cast<int32_t>(GameState::MainMenu) || value > static_cast<int32_t>(GameState::Pause))
    return std::nullopt;
  return *state;
}

}  // namespace town
