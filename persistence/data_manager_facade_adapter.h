#pragma once
// The game's side of the persistence library: forwards to the facade it creates.
#include <filesystem>
#include <string>
#include <string_view>

#include "persistence/tovrin/data_manager_facade.h"

namespace town {

class DataManagerFacadeAdapter {
 public:
  explicit DataManagerFacadeAdapter(std::filesystem::path folder) : Facade(std::move(folder)) {}

  bool Save(const GameData& data, std::string_view fileName, std::string* error = nullptr) const {
    return Facade.Save(data, fileName, error);
  }
  GameDataLoad Load(std::string_view fileName) const { return Facade.Load(fileName); }
  bool KeepBadCopy(std::string_view fileName, std::string* error = nullptr) const {
    return Facade.KeepBadCopy(fileName, error);
  }

  Tovrin::SaveLoadManager::DataManagerFacade Facade;
};

}  // namespace town
