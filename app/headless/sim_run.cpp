#include "app/headless/sim_run.h"

#include <chrono>
#include <cstdio>

#include "app/common/frame_times.h"
#include "game/level_scene.h"
#include "core/level_manager.h"
#include "engine/io.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "core/global_variables.h"
#include "game/game_boot.h"
#include "persistence/save_load.h"
#include "services/tuning_report.h"

namespace town {

void PrintTuningAfterStartup(const SimOptions& options, engine::Log& log, std::ostream& out) {
  GameBoot boot(BootOptions::Resolve(options.game.dataDir, options.game.tuning), log);
  engine::Scene scene;
  boot.Start(scene);
  PrintTuning(*GlobalVariables::RemoteConfig, out);
}

SimSummary RunSim(const SimOptions& options, engine::Log& log) {
  engine::Random random(options.seed);
  const BootOptions bootOptions = BootOptions::Resolve(options.game.dataDir, options.game.tuning);
  const std::filesystem::path& dataFolder = bootOptions.dataFolder;
  log.Info("townlink-sim: data folder " + dataFolder.string());

  GameBoot boot(bootOptions, log);
  engine::Scene scene;
  boot.Start(scene);
  // The level to play is the one the progress store names; --level names it for this
  // run only (the store is not written).
  if (options.level > 0) SaveLoad::Save(SaveKeys::_level.Key, options.level);
  const LevelManager& levels = *BuildLevelScene(scene, ContentFolder(), boot.Prefs(), log).levels;

  FrameTimes stepTimes;
  for (int64_t frame = 0; frame < options.frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    scene.Step(kSimFrameDelta);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    stepTimes.Add(took.count());
  }

  SimSummary summary;
  summary.frames = scene.GetTime().FrameCount();
  summary.seed = random.Seed();
  summary.dataFolder = dataFolder.string();
  summary.stepMsP50 = stepTimes.Percentile(50);
  summary.stepMsP99 = stepTimes.Percentile(99);
  summary.level = levels.startLevel;
  if (const LevelPatternData* level = levels.CurrentLevel()) {
    summary.levelIndex = levels.currentLevel;
    summary.levelName = level->levelName;
  }
  return summary;
}

nlohmann::json SummaryJson(const SimSummary& summary) {
  return {{"frames", summary.frames},
          {"seed", summary.seed},
          {"dataFolder", summary.dataFolder},
          {"stepMsP50", summary.stepMsP50},
          {"stepMsP99", summary.stepMsP99},
          {"level", summary.level},
          {"levelIndex", summary.levelIndex},
          {"levelName", summary.levelName}};
}

std::string SummaryText(const SimSummary& summary) {
  char times[96];
  std::snprintf(times, sizeof times, "step p50 %.4f ms, p99 %.4f ms", summary.stepMsP50, summary.stepMsP99);
  const std::string level = summary.levelIndex < 0
                                ? "no level"
                                : "level " + std::to_string(summary.level) + " (" + summary.levelName + ", index " +
                                      std::to_string(summary.levelIndex) + ")";
  return "townlink-sim: " + level + ", " + std::to_string(summary.frames) + " frames, seed " +
         std::to_string(summary.seed) + ", data folder " + summary.dataFolder + ", " + times;
}

}  // namespace town
