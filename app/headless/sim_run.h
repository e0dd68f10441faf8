#pragma once
// One run of the game without a window: the scene steps at a fixed 1/60 s per
// frame, so a run is the same on every machine, and the time each step takes on
// this machine is measured for the summary.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "app/play/input_script.h"
#include "app/headless/sim_options.h"

namespace engine {
class Log;
}

namespace town {

inline constexpr float kSimFrameDelta = 1.0f / 60.0f;

// The game's figures at one moment of a run.
struct SimFigures {
  int day = 0;
  int32_t money = 0;        // the wallet
  int32_t moneyEarned = 0;  // earned in this level (the level's EarneadMoney)
  float happiness = 0.0f;   // the happiness count
  int houses = 0;           // houses standing on the board
  int64_t carsServed = 0;
  int64_t carsFailed = 0;
};

struct SimSummary {
  int64_t frames = 0;  // frames the scene actually stepped
  // "complete", "fail" or "running" (the frame budget ran out first).
  std::string outcome = "running";
  // The level failed at some time, after its completion too (the happiness meter can
  // still run out then): play stops there, whatever the outcome says.
  bool failed = false;
  SimFigures figures;
  uint64_t seed = 0;
  std::string dataFolder;
  double stepMsP50 = 0.0;  // wall-clock milliseconds of one scene step
  double stepMsP99 = 0.0;
  // The level played: its number, its index in the level order and its name; index
  // -1 and no name when no level could start.
  int level = 0;
  int levelIndex = -1;
  std::string levelName;
};

// Runs the game, feeding `script` into its input; every day that ends writes its
// line of figures to `days`.
SimSummary RunSim(const SimOptions& options, const InputScript& script, engine::Log& log, std::ostream& days);
// "day 3: money 1250, earned 300, happiness 150.0, houses 4, served 12, failed 1":
// the figures as day 3 ended.
std::string DayLine(const SimFigures& figures);
// Starts the game as a run would and writes every tuning value, one tab-separated
// line each.
void PrintTuningAfterStartup(const SimOptions& options, engine::Log& log, std::ostream& out);

nlohmann::json SummaryJson(const SimSummary& summary);
std::string SummaryText(const SimSummary& summary);  // one line for people

}  // namespace town
