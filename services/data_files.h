#pragma once
// The two save files of the game, both in the data folder: the hashed progress
// document and the game-data file with the level snapshots. Named here once, for
// the progress store that writes the first, the snapshot store that writes the
// second and the data-version check that deletes both.
#include <filesystem>
#include <string_view>

namespace town {

struct DataFiles {
  static constexpr std::string_view kProgressBaseName = "SaveData";
  static constexpr std::string_view kProgressExtension = ".json";
  static constexpr std::string_view kGameDataFileName = "GameData.tovrin";

  static std::filesystem::path ProgressDocument(const std::filesystem::path& dataFolder) {
    return dataFolder / (std::string(kProgressBaseName) + std::string(kProgressExtension));
  }
  static std::filesystem::path GameDataFile(const std::filesystem::path& dataFolder) {
    return dataFolder / kGameDataFileName;
  }
};

}  // namespace town
