#pragma once
// The file side of the level snapshot controller: loading the game-data record at
// start, making a fresh one, storing it, and dropping snapshots. Capturing a level
// into its snapshot and restoring it live elsewhere; this class only keeps the record
// and its file right.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "persistence/data_manager_facade_adapter.h"
#include "persistence/game_data.h"

namespace engine {
class Log;
}

namespace town {

class SaveLoadController {
 public:
  // Every record is stored under this name: the file is "GameData.tovrin".
  static constexpr std::string_view kGameDataName = "GameData";

  SaveLoadController(std::filesystem::path dataFolder, engine::Log& log);

  // Loads the file into the record in use. When that fails (no file on a first start,
  // or a damaged one) it logs "Game Data = " with the reason and, unless a record is
  // already in memory, makes a fresh one and stores it at once; a damaged file is
  // first kept as "GameData.tovrin.bad".
  std::shared_ptr<GameData> LoadGameData();
  // A new record with the first-start values.
  std::shared_ptr<GameData> CreateInitialGameData() const;
  // Takes the record the game works on (GlobalVariables::GameData) as the one in use
  // and stores it. With no record in memory nothing is stored and the log says so.
  void SaveGameData();
  // Replaces the record in use with a fresh one and stores it.
  void ResetGameData();
  // Drops the snapshot of the level with this number and remembers it was dropped.
  void ResetLevel(int startLevel);

  // "Level" followed by the level number: the key of a level's snapshot.
  static std::string LevelKey(int startLevel);

  const std::shared_ptr<GameData>& CurrentGameData() const { return _gameData; }
  bool LevelCleared() const { return _clearLevel; }

  DataManagerFacadeAdapter Facade;

 private:
  void Store();

  engine::Log& log_;
  std::shared_ptr<GameData> _gameData;
  bool _clearLevel = false;
};

}  // namespace town
