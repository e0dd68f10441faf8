#pragma once
// Reads the game-data file. The reader is bound to the frozen profile (see
// persistence/README.md): it accepts only the records, classes, members and member
// types the game writes, creates nothing the file names, and checks every length,
// count, id and reference against the bytes that remain before it allocates.
#include <optional>
#include <string>
#include <string_view>

#include "persistence/game_data.h"

namespace town {

// The record, or nothing when the bytes are not a valid game-data file; `error`
// then says what was wrong and at which byte offset.
std::optional<GameData> ReadGameData(std::string_view bytes, std::string* error = nullptr);

}  // namespace town
