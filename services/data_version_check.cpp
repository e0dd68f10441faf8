#include "services/data_version_check.h"

#include <string>
#include <system_error>
#include <variant>

#include "engine/log.h"
#include "engine/prefs.h"
#include "services/data_files.h"
#include "services/remote_config_manager.h"

namespace town {

bool DataVersionCheck::Run(engine::Prefs& prefs, const std::filesystem::path& dataFolder, engine::Log* log) {
  const int stored = prefs.GetInt(kVersionKey, -1);
  if (stored == kCurrentVersion) return false;

  // A file that cannot be deleted is left; the wipe of the preferences goes ahead
  // regardless, so the game never mixes old progress with new defaults in memory.
  std::error_code ignored;
  std::filesystem::remove(DataFiles::ProgressDocument(dataFolder), ignored);
  std::filesystem::remove(DataFiles::GameDataFile(dataFolder), ignored);
  prefs.DeleteAll();
  prefs.SetInt(kVersionKey, kCurrentVersion);
  WriteEconomyDefaults(prefs);
  prefs.Save();
  if (log)
    log->Info("Data version " + std::to_string(stored) + " is not " + std::to_string(kCurrentVersion) +
              ": save files and preferences reset");
  return true;
}

void DataVersionCheck::WriteEconomyDefaults(engine::Prefs& prefs) {
  for (const TuningField& field : RemoteConfigManager::Fields()) {
    if (field.origin != TuningOrigin::Preference) continue;
    if (const auto* i = std::get_if<int32_t>(&field.defaultValue)) prefs.SetInt(field.field, *i);
    if (const auto* f = std::get_if<float>(&field.defaultValue)) prefs.SetFloat(field.field, *f);
  }
}

}  // namespace town
