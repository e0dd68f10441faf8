#include "persistence/save_load_controller.h"

#include "core/global_variables.h"
#include "engine/log.h"

namespace town {

SaveLoadController::SaveLoadController(std::filesystem::path dataFolder, engine::Log& log)
    : Facade(std::move(dataFolder)), log_(log) {}

std::string SaveLoadController::LevelKey(int startLevel) { return "Level" + std::to_string(startLevel); }

std::shared_ptr<GameData> SaveLoadController::CreateInitialGameData() const { return std::make_shared<GameData>(); }

std::shared_ptr<GameData> SaveLoadController::LoadGameData() {
  GameDataLoad load = Facade.Load(kGameDataName);
  if (load.status == GameDataLoad::Status::Loaded) {
    _gameData = std::make_shared<GameData>(std::move(*load.data));
    return _gameData;
  }
  log_.Warning("Game Data = " + load.error);
  if (_gameData) return _gameData;
  if (load.status == GameDataLoad::Status::Unreadable) {
    // The fresh record is about to replace the file; keep the old bytes for a person
    // (or a later fix of the reader) to recover the money and snapshots from.
    std::string error;
    if (Facade.KeepBadCopy(kGameDataName, &error))
      log_.Warning("Kept the unreadable game data as " + std::string(kGameDataName) + ".tovrin.bad");
    else
      log_.Error(error);
  }
  _gameData = CreateInitialGameData();
  Store();
  return _gameData;
}

void SaveLoadController::SaveGameData() {
  if (!GlobalVariables::GameData) {
    log_.Warning("Game Data not saved: there is no record in memory");
    return;
  }
  _gameData = GlobalVariables::GameData;
  Store();
}

void SaveLoadController::ResetGameData() {
  _gameData = CreateInitialGameData();
  Store();
}

void SaveLoadController::ResetLevel(int startLevel) {
  if (_gameData) _gameData->SavedLevelData.Levels.Remove(LevelKey(startLevel));
  _clearLevel = true;
}

void SaveLoadController::Store() {
  std::string error;
  if (!Facade.Save(*_gameData, kGameDataName, &error)) log_.Error("Game Data not saved: " + error);
}

}  // namespace town
