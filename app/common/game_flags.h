#pragma once
// The flags both programs take to start the game: where its files live and which
// tuning values to use.
#include <string>

#include "app/common/flag_parser.h"

namespace town {

struct GameFlags {
  std::string dataDir;  // empty: the usual data folder
  std::string tuning;   // tuning file; empty: tuning.json in the data folder, if any
};

void AddGameFlags(FlagParser& parser, GameFlags& flags);

}  // namespace town
