#pragma once
// Start-up in the order the game relies on: the tuning object first (defaults, then
// the tuning file), then the tuning panel with the data-version check and the
// sixty-five economy values from the preference store, then the progress store.
// Both front ends boot through here, so a run without a window starts exactly as
// the game in a window does.
#include <filesystem>
#include <memory>

#include "engine/prefs.h"

namespace engine {
class Log;
class Scene;
}  // namespace engine

namespace town {

class SaveLoadController;

struct BootOptions {
  std::filesystem::path dataFolder;  // already resolved (engine::DataFolder)
  std::filesystem::path tuningFile;  // --tuning; empty: tuning.json in the data folder, if any

  // From the command line: an empty data folder means the usual one.
  static BootOptions Resolve(const std::filesystem::path& dataDirFlag, const std::filesystem::path& tuningFlag);
};

// Holds what the scene's start-up objects lean on (the preference store), so it is
// made before the scene and outlives it:
//   GameBoot boot(options, log);
//   engine::Scene scene;
//   boot.Start(scene);
class GameBoot {
 public:
  // Opens the preference store. The log must outlive the boot.
  GameBoot(const BootOptions& options, engine::Log& log);
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;
  ~GameBoot();  // saves the preference store

  // Builds the start-up objects into the scene; they survive scene loads. Then the
  // game-data record (money, levels) is loaded, or made fresh on a first start.
  void Start(engine::Scene& scene);
  engine::Prefs& Prefs() { return prefs_; }
  // The application quits (the window closes, a run ends): the game-data record
  // and the preference store are written.
  void ApplicationQuit();
  // The application is paused (the window lost focus, a phone took a call): the
  // files are written as on quit, since a paused application may never come back,
  // and a level in play holds still, as the pause button holds it. Coming back
  // (ApplicationResume) leaves it held: the player resumes with the pause button,
  // so the town never runs on before the player is looking.
  void ApplicationPause();
  void ApplicationResume();

 private:
  BootOptions options_;
  engine::Log& log_;
  engine::Prefs prefs_;
  std::unique_ptr<SaveLoadController> gameData_;
};

}  // namespace town
