// The tuning panel's start-up: the data-version check, the sixty-five economy
// values from the preference store, their fallbacks, and the debug sliders.
#include "services/game_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <memory>

#include "engine/io.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/data_version_check.h"
#include "services/remote_config_manager.h"
#include "support/temp_folder.h"

namespace town {
namespace {

class GameSettingsTest : public testing::Test {
 protected:
  std::filesystem::path PrefsFile() const { return folder_ / "prefs.json"; }

  // One start of the game: a fresh preference store read from disk, a fresh tuning
  // object, and the tuning panel created in a scene.
  GameSettings& Start() {
    scene_.reset();  // the previous start's panel refers to the previous store
    prefs_ = std::make_unique<engine::Prefs>(PrefsFile(), &log_);
    config_ = std::make_unique<RemoteConfigManager>();
    scene_ = std::make_unique<engine::Scene>();
    return scene_->CreateObject("GameSettings").AddComponent<GameSettings>(*prefs_, *config_, folder_.Path(), &log_);
  }

  std::string PrefsBytes() const { return engine::ReadFile(PrefsFile()).value_or("<none>"); }

  engine::TempFolder folder_;
  engine::Log log_;
  std::unique_ptr<engine::Prefs> prefs_;
  std::unique_ptr<RemoteConfigManager> config_;
  std::unique_ptr<engine::Scene> scene_;
};

TEST_F(GameSettingsTest, AFreshInstallWritesVersionThreeAndEveryEconomyDefault) {
  GameSettings& settings = Start();
  EXPECT_TRUE(settings.CanChangeValue);
  EXPECT_EQ(prefs_->GetInt("Version"), 3);
  EXPECT_EQ(prefs_->GetInt("GroceryBuyCost"), 250);
  EXPECT_EQ(prefs_->GetFloat("GrocerySpeedBaseValueMultipler"), 1.25f);
  EXPECT_EQ(prefs_->GetFloat("CargoSpawnTime"), 20.0f);
  EXPECT_FALSE(prefs_->Dirty()) << "the reset batch is saved at once";
  for (const TuningField& field : RemoteConfigManager::Fields()) {
    if (field.origin != TuningOrigin::Preference) continue;
    SCOPED_TRACE(field.field);
    EXPECT_TRUE(prefs_->HasKey(field.field));
    EXPECT_EQ(config_->ValueOf(field), field.defaultValue);
    EXPECT_EQ(config_->SourceOf(field), TuningSource::Preference);
  }
  // Integers are integer preferences and floats float ones.
  EXPECT_EQ(prefs_->GetFloat("GroceryBuyCost", -1.0f), -1.0f);
  EXPECT_EQ(prefs_->GetInt("CargoSpawnTime", -1), -1);
}

TEST_F(GameSettingsTest, ASecondStartRewritesNothingAndKeepsEditedValues) {
  Start();
  prefs_->SetInt("CargoCount", 5);
  prefs_->Save();
  const std::string before = PrefsBytes();
  const auto writtenAt = std::filesystem::last_write_time(PrefsFile());

  Start();
  EXPECT_EQ(config_->CargoCount, 5);
  EXPECT_FALSE(prefs_->Dirty());
  prefs_->Save();  // writes only when something changed
  EXPECT_EQ(PrefsBytes(), before);
  EXPECT_EQ(std::filesystem::last_write_time(PrefsFile()), writtenAt);
}

TEST_F(GameSettingsTest, ANewDataVersionWipesEveryPreferenceAndBothSaveFiles) {
  {
    engine::Prefs old(PrefsFile());
    old.SetInt("Version", 2);
    old.SetInt("MyMoney", 777);
    old.SetInt("GroceryBuyCost", 1);
    old.SetString("SelectedStateName", "Ohio");
    old.Save();
  }
  std::ofstream(folder_ / "SaveData.json") << "{}";
  std::ofstream(folder_ / "GameData.tovrin") << "old";

  Start();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "SaveData.json"));
  EXPECT_FALSE(std::filesystem::exists(folder_ / "GameData.tovrin"));
  EXPECT_FALSE(prefs_->HasKey("MyMoney"));
  EXPECT_FALSE(prefs_->HasKey("SelectedStateName"));
  EXPECT_EQ(prefs_->GetInt("Version"), 3);
  EXPECT_EQ(config_->GroceryBuyCost, 250);
  // The wipe reached the file, not just memory.
  EXPECT_FALSE(engine::Prefs(PrefsFile()).HasKey("MyMoney"));
}

