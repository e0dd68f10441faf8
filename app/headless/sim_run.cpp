#include "app/headless/sim_run.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "app/common/frame_times.h"
#include "app/play/autoplayer.h"
#include "game/level_scene.h"
#include "board/grid_manager.h"
#include "board/house.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "events/event_data.h"
#include "events/game_event.h"
#include "events/game_state.h"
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

// How the level ended, as the game announced it on its game-state channel: the
// first LevelComplete or LevelFail raised.
class OutcomeWatch {
 public:
  explicit OutcomeWatch(std::shared_ptr<GameEvent> channel) : channel_(std::move(channel)) {
    entry_.name = "townlink-sim";
    entry_.gameEvent = channel_;
    entry_.response.Add([this](const ObjectArray& param) {
      if (outcome_ != "running") return;
      const std::optional<GameState> state = UnboxGameState(param);
      if (state == GameState::LevelComplete) outcome_ = "complete";
      if (state == GameState::LevelFail) outcome_ = "fail";
    });
    if (channel_) channel_->RegisterListener(entry_);
  }
  ~OutcomeWatch() {
    if (channel_) channel_->UnregisterListener(entry_);
  }
  OutcomeWatch(const OutcomeWatch&) = delete;
  OutcomeWatch& operator=(const OutcomeWatch&) = delete;

  const std::string& Outcome() const { return outcome_; }

 private:
  std::shared_ptr<GameEvent> channel_;
  EventData entry_;
  std::string outcome_ = "running";
};

bool Reached(const SimUntil& until, const std::string& outcome, int day) {
  switch (until.kind) {
    case SimUntil::Kind::Complete:
      return outcome == "complete";
    case SimUntil::Kind::Fail:
      return outcome == "fail";
    case SimUntil::Kind::Day:
      return day >= until.day;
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
  const OutcomeWatch watch(level.gameState);
  std::string outcome = watch.Outcome();
  for (int64_t frame = 0; frame < options.frames && !Reached(options.until, outcome, day); ++frame) {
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
    outcome = watch.Outcome();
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
