/*
 * Ties the command-line flags to the fields of a SimOptions, so that reading the arguments fills
 * the caller's struct directly. AddSimFlags hands the parser pointers and a lambda that refer to
 * that struct, which therefore has to outlive the parse. ReadUntil turns the text of --until into
 * a kind and a day, or into a reason for refusing it. SettleSimOptions has to run after the parse,
 * because it asks the parser which flags it saw.
 */
#include "app/headless/sim_options.h"

#include <charconv>
#include <limits>

namespace town {

namespace {
// A billion frames is over six months of game time: anything larger is a typo.
constexpr int64_t kMaxFrames = 1'000'000'000;
// Level numbers go round the level order, so any size works; past a million is a typo.
constexpr int kMaxLevel = 1'000'000;
// Past a thousand years of days is a typo.
constexpr int kMaxDay = 365'000;

// "complete", "fail" or "day:D" with D a day number from 1.
bool ReadUntil(std::string_view value, SimUntil& until, std::string& reason) {
  if (value == "complete") {
    until = {SimUntil::Kind::Complete, 0};
    return true;
  }
  if (value == "fail") {
    until = {SimUntil::Kind::Fail, 0};
    return true;
  }
  constexpr std::string_view kDayPrefix = "day:";
  // substr stops at the end of a short value, so "da" compares unequal instead of throwing.
  if (value.substr(0, kDayPrefix.size()) == kDayPrefix) {
    const std::string_view number = value.substr(kDayPrefix.size());
    int day = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), day);
    // The end check refuses "day:3x", where from_chars reads 3 and stops at the x; "day:" alone
    // and a number too big for an int come back as errors.
    if (error == std::errc{} && end == number.data() + number.size() && day >= 1 && day <= kMaxDay) {
      until = {SimUntil::Kind::Day, day};
      return true;
    }
  }
  reason = "'" + std::string(value) + "' is not complete, fail or day:D with D from 1 to " + std::to_string(kMaxDay);
  return false;
}

}  // namespace

void AddSimFlags(FlagParser& parser, SimOptions& options) {
  parser.AddInt<int64_t>("--frames", &options.frames, 1, kMaxFrames, "F",
                         "frames to run at 1/60 s each (default 600; with --until, the most to wait, default "
                         "an hour of game)");
  parser.AddValue("--until", "complete|fail|day:D",
                  "complete or fail: stop as soon as the level ends either way; day:D: once day D has begun or "
                  "the level has failed",
                  [&options](std::string_view value, std::string& reason) {
                    return ReadUntil(value, options.until, reason);
                  });
  parser.AddText("--script", &options.script, "FILE", "timed pointer and key events to play (see app/headless/README.md)");
  parser.AddSwitch("--autoplay", &options.autoplay,
                   "let the autoplayer play: it taps to play and draws roads to every building");
  parser.AddInt<uint64_t>("--seed", &options.seed, 0, std::numeric_limits<uint64_t>::max(), "S",
                          "seed of the game's random source (default 1)");
  parser.AddInt<int>("--level", &options.level, 1, kMaxLevel, "N",
                      "level number to play, counting from 1 (default: the saved one)");
  AddGameFlags(parser, options.game);
  parser.AddSwitch("--json", &options.json, "print the summary as one line of JSON on stdout");
  parser.AddSwitch("--print-tuning", &options.printTuning,
                   "print every tuning value after start-up (field, key, type, value, source) and exit");
}

void SettleSimOptions(const FlagParser& parser, SimOptions& options) {
  // Seen tells a typed --frames 600 from the untouched default of 600, so a typed budget stands;
  // otherwise --until complete gets 60 * 60 * 60 = 216000 frames.
  if (options.until.kind != SimUntil::Kind::Frames && !parser.Seen("--frames")) options.frames = kUntilFrameBudget;
}

}  // namespace town
