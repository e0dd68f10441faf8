#include "app/headless/sim_options.h"

#include <limits>

namespace town {

namespace {
// A billion frames is over six months of game time: anything larger is a typo.
constexpr int64_t kMaxFrames = 1'000'000'000;
// Level numbers go round the level order, so any size works; past a million is a typo.
constexpr int kMaxLevel = 1'000'000;
}  // namespace

void AddSimFlags(FlagParser& parser, SimOptions& options) {
  parser.AddInt<int64_t>("--frames", &options.frames, 1, kMaxFrames, "F",
                         "frames to run at 1/60 s each (default 600)");
  parser.AddInt<uint64_t>("--seed", &options.seed, 0, std::numeric_limits<uint64_t>::max(), "S",
                          "seed of the game's random source (default 1)");
  parser.AddInt<int>("--level", &options.level, 1, kMaxLevel, "N",
                      "level number to play, counting from 1 (default: the saved one)");
  AddGameFlags(parser, options.game);
  parser.AddSwitch("--json", &options.json, "print the summary as one line of JSON on stdout");
  parser.AddSwitch("--print-tuning", &options.printTuning,
                   "print every tuning value after start-up (field, key, type, value, source) and exit");
}

}  // namespace town
