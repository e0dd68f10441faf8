#pragma once
// The tuning panel. When it is created it runs the data-version check and loads
// the sixty-five economy values from the preference store into the tuning object;
// its debug sliders (one per preference key, named after it) edit them.
#include <filesystem>
#include <string_view>

#include "engine/component.h"
#include "engine/scene.h"  // the weak handle resolves through the scene

namespace engine {
class Log;
class Prefs;
}  // namespace engine

namespace town {

class RemoteConfigManager;

class GameSettings : public engine::Component {
 public:
  // The tuning object must exist already and outlive the panel.
  GameSettings(engine::Prefs& prefs, RemoteConfigManager& config, std::filesystem::path dataFolder,
               engine::Log* log = nullptr);

  // Edits are allowed once the values are loaded.
  bool CanChangeValue = false;
  // The panel with the sliders; shown by OpenSettingsPanel.
  engine::Ref<engine::GameObject> settingsPanel;

  void OpenSettingsPanel();
  // A slider moved: its object name is the key. An integer key stores the value
  // truncated toward zero, a float key stores it as it is, a key the store does not
  // hold is not written; then all sixty-five values are read again.
  void ChangeValue(std::string_view sliderName, float sliderValue);

  // Reads the sixty-five values. A missing value, or one that would stop the game
  // (see TuningCheck), falls back to its default with a log line naming the key;
  // values in range are taken as stored.
  void LoadPreferenceValues();

  void SetFloat(std::string_view key, float value);
  void SetInt(std::string_view key, int value);
  float GetFloat(std::string_view key) const;
  int GetInt(std::string_view key) const;

  std::filesystem::path GetPath() const;   // the progress document
  std::filesystem::path GetPath2() const;  // the game-data file

 protected:
  void Awake() override;

 private:
  engine::Prefs& prefs_;
  RemoteConfigManager& config_;
  std::filesystem::path dataFolder_;
  engine::Log* log_;
};

}  // namespace town
