#pragma once
// A level scene reduced to what a store's economy reads: the tuning object with the
// shipped defaults (preference values included), the play state and speed switch,
// the day clock, the upgrade component with its grocery lists, and stores cloned
// from the shipped templates and started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/building_template_loader.h"
#include "board/store.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "economy/day_management.h"
#include "economy/traffic_controller.h"
#include "economy/upgrade.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/remote_config_manager.h"
#include "tests/board/board_fixture.h"

namespace town::testing {

// The tuning object as the game has it once the preference values are loaded.
inline std::unique_ptr<RemoteConfigManager> TuningWithDefaults() {
  auto config = std::make_unique<RemoteConfigManager>();
  for (const TuningField& field : RemoteConfigManager::Fields())
    if (field.origin == TuningOrigin::Preference) config->Assign(field, field.defaultValue, TuningSource::Default);
  return config;
}

inline std::shared_ptr<const engine::ObjectTemplate> ShippedStoreTemplate(const std::string& name) {
  static std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> loaded;
  auto& entry = loaded[name];
  if (!entry) {
    std::vector<ContentError> errors;
    entry = LoadBuildingTemplate(ShippedCellTemplatePath().parent_path() / name, errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
  }
  return entry;
}

// The decoration cars shown on the park area of a size level.
inline int ParkedCars(const Store& store, int level) {
  int parked = 0;
  for (const StorePark& spot : store.ParkAreas.at(static_cast<size_t>(level)).ParkingArea)
    parked += spot.Active && spot.Car && spot.Car->ActiveSelf();
  return parked;
}

class StoreTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  StoreTest() {
    GlobalVariables::Reset();
    GlobalVariables::RemoteConfig = TuningWithDefaults();
    traffic = &scene.CreateObject("TrafficController").AddComponent<TrafficController>(prefs);
    traffic->playerState = TrafficController::PlayerState::play;
    day = &scene.CreateObject("DayManagement").AddComponent<DayManagement>();
    day->IsTimeActivate = true;
    upgrade = &scene.CreateObject("Upgrade").AddComponent<Upgrade>();
  }
  ~StoreTest() override {
    LevelManager::Instance = nullptr;
    GlobalVariables::Reset();
  }

  // A store of `kind` from a shipped template, started (its first frame has run).
  Store& NewStore(StoreTypes kind, const std::string& file = "store3x2.json") {
    const auto tmpl = ShippedStoreTemplate(file);
    if (!tmpl) throw std::runtime_error("no template " + file);
    engine::GameObject& object = scene.Instantiate(*tmpl);
    Store* store = object.GetComponent<Store>();
    store->StoreType = kind;
    scene.Step(kFrame);
    return *store;
  }

  // The tutorial level is playing: the level manager says so.
  void PlayTutorialLevel() {
    engine::GameObject& holder = scene.CreateObject("LevelManager");
    holder.SetActive(false);  // its start-up reads the saved level; only the flag matters here
    LevelManager& manager = holder.AddComponent<LevelManager>(std::vector<LevelPatternData>{});
    manager.IsTutorial = true;
    LevelManager::Instance = &manager;
  }

  // Frames of `seconds` of game time.
  void Run(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) scene.Step(kFrame);
  }

  static std::string Label(const Store& store) {
    const engine::Label* label = store.StockUis.empty() ? nullptr : store.StockUis.front().Get();
    for (const auto& shown : store.StockUis)
      if (shown && shown->Owner().ActiveInHierarchy()) label = shown.Get();
    return label ? label->text : "<no label>";
  }

  engine::Scene scene;
  engine::Prefs prefs;
  TrafficController* traffic = nullptr;
  DayManagement* day = nullptr;
  Upgrade* upgrade = nullptr;
};

}  // namespace town::testing
