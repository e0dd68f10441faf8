// Thirty minutes of game (108,000 frames at the fixed 1/60 s) on the busiest level,
// L6 (level 7: the most houses and stores), played by the autoplayer through the
// runner exactly as `townlink-sim --level 7 --autoplay --frames 108000 --seed S`
// plays it: start-up, the level's stages, the autoplayer's roads and stores, every
// car, and the application quitting at the end.
//
// Counters: times faster than real time (thirty game minutes over the run's wall
// time, start-up included), the game step's median and 99th percentile in
// milliseconds, and the cars served. A run whose level fails, even after it was
// complete (happiness can still run out), is reported as an error: play stops at a
// failed level, and the step times of the rest would not be the game's.
//
// Level 6 (L5), the next busiest, runs too: its happiness does not run out after it
// is complete, so its thirty minutes are all in play.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/headless/sim_options.h"
#include "app/headless/sim_run.h"
#include "app/play/input_script.h"
#include "engine/log.h"

namespace {

constexpr int64_t kThirtyGameMinutes = 30 * 60 * 60;

void BM_AutoplayThirtyMinutes(benchmark::State& state) {
  town::SimOptions options;
  options.level = static_cast<int>(state.range(0));
  options.seed = static_cast<uint64_t>(state.range(1));
  options.autoplay = true;
  options.frames = kThirtyGameMinutes;
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "townlink-autoplay-bench";
  options.game.dataDir = data.string();
  const town::InputScript noScript;

  town::SimSummary summary;
  std::chrono::duration<double> wall{0.0};
  for (auto _ : state) {
    // Every run starts as a new player: no money or progress from the last one.
    state.PauseTiming();
    std::filesystem::remove_all(data);
    engine::Log log;  // kept in memory: writing it out is not the game's work
    std::ostringstream days;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    summary = town::RunSim(options, noScript, log, days);
    wall += std::chrono::steady_clock::now() - start;
  }
  std::filesystem::remove_all(data);
  if (summary.failed) {
    state.SkipWithError(("level " + std::to_string(options.level) + " with seed " + std::to_string(options.seed) +
                         " failed (first outcome: " + summary.outcome + "); play stopped by day " +
                         std::to_string(summary.figures.day))
                            .c_str());
    return;
  }
  const double gameSeconds = static_cast<double>(summary.frames) * static_cast<double>(town::kSimFrameDelta);
  state.counters["xRealTime"] = gameSeconds * static_cast<double>(state.iterations()) / wall.count();
  state.counters["stepMsP50"] = summary.stepMsP50;
  state.counters["stepMsP99"] = summary.stepMsP99;
  state.counters["carsServed"] = static_cast<double>(summary.figures.carsServed);
  state.SetLabel(summary.levelName + ", " + summary.outcome + " on day " + std::to_string(summary.figures.day));
}

// {level, seed}
BENCHMARK(BM_AutoplayThirtyMinutes)
    ->Args({7, 1})
    ->Args({6, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
