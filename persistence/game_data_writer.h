#pragma once
// Writes a game-data record as the game-data file (the frozen profile described in
// persistence/README.md). The same record always gives the same bytes.
#include <string>

#include "persistence/game_data.h"

namespace town {

// The file's bytes, or an empty string when the record holds something the file
// cannot carry and the reader would refuse (a number that is not finite, an enum
// value that is not a member, a level key that is not "Level" and digits); `error`
// then names the field.
std::string WriteGameData(const GameData& data, std::string* error = nullptr);

}  // namespace town
