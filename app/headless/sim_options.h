#pragma once
// The flags of townlink-sim and their defaults.
#include <cstdint>
#include <string>

#include "app/common/flag_parser.h"
#include "app/common/game_flags.h"

namespace town {

struct SimOptions {
  int64_t frames = 600;  // ten seconds of game at the fixed frame
  uint64_t seed = 1;     // the game's one random source starts here
  int level = 0;         // the level number to play; 0: the saved one
  GameFlags game;        // data folder and tuning file
  bool json = false;     // the summary as one line of JSON
  bool printTuning = false;  // print every tuning value after start-up instead of running
};

// Registers townlink-sim's flags, each writing into `options`.
void AddSimFlags(FlagParser& parser, SimOptions& options);

}  // namespace town
