#include "services/game_settings.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/data_files.h"
#include "services/data_version_check.h"
#include "services/float_truncation.h"
#include "services/remote_config_manager.h"

namespace town {
namespace {

// The value under the field's name when the store holds one of the field's type.
// The store answers a lookup of the other type with the fallback, so a value is
// held when two different fallbacks give the same answer.
std::optional<TuningValue> StoredValue(const engine::Prefs& prefs, const TuningField& field) {
  if (field.type == TuningType::Int) {
    const int value = prefs.GetInt(field.field, 0);
    if (value != prefs.GetInt(field.field, 1)) return std::nullopt;
    return TuningValue(int32_t{value});
  }
  const float value = prefs.GetFloat(field.field, 0.0f);
  if (!std::isnan(value) && value != prefs.GetFloat(field.field, 1.0f)) return std::nullopt;
  return TuningValue(value);
}

}  // namespace

GameSettings::GameSettings(engine::Prefs& prefs, RemoteConfigManager& config, std::filesystem::path dataFolder,
                           engine::Log* log)
    : prefs_(prefs), config_(config), dataFolder_(std::move(dataFolder)), log_(log) {}

void GameSettings::Awake() {
  DataVersionCheck::Run(prefs_, dataFolder_, log_);
  LoadPreferenceValues();
  CanChangeValue = true;
}

void GameSettings::LoadPreferenceValues() {
  for (const TuningField& field : RemoteConfigManager::Fields()) {
    if (field.origin != TuningOrigin::Preference) continue;
    const std::optional<TuningValue> stored = StoredValue(prefs_, field);
    if (stored && Accepts(field.check, *stored)) {
      config_.Assign(field, *stored, TuningSource::Preference);
      continue;
    }
    config_.Assign(field, field.defaultValue, TuningSource::Default);
    if (log_) {
      std::string reason = "is missing or not " + std::string(field.type == TuningType::Int ? "an integer" : "a float");
      if (stored) reason = "= " + FormatValue(*stored) + " " + std::string(Describe(field.check));
      log_->Warning("Preference \"" + std::string(field.field) + "\" " + reason + "; using the default " +
                    FormatValue(field.defaultValue));
    }
  }
}

void GameSettings::OpenSettingsPanel() {
  if (settingsPanel) settingsPanel->SetActive(true);
  CanChangeValue = true;
}

void GameSettings::ChangeValue(std::string_view sliderName, float sliderValue) {
  if (!CanChangeValue) return;
  if (prefs_.HasKey(sliderName)) {
    // An integer key answers a float lookup with the fallback.
    constexpr float kNotAFloat = -1000.0f;
    if (prefs_.GetFloat(sliderName, kNotAFloat) == kNotAFloat)
      prefs_.SetInt(sliderName, TruncateToInt(sliderValue));
    else
      prefs_.SetFloat(sliderName, sliderValue);
  }
  LoadPreferenceValues();
}

void GameSettings::SetFloat(std::string_view key, float value) { prefs_.SetFloat(key, value); }
void GameSettings::SetInt(std::string_view key, int value) { prefs_.SetInt(key, value); }
float GameSettings::GetFloat(std::string_view key) const { return prefs_.GetFloat(key); }
int GameSettings::GetInt(std::string_view key) const { return prefs_.GetInt(key); }

std::filesystem::path GameSettings::GetPath() const { return DataFiles::ProgressDocument(dataFolder_); }
std::filesystem::path GameSettings::GetPath2() const { return DataFiles::GameDataFile(dataFolder_); }

}  // namespace town
