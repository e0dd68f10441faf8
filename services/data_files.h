#pragma once
// The files of the game in the data folder: the preference store, and the two save
// files (the hashed progress document and the game-data file with the level
// snapshots). Named here once, for the progress store that writes the first save
// file, the snapshot store that writes the second and the data-version check that
// deletes both.
#include <filesystem>
#include <string_view>

namespace town {

struct DataFiles {
  // The preference store's file (engine::Prefs).
  static constexpr std::string_view kPreferencesFileName = "Preferences.json";
  static constexpr std::string_view kProgressBaseName = "SaveData";
  static constexpr std::string_view kProgressExtension = ".json";
  static constexpr std::string_view kGameDataFileName = "GameData.tovrin";

  static std::filesystem::path ProgressDocument(const std::filesystem::path& dataFolder) {
    return dataFolder / (std::string(kProgressBaseName) + std::string(kProgressExtension));
  }
  static std::filesystem::path Preferences(const std::filesystem::path& dataFolder) {
    return dataFolder / kPreferencesFileName;
  }
  static std::filesystem::path GameDataFile(const std::filesystem::path& dataFolder) {
    return dataFolder / kGameDataFileName;
  }
};

}  // namespace town