TEST_F(GameSettingsTest, AFileThatCannotBeDeletedDoesNotStopTheReset) {
  // A folder in place of the game-data file cannot be removed as a file.
  std::filesystem::create_directories(folder_ / "GameData.tovrin" / "inside");
  {
    engine::Prefs old(PrefsFile());
    old.SetInt("MyMoney", 777);
    old.Save();
  }
  Start();
  EXPECT_FALSE(prefs_->HasKey("MyMoney"));
  EXPECT_EQ(prefs_->GetInt("Version"), 3);
}

TEST_F(GameSettingsTest, TheCheckAloneReportsWhetherItReset) {
  engine::Prefs prefs;
  EXPECT_TRUE(DataVersionCheck::Run(prefs, folder_.Path(), &log_));
  EXPECT_TRUE(log_.Contains("Data version -1 is not 3"));
  EXPECT_FALSE(DataVersionCheck::Run(prefs, folder_.Path(), &log_));
}

struct Fallback {
  const char* key;
  float stored;  // written as the key's type
  float loaded;
  bool logged;
};

class GameSettingsFallback : public GameSettingsTest, public testing::WithParamInterface<Fallback> {};

TEST_P(GameSettingsFallback, AValueThatWouldStopTheGameFallsBackToItsDefault) {
  const Fallback& c = GetParam();
  Start();
  const TuningField& field = *RemoteConfigManager::FindField(c.key);
  if (field.type == TuningType::Int)
    prefs_->SetInt(c.key, static_cast<int>(c.stored));
  else
    prefs_->SetFloat(c.key, c.stored);
  prefs_->Save();
  log_.ClearLines();

  Start();
  const TuningValue value = config_->ValueOf(field);
  if (field.type == TuningType::Int)
    EXPECT_EQ(value, TuningValue(static_cast<int32_t>(c.loaded)));
  else
    EXPECT_EQ(value, TuningValue(c.loaded));
  EXPECT_EQ(log_.Contains("Preference \"" + std::string(c.key) + "\""), c.logged)
      << testing::PrintToString(log_.Lines());
  EXPECT_EQ(config_->SourceOf(field), c.logged ? TuningSource::Default : TuningSource::Preference);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GameSettingsFallback,
    testing::Values(
        // Periods: zero or negative spawn times would spawn every frame.
        Fallback{"CargoSpawnTime", 0.0f, 20.0f, true}, Fallback{"CarSpawnTimeGrocery", -5.0f, 20.0f, true},
        Fallback{"CarSpawnTimeClothes", 0.25f, 0.25f, false},
        // Release intervals: a zero base, or a growth of 2 or more, makes the interval zero or negative.
        Fallback{"ElectronicSpeedBaseValue", 0.0f, 6.0f, true},
        Fallback{"ClothesSpeedBaseValueMultipler", 2.0f, 1.1f, true},
        Fallback{"ClothesSpeedBaseValueMultipler", 1.9f, 1.9f, false},
        // Track sizes are divisors.
        Fallback{"GrocerySpeedDivideCount", 0.0f, 9.0f, true}, Fallback{"ClothesEarningDivideCount", -1.0f, 15.0f, true},
        Fallback{"ElectronicStockDivideCount", 3.0f, 3.0f, false},
        // Stock capacity: a size of zero, or a growth that truncates it to zero.
        Fallback{"ClothesStockBaseValue", 0.0f, 15.0f, true},
        Fallback{"GroceryStockBaseValueMultipler", 0.5f, 1.2f, true},
        Fallback{"GroceryStockBaseValueMultipler", 1.0f, 1.0f, false},
        // Not a divisor or a period: kept as stored, even when odd.
        Fallback{"CarCountGrocery", 0.0f, 0.0f, false}, Fallback{"GroceryBuyCost", 0.0f, 0.0f, false},
        Fallback{"ClothesBuyCostMultipler", -2.0f, -2.0f, false},
        // Not a number at all.
        Fallback{"GroceryBuyCostMultipler", std::numeric_limits<float>::quiet_NaN(), 4.0f, true},
        Fallback{"CargoSpawnTime", std::numeric_limits<float>::infinity(), 20.0f, true}),
    [](const testing::TestParamInfo<Fallback>& info) {
      return std::string(info.param.key) + "_" + std::to_string(info.index);
    });

