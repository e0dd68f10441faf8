#pragma once
// One run of the game without a window: the scene steps at a fixed 1/60 s per
// frame, so a run is the same on every machine, and the time each step takes on
// this machine is measured for the summary.
#include <cstdint>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless/sim_options.h"

namespace engine {
class Log;
}

namespace town {

inline constexpr float kSimFrameDelta = 1.0f / 60.0f;

struct SimSummary {
  int64_t frames = 0;  // frames the scene actually stepped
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

SimSummary RunSim(const SimOptions& options, engine::Log& log);
// Starts the game as a run would and writes every tuning value, one tab-separated
// line each.
void PrintTuningAfterStartup(const SimOptions& options, engine::Log& log, std::ostream& out);

nlohmann::json SummaryJson(const SimSummary& summary);
std::string SummaryText(const SimSummary& summary);  // one line for people

}  // namespace town
