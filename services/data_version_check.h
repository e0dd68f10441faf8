#pragma once
// The data-version check of start-up. Saved data of an older version of the game
// is not read: on a new version both save files and every preference are wiped,
// and the preference store gets the version and the economy defaults.
#include <filesystem>

namespace engine {
class Log;
class Prefs;
}  // namespace engine

namespace town {

struct DataVersionCheck {
  static constexpr const char* kVersionKey = "Version";
  static constexpr int kCurrentVersion = 3;

  // True when the stored version was not the current one and the data was reset.
  // The preference store is saved after a reset; with the current version nothing
  // is written at all.
  static bool Run(engine::Prefs& prefs, const std::filesystem::path& dataFolder, engine::Log* log);

  // Writes the default of every preference-backed tuning value under its name
  // (floats as float preferences, integers as integer preferences).
  static void WriteEconomyDefaults(engine::Prefs& prefs);
};

}  // namespace town
