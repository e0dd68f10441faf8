// --print-tuning: one tab-separated line per tuning value.
#include "services/tuning_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/game_settings.h"
#include "services/remote_config_manager.h"
#include "services/remote_settings.h"
#include "support/temp_folder.h"

namespace town {
namespace {

std::vector<std::string> Lines(const RemoteConfigManager& config) {
  std::ostringstream out;
  PrintTuning(config, out);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::istringstream in(line);
  for (std::string column; std::getline(in, column, '\t');) columns.push_back(column);
  return columns;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PrintTuning, WritesOneLineOfFiveColumnsPerValueInTableOrder) {
  const RemoteConfigManager config;
  const std::vector<std::string> lines = Lines(config);
  ASSERT_EQ(lines.size(), RemoteConfigManager::Fields().size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> columns = Columns(lines[i]);
    ASSERT_EQ(columns.size(), 5u) << lines[i];
    EXPECT_EQ(columns[0], RemoteConfigManager::Fields()[i].field);
  }
  EXPECT_TRUE(Has(lines, "RemoteZoomEnabled\tremoteZoomEnabled\tint\t1\tdefault"));
  EXPECT_TRUE(Has(lines, "SpeedUpMultipler\t-\tfloat\t1.5\tdefault"));
  EXPECT_TRUE(Has(lines, "RenderScaleForLowEnd\tRenderScaleForLowEnd\tfloat\t0.7\tdefault"));
  EXPECT_TRUE(Has(lines, "IsMoreCarSpawnForTime\t-\tbool\tfalse\tdefault"));
  EXPECT_TRUE(Has(lines, "CostMultiplers\t-\tfloat list\t[]\tdefault"));
  EXPECT_TRUE(Has(lines, "RemoteLevelPattern\t-\ttext\tTutorial/L1/L2/L3/L4/L5/L6\tdefault"));
  // Before the tuning panel loads them, the preference values are still 0.
  EXPECT_TRUE(Has(lines, "GroceryBuyCost\tGroceryBuyCost\tint\t0\tdefault"));
}

TEST(PrintTuning, NamesTheSourceOfEachValueAfterStartUp) {
  engine::TempFolder folder;
  auto settings = std::make_shared<RemoteSettings>(
      RemoteSettings::FromJsonText(R"({"MapActivate": 5, "ChallengeLevelOrder": "A\tB\\C"})", "test", nullptr));
  RemoteConfigManager config(settings);
  engine::Prefs prefs;
  engine::Scene scene;
  scene.CreateObject("GameSettings").AddComponent<GameSettings>(prefs, config, folder.Path());

  const std::vector<std::string> lines = Lines(config);
  EXPECT_TRUE(Has(lines, "MapActivate\tMapActivate\tint\t5\ttuning file"));
  EXPECT_TRUE(Has(lines, "MapLandingFrequency\tMapLandingFrequency\tint\t1\tdefault"));
  EXPECT_TRUE(Has(lines, "GroceryBuyCost\tGroceryBuyCost\tint\t250\tpreference"));
  EXPECT_TRUE(Has(lines, "GrocerySpeedBaseValueMultipler\tGrocerySpeedBaseValueMultipler\tfloat\t1.25\tpreference"));
  // Tabs and backslashes inside a text keep the value on its line.
  EXPECT_TRUE(Has(lines, "ChallengeLevelOrder\tChallengeLevelOrder\ttext\tA\\tB\\\\C\ttuning file"));
}

}  // namespace
}  // namespace town
