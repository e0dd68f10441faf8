#include "app/common/game_flags.h"

namespace town {

void AddGameFlags(FlagParser& parser, GameFlags& flags) {
  parser.AddText("--data-dir", &flags.dataDir, "DIR",
                 "data folder (default $TOWNLINK_DATA, else $XDG_DATA_HOME/townlink)");
  parser.AddText("--tuning", &flags.tuning, "FILE",
                 "tuning values to use instead of the defaults (JSON object of key to value)");
}

}  // namespace town
