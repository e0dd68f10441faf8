#pragma once
// A plain object, made on first use and kept for the process: the "playing" flag
// and the settings-panel channel through which the settings panels open and close
// each other (a button raises it with true and its panel's name, a panel with false
// and its own name; each enabled panel reacts only to its own name).
#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/scene.h"  // the weak handle resolves through the scene

namespace town {

class GameManager {
 public:
  using BoolDelegate = std::function<void(bool)>;
  using Vector3Delegate = std::function<void(engine::Vec3)>;
  using SettingDelegate = std::function<void(bool value, const std::string& settingName)>;

  static GameManager& Instance();
  // Drops the instance; the next Instance() makes a new one. For tests and for a
  // new game start.
  static void Reset();

  // Set by level start once the board is built.
  bool isPlaying = false;
  // The backdrop behind an open settings panel; the button that opens a panel
  // stores its own backdrop here.
  engine::Ref<engine::GameObject> settingBG;
  // The settings-panel channel (value, settingName).
  engine::Event<bool, const std::string&> _setting;

 private:
  GameManager() = default;
  static constinit inline std::unique_ptr<GameManager> instance{};
};

}  // namespace town
