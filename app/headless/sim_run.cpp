#include "app/headless/sim_run.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/common/frame_times.h"
#include "app/play/autoplayer.h"
#include "app/play/level_outcome.h"
#include "game/level_scene.h"
#include "board/grid_manager.h"
#include "board/house.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/trip_tally.h"
#include "engine/input.h"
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

namespace {

int CurrentDay() { return DayManagement::Instance ? DayManagement::Instance->CurrentDay : 0; }

SimFigures ReadFigures(const engine::Scene& scene) {
  SimFigures figures;
  figures.day = CurrentDay();
  figures.money = DataManager::GetMoney();
  if (const LevelManager* levels = LevelManager::Instance) figures.moneyEarned = levels->EarneadMoney;
  if (const HappinesController* happiness = HappinesController::Instance)
    figures.happiness = happiness->FillBarCurrentCount;
  figures.houses = static_cast<int>(scene.FindAll<House>().size());
  if (const TripTally* tally = scene.FindSystem<TripTally>()) {
    figures.carsServed = tally->Served();
    figures.carsFailed = tally->Failed();
  }
  return figures;
}

// Whether the run has got where --until asks. A run waiting for the level's end stops
// at its end either way: whoever asked for a complete level must see a failed one at
// once, not after the frame budget. A level that has failed (even after it was
// complete) also ends a run waiting for a day, because play has stopped and no later
// day begins. A complete level plays on, with its days, so such a run keeps going.
bool Reached(const SimUntil& until, const std::string& outcome, bool failed, int day) {
  switch (until.kind) {
    case SimUntil::Kind::Complete:
    case SimUntil::Kind::Fail:
      return outcome != "running";
    case SimUntil::Kind::Day:
      return day >= until.day || failed;
    case SimUntil::Kind::Frames:
      break;
  }
  return false;
}

}  // namespace

std::string DayLine(const SimFigures& figures) {
  char happiness[32];
  std::snprintf(happiness, sizeof happiness, "%.1f", static_cast<double>(figures.happiness));
  return "day " + std::to_string(figures.day) + ": money " + std::to_string(figures.money) + ", earned " +
         std::to_string(figures.moneyEarned) + ", happiness " + happiness + ", houses " +
         std::to_string(figures.houses) + ", served " + std::to_string(figures.carsServed) + ", failed " +
         std::to_string(figures.carsFailed);
}

SimSummary RunSim(const SimOptions& options, const InputScript& script, engine::Log& log, std::ostream& days) {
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
  const LevelScene level = BuildLevelScene(scene, ContentFolder(), boot.Prefs(), log, &random);
  const LevelManager& levels = *level.levels;
  scene.System<TripTally>();

  ScriptPlayer player(script);
  std::optional<Autoplayer> autoplayer;
  if (options.autoplay) autoplayer.emplace(scene, level.camera);
  std::string lastAction;
  engine::Input& input = scene.System<engine::Input>();
  FrameTimes stepTimes;
  int day = CurrentDay();
  const LevelOutcome watch(level.gameState, "townlink-sim");
  std::string outcome = watch.Name();
  for (int64_t frame = 0; frame < options.frames && !Reached(options.until, outcome, watch.Failed(), day); ++frame) {
    player.Feed(frame, input, level.camera, GridManager::Instance);
    if (autoplayer) {
      autoplayer->Step(input);
      if (autoplayer->LastAction() != lastAction) {
        lastAction = autoplayer->LastAction();
        log.Info("autoplay, frame " + std::to_string(frame) + ": " + lastAction);
      }
    }
    const auto start = std::chrono::steady_clock::now();
    scene.Step(kSimFrameDelta);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    stepTimes.Add(took.count());
    outcome = watch.Name();
    // A line for each day as it ends, with the figures it ended on. Only the day is
    // read every frame: the other figures walk the scene.
    if (const int now = CurrentDay(); now != day) {
      SimFigures figures = ReadFigures(scene);
      figures.day = day;
      days << DayLine(figures) << "\n";
      day = now;
    }
  }
  if (player.Skipped() > 0)
    log.Warning("townlink-sim: " + std::to_string(player.Skipped()) +
                " script events named a cell that could not be placed on the screen");

  // The end of a run is the application quitting, as on a device.
  boot.ApplicationQuit();

  SimSummary summary;
  summary.outcome = outcome;
  summary.failed = watch.Failed();
  summary.figures = ReadFigures(scene);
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
  const SimFigures& figures = summary.figures;
  return {{"frames", summary.frames},
          {"outcome", summary.outcome},
          {"day", figures.day},
          {"money", figures.money},
          {"moneyEarned", figures.moneyEarned},
          {"happiness", figures.happiness},
          {"houses", figures.houses},
          {"carsServed", figures.carsServed},
          {"carsFailed", figures.carsFailed},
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
  return "townlink-sim: " + level + ", " + summary.outcome + " after " + std::to_string(summary.frames) +
         " frames, seed " +
         std::to_string(summary.seed) + ", data folder " + summary.dataFolder + ", " + times;
}

}  // namespace town
