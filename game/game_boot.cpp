#include "game/game_boot.h"

#include <memory>

#include "core/global_variables.h"
#include "core/remote_connect.h"
#include "economy/traffic_controller.h"
#include "engine/io.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "persistence/save_load.h"
#include "persistence/save_load_controller.h"
#include "services/data_files.h"
#include "services/game_settings.h"
#include "services/remote_settings.h"

namespace town {

BootOptions BootOptions::Resolve(const std::filesystem::path& dataDirFlag, const std::filesystem::path& tuningFlag) {
  return {engine::DataFolder(dataDirFlag), tuningFlag};
}

GameBoot::GameBoot(const BootOptions& options, engine::Log& log)
    : options_(options), log_(log), prefs_(DataFiles::Preferences(options.dataFolder), &log) {
  if (!engine::EnsureFolder(options.dataFolder))
    log.Warning("Cannot create the data folder " + options.dataFolder.string() + ": progress will not be kept");
}

void GameBoot::Start(engine::Scene& scene) {
  engine::GameObject& root = scene.CreateObject("Boot");
  root.SetPersistent(true);
  auto settings =
      std::make_shared<RemoteSettings>(RemoteSettings::ForStartup(options_.tuningFile, options_.dataFolder, &log_));
  root.AddComponent<RemoteConnect>(std::move(settings), &log_);
  root.AddComponent<GameSettings>(prefs_, *GlobalVariables::RemoteConfig, options_.dataFolder, &log_);
  SaveLoad::Configure(options_.dataFolder, &log_);
  prefs_.Save();
  // After the data-version check, which may have deleted an outdated file.
  gameData_ = std::make_unique<SaveLoadController>(options_.dataFolder, log_);
  GlobalVariables::GameData = gameData_->LoadGameData();
}

void GameBoot::ApplicationQuit() {
  if (gameData_) gameData_->SaveGameData();
  prefs_.Save();
}

void GameBoot::ApplicationPause() {
  log_.Info("Application paused: saving");
  ApplicationQuit();
  TrafficController* traffic = TrafficController::instance;
  if (!traffic || !traffic->IsPlaying()) return;
  // The pause button's own hold (it goes between 1 and 0), so pressing it resumes.
  if (traffic->GetScene().GetTime().TimeScale() == 1.0f) traffic->PauseGameButton();
}

void GameBoot::ApplicationResume() { log_.Info("Application resumed: play stays paused until the player resumes it"); }

GameBoot::~GameBoot() { prefs_.Save(); }

}  // namespace town