TEST(EconomyValueChecks, GuardExactlyThePeriodsDivisorsAndSizes) {
  // Spawn periods, release intervals and their growth, track sizes (divisors), and
  // stock capacity and its growth. Everything else is taken as stored.
  const std::map<std::string_view, TuningCheck> guarded = {
      {"CargoSpawnTime", TuningCheck::Positive},
      {"CarSpawnTimeGrocery", TuningCheck::Positive},
      {"CarSpawnTimeClothes", TuningCheck::Positive},
      {"CarSpawnTimeElectronic", TuningCheck::Positive},
      {"GrocerySpeedBaseValue", TuningCheck::Positive},
      {"ClothesSpeedBaseValue", TuningCheck::Positive},
      {"ElectronicSpeedBaseValue", TuningCheck::Positive},
      {"GrocerySpeedBaseValueMultipler", TuningCheck::BelowTwo},
      {"ClothesSpeedBaseValueMultipler", TuningCheck::BelowTwo},
      {"ElectronicSpeedBaseValueMultipler", TuningCheck::BelowTwo},
      {"GrocerySpeedDivideCount", TuningCheck::Positive},
      {"ClothesSpeedDivideCount", TuningCheck::Positive},
      {"ElectronicSpeedDivideCount", TuningCheck::Positive},
      {"GroceryEarningDivideCount", TuningCheck::Positive},
      {"ClothesEarningDivideCount", TuningCheck::Positive},
      {"ElectronicEarningDivideCount", TuningCheck::Positive},
      {"GroceryStockBaseValue", TuningCheck::Positive},
      {"ClothesStockBaseValue", TuningCheck::Positive},
      {"ElectronicStockBaseValue", TuningCheck::Positive},
      {"GroceryStockBaseValueMultipler", TuningCheck::AtLeastOne},
      {"ClothesStockBaseValueMultipler", TuningCheck::AtLeastOne},
      {"ElectronicStockBaseValueMultipler", TuningCheck::AtLeastOne},
      {"GroceryStockDivideCount", TuningCheck::Positive},
      {"ClothesStockDivideCount", TuningCheck::Positive},
      {"ElectronicStockDivideCount", TuningCheck::Positive},
  };
  for (const TuningField& field : RemoteConfigManager::Fields()) {
    const auto it = guarded.find(field.field);
    EXPECT_EQ(field.check, it == guarded.end() ? TuningCheck::Any : it->second) << field.field;
  }
}

TEST_F(GameSettingsTest, AValueMissingOrOfTheWrongTypeFallsBackToItsDefault) {
  Start();
  prefs_->DeleteKey("CargoCount");
  prefs_->SetString("GroceryBuyCost", "cheap");
  prefs_->SetFloat("StockBaseValue", 3.0f);  // not one of ours: ignored
  prefs_->SetFloat("ClothesStockBaseValue", 20.0f);
  prefs_->Save();
  log_.ClearLines();
  Start();
  EXPECT_EQ(config_->CargoCount, 2);
  EXPECT_EQ(config_->GroceryBuyCost, 250);
  EXPECT_EQ(config_->ClothesStockBaseValue, 15);
  EXPECT_TRUE(log_.Contains("Preference \"CargoCount\" is missing or not an integer; using the default 2"));
  EXPECT_TRUE(log_.Contains("Preference \"GroceryBuyCost\""));
  EXPECT_TRUE(log_.Contains("Preference \"ClothesStockBaseValue\""));
}

TEST_F(GameSettingsTest, SlidersStoreIntegersTruncatedAndFloatsAsTheyAreThenReload) {
  GameSettings& settings = Start();
  settings.ChangeValue("CargoCount", 3.7f);
  settings.ChangeValue("CargoSpawnTime", 12.5f);
  settings.ChangeValue("GroceryBuyCost", -3.7f);
  EXPECT_EQ(prefs_->GetInt("CargoCount"), 3);
  EXPECT_EQ(prefs_->GetFloat("CargoSpawnTime"), 12.5f);
  EXPECT_EQ(prefs_->GetInt("GroceryBuyCost"), -3);
  EXPECT_EQ(config_->CargoCount, 3);
  EXPECT_EQ(config_->CargoSpawnTime, 12.5f);

  // A key the store does not hold is not written.
  settings.ChangeValue("NotAKey", 5.0f);
  EXPECT_FALSE(prefs_->HasKey("NotAKey"));

  // Before the panel allows edits nothing is written.
  settings.CanChangeValue = false;
  settings.ChangeValue("CargoCount", 9.0f);
  EXPECT_EQ(prefs_->GetInt("CargoCount"), 3);
  settings.OpenSettingsPanel();
  EXPECT_TRUE(settings.CanChangeValue);
}

TEST_F(GameSettingsTest, ForwardsToThePreferenceStoreAndNamesTheTwoDataFiles) {
  GameSettings& settings = Start();
  settings.SetInt("TutLevel", 4);
  settings.SetFloat("Zoom", 1.5f);
  EXPECT_EQ(settings.GetInt("TutLevel"), 4);
  EXPECT_EQ(settings.GetFloat("Zoom"), 1.5f);
  EXPECT_EQ(settings.GetPath(), folder_ / "SaveData.json");
  EXPECT_EQ(settings.GetPath2(), folder_ / "GameData.tovrin");
}

}  // namespace
}  // namespace town
