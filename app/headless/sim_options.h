#pragma once
// The flags of townlink-sim and their defaults.
#include <cstdint>
#include <string>

#include "app/common/flag_parser.h"
#include "app/common/game_flags.h"

namespace town {

// When a run stops before its frame budget. Complete and Fail both stop at the
// level's end, whichever way it ends; Day also stops when the level fails.
struct SimUntil {
  enum class Kind { Frames, Complete, Fail, Day };
  Kind kind = Kind::Frames;
  int day = 0;  // Kind::Day: stop once this day has begun
};

struct SimOptions {
  // Frames to run; with --until, the most frames to wait (default an hour of game).
  int64_t frames = 600;  // ten seconds of game at the fixed frame
  SimUntil until;
  std::string script;  // input script file; empty: none
  bool autoplay = false;  // the autoplayer plays through the pointer
  uint64_t seed = 1;     // the game's one random source starts here
  int level = 0;         // the level number to play; 0: the saved one
  GameFlags game;        // data folder and tuning file
  bool json = false;     // the summary as one line of JSON
  bool printTuning = false;  // print every tuning value after start-up instead of running
};

// Registers townlink-sim's flags, each writing into `options`.
void AddSimFlags(FlagParser& parser, SimOptions& options);

// Frames a run with --until waits at most when --frames is not given.
inline constexpr int64_t kUntilFrameBudget = 60 * 60 * 60;
// After a successful parse: the defaults that depend on which flags were given.
void SettleSimOptions(const FlagParser& parser, SimOptions& options);

}  // namespace town
