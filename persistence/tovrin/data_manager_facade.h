#pragma once
// The persistence library's front door: forwards to the data store it creates.
#include <filesystem>
#include <string>
#include <string_view>

#include "persistence/tovrin/data_manager.h"

namespace town::Tovrin::SaveLoadManager {

class DataManagerFacade {
 public:
  explicit DataManagerFacade(std::filesystem::path folder) : DataManager(std::move(folder)) {}

  bool Save(const GameData& data, std::string_view fileName, std::string* error = nullptr) const {
    return DataManager.SaveData(data, fileName, error);
  }
  GameDataLoad Load(std::string_view fileName) const { return DataManager.LoadData(fileName); }
  bool KeepBadCopy(std::string_view fileName, std::string* error = nullptr) const {
    return DataManager.KeepBadCopy(fileName, error);
  }

  SaveLoadManager::DataManager DataManager;
};

}  // namespace town::Tovrin::SaveLoadManager
