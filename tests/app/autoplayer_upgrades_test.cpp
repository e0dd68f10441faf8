// The autoplayer upgrades stores the way a person does: it taps a store, presses the
// panel's buy buttons (every purchase goes through the panel, which reports it) and
// closes the panel again, spending only what it holds above its reserve.
#include <gtest/gtest.h>

#include <string>

#include "app/play/autoplayer.h"
#include "board/store.h"
#include "economy/analytics_sink.h"
#include "economy/upgrade.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/game_boot.h"
#include "game/level_scene.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "tests/support/temp_folder.h"
#include "traffic/path_calculation_controller.h"

namespace town {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool IsUpgradeReport(const std::string& name) {
  return name == "Store-Size-Upgrade" || name == "Store-Stock-Upgrade" || name == "Store-Earning-Upgrade" ||
         name == "Store-Car-Speed-Upgrade";
}

TEST(AutoplayerUpgrades, BuysThroughThePanelAboveItsReserveAndClosesThePanel) {
  engine::TempFolder data;
  SaveLoad::ResetInMemory();
  engine::Log log;
  engine::Random random(3);
  GameBoot boot(BootOptions::Resolve(data.Path(), {}), log);
  engine::Scene scene;
  boot.Start(scene);
  SaveLoad::Save(SaveKeys::_level.Key, 3);  // L2: a grocery and a clothes store
  const LevelScene level = BuildLevelScene(scene, ContentFolder(), boot.Prefs(), log, &random);
  engine::Input& input = scene.System<engine::Input>();
  Autoplayer player(scene, level.camera);

  int openFrames = 0;
  int longestOpen = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    player.Step(input);
    scene.Step(kFrame);
    const engine::GameObject* panel = Upgrade::Instance ? Upgrade::Instance->UpgradeUi.Get() : nullptr;
    openFrames = panel && panel->ActiveInHierarchy() ? openFrames + 1 : 0;
    longestOpen = std::max(longestOpen, openFrames);
  }

  int levelsBought = 0;
  for (const engine::Ref<Store>& store : PathCalculationController::Instance->AllStoresInScene)
    if (const Store* s = store.Get())
      levelsBought += s->StoreLevel + s->StoreStockLevel + s->StoreEarningLevel + s->StoreSpeedLevel;
  int reports = 0;
  for (const AnalyticsEvent& event : scene.System<AnalyticsSink>().Events()) {
    if (!IsUpgradeReport(event.name)) continue;
    ++reports;
    ASSERT_EQ(event.parameters.size(), 2u);
    EXPECT_GE(std::stoi(event.parameters[1].second), Autoplayer::kUpgradeReserve) << event.name;
  }
  EXPECT_GT(levelsBought, 0);
  EXPECT_EQ(reports, levelsBought);
  // A visit is a tap, a few purchases and the close: never a panel left open.
  EXPECT_GT(longestOpen, 0);
  EXPECT_LT(longestOpen, 15 * 60);
}

}  // namespace
}  // namespace town
