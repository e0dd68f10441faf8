// The tuning table held against the game's published list of tuning values. The
// expected rows below are typed from that list, not from the code: a wrong default,
// key, type or settings group in remote_config_values.h fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/remote_config_manager.h"
#include "services/remote_settings.h"

namespace town {
namespace {

using O = TuningOrigin;

struct Expected {
  const char* field;
  const char* key;  // "" when never looked up
  TuningType type;
  TuningValue value;
  TuningOrigin origin;
};

TuningValue I(int32_t v) { return v; }
TuningValue F(float v) { return v; }
TuningValue B(bool v) { return v; }
TuningValue T(const char* v) { return std::string(v); }
// The two built-in documents are checked by their own tests below.
const TuningValue kDocument = std::string("<document>");

constexpr TuningType kInt = TuningType::Int, kFloat = TuningType::Float, kText = TuningType::Text,
                     kBool = TuningType::Bool;

const std::vector<Expected>& ExpectedTable() {
  static const std::vector<Expected> rows = {
      // Level order and level documents
      {"DefaultLevelPattern", "", kText, T("Tutorial/L1/L2/L3/L4/L5/L6"), O::BuiltIn},
      {"RemoteLevelPattern", "", kText, T(""), O::BuiltIn},
      {"DefaultLevelRemoteSettings", "", kText, kDocument, O::BuiltIn},
      {"LevelRemoteSettings", "LevelRemoteSettings", kText, T(""), O::LevelSettings},
      {"isRemoteLevelSettingsActive", "isRemoteLevelSettingsActive", kInt, I(1), O::LevelSettings},
      {"ChallengeLevelOrder", "ChallengeLevelOrder", kText, T("CL5/CL6/CL1/CL4/CL3/CL2"), O::LevelSettings},
      {"ChallengeLevelOpenOrder", "ChallengeLevelOpenOrder", kText, T("7/12/17/22/27/32"), O::LevelSettings},
      {"ChallengeEarnMoneyOrder", "ChallengeEarnMoneyOrder", kText, T("300/400/500/600/750/1000"), O::LevelSettings},
      {"ChallengeMenuActivate", "ChallengeMenuActivate", kInt, I(8), O::LevelSettings},
      {"ThemeJson", "ThemeRemoteData", kText, kDocument, O::LevelSettings},
      // Vehicles, traffic, level stages
      {"RemoteZoomEnabled", "remoteZoomEnabled", kInt, I(1), O::LevelSettings},
      {"RemoteMoveEnabled", "RemoteMoveEnabled", kInt, I(1), O::LevelSettings},
      {"RemoteStopMaxTime", "RemoteStopMaxTime", kFloat, F(3), O::LevelSettings},
      {"RemoteStopResetMaxTime", "RemoteStopResetMaxTime", kFloat, F(1), O::LevelSettings},
      {"DefaultCarSpeed", "DefaultCarSpeed", kFloat, F(15), O::LevelSettings},
      {"CarInitialSpeed", "CarInitialSpeed", kFloat, F(100), O::LevelSettings},
      {"IsEnterReverseOneWay", "IsEnterReverseOneWay", kInt, I(0), O::LevelSettings},
      {"PoolingActive", "PoolingActive", kInt, I(1), O::LevelSettings},
      {"DrawRoadCorrection", "DrawRoadCorrection", kInt, I(0), O::LevelSettings},
      {"EnterRoadProfit", "EnterRoadProfit", kInt, I(10), O::LevelSettings},
      {"JunctionOncePassCount", "", kInt, I(10), O::BuiltIn},
      {"IsMoreCarSpawnForTime", "", kBool, B(false), O::BuiltIn},
      {"RequestGroceryMarketRequestMax", "", kInt, I(10), O::BuiltIn},
      {"RequestClothesMarketRequestMax", "", kInt, I(15), O::BuiltIn},
      {"RequestElectronicMarketRequestMax", "", kInt, I(20), O::BuiltIn},
      {"SpeedUpMultipler", "", kFloat, F(1.5f), O::BuiltIn},
      {"OneDayTimeHowmanySeconds", "", kInt, I(30), O::BuiltIn},
      // Advertising and result screens
      {"IsRatingShow", "IsRatingShow", kInt, I(5), O::LevelSettings},
      {"InterstitialStartLevel", "InterstitialStartLevel", kInt, I(2), O::AdsSettings},
      {"InterstitialCountDown", "InterstitialCountDown", kFloat, F(30), O::AdsSettings},
      {"InterstitialActive", "InterstitialActive", kInt, I(1), O::AdsSettings},
      {"BannerActive", "", kInt, I(0), O::BuiltIn},
      {"RewardedActive", "RewardedActive", kInt, I(1), O::AdsSettings},
      {"WideLevelsFirstAdsDelayTime", "WideLevelsFirstAdsDelayTime", kInt, I(120), O::LevelSettings},
      {"WideLevelAdsShowDelayTime", "WideLevelAdsShowDelayTime", kInt, I(50), O::LevelSettings},
      {"WideLevelAdsShowForceDelayTime", "WideLevelAdsShowForceDelayTime", kInt, I(60), O::LevelSettings},
      {"WideLevelAdsForceActive", "WideLevelAdsForceActive", kInt, I(0), O::LevelSettings},
      // Map
      {"MapActivate", "MapActivate", kInt, I(3), O::MapSettings},
      {"MapLandingFrequency", "MapLandingFrequency", kInt, I(1), O::MapSettings},
      {"ShowBuildingsOnMap", "ShowBuildingsOnMap", kInt, I(0), O::MapSettings},
      // Device quality
      {"ToggleShadowForAll", "ToggleShadowForAll", kInt, I(1), O::QualitySettings},
      {"ToggleShadowForVeryLowEnd", "ToggleShadowForVeryLowEnd", kInt, I(0), O::QualitySettings},
      {"ToggleShadowForLowEnd", "ToggleShadowForLowEnd", kInt, I(0), O::QualitySettings},
      {"ToggleShadowForNormalLevel", "ToggleShadowForNormalLevel", kInt, I(1), O::QualitySettings},
      {"ToggleShadowForHighEnd", "ToggleShadowForHighEnd", kInt, I(1), O::QualitySettings},
      {"QualityIndexForVeryLowEnd", "QualityIndexForVeryLowEnd", kInt, I(0), O::QualitySettings},
      {"QualityIndexForLowEnd", "QualityIndexForLowEnd", kInt, I(0), O::QualitySettings},
      {"QualityIndexForNormalLevel", "QualityIndexForNormalLevel", kInt, I(3), O::QualitySettings},
      {"QualityIndexForHighEnd", "QualityIndexForHighEnd", kInt, I(3), O::QualitySettings},
      {"AndroidRamValues", "AndroidRamValue", kText, T("7.3/5.3/3.6"), O::QualitySettings},
      {"RenderScaleForVeryLowEnd", "RenderScaleForVeryLowEnd", kFloat, F(0.5f), O::QualitySettings},
      {"RenderScaleForLowEnd", "RenderScaleForLowEnd", kFloat, F(0.7f), O::QualitySettings},
      {"RenderScaleForNormalLevel", "RenderScaleForNormalLevel", kFloat, F(1), O::QualitySettings},
      {"RenderScaleForHighEnd", "RenderScaleForHighEnd", kFloat, F(1), O::QualitySettings},
      {"ToggleShadowForAllIOS", "ToggleShadowForAllIOS", kInt, I(2), O::QualitySettings},
      {"ToggleShadowForLowEndIOS", "ToggleShadowForLowEndIOS", kInt, I(0), O::QualitySettings},
      {"ToggleShadowForNormalLevelIOS", "ToggleShadowForNormalLevelIOS", kInt, I(0), O::QualitySettings},
      {"ToggleShadowForHighEndIOS", "ToggleShadowForHighEndIOS", kInt, I(2), O::QualitySettings},
      {"QualityIndexForLowEndIOS", "QualityIndexForLowEndIOS", kInt, I(2), O::QualitySettings},
      {"QualityIndexForNormalLevelIOS", "QualityIndexForNormalLevelIOS", kInt, I(3), O::QualitySettings},
      {"QualityIndexForHighEndIOS", "QualityIndexForHighEndIOS", kInt, I(3), O::QualitySettings},
      {"RenderScaleForLowEndIOS", "RenderScaleForLowEndIOS", kFloat, F(0.7f), O::QualitySettings},
      {"RenderScaleForNormalLevelIOS", "RenderScaleForNormalLevelIOS", kFloat, F(0.8f), O::QualitySettings},
      {"RenderScaleForHighEndIOS", "RenderScaleForHighEndIOS", kFloat, F(1), O::QualitySettings},
      // Construction prices
      {"RoadBuyCost", "", kInt, I(300), O::BuiltIn},
      {"RoadCountForEveryBuyCost", "", kInt, I(30), O::BuiltIn},
      {"DeleteBuyCost", "", kInt, I(400), O::BuiltIn},
      {"DeleteCountForEveryBuyCost", "", kInt, I(30), O::BuiltIn},
      {"DeleteorNoRoadCarCost", "", kInt, I(30), O::BuiltIn},
      {"HouseDefaultBuyCost", "", kInt, I(100), O::BuiltIn},
      // Store expenses: grocery, clothes, electronic
      {"GroceryExpenceTime", "", kInt, I(5), O::BuiltIn},
      {"ClothesExpenceTime", "", kInt, I(10), O::BuiltIn},
      {"ElectronicExpenceTime", "", kInt, I(15), O::BuiltIn},
      {"GroceryExpenceCost", "", kInt, I(250), O::BuiltIn},
      {"ClothesExpenceCost", "", kInt, I(500), O::BuiltIn},
      {"ElectronicExpenceCost", "", kInt, I(1000), O::BuiltIn},
      {"GroceryUpgradeMultipler", "", kInt, I(100), O::BuiltIn},
      {"ClothesUpgradeMultipler", "", kInt, I(200), O::BuiltIn},
      {"ElectronicUpgradeMultipler", "", kInt, I(400), O::BuiltIn},
      {"GroceryLevel2Cost", "", kInt, I(1000), O::BuiltIn},
      {"ClothesLevel2Cost", "", kInt, I(2000), O::BuiltIn},
      {"ElectronicLevel2Cost", "", kInt, I(2500), O::BuiltIn},
      {"GroceryLevel3Cost", "", kInt, I(1500), O::BuiltIn},
      {"ClothesLevel3Cost", "", kInt, I(2500), O::BuiltIn},
      {"ElectronicLevel3Cost", "", kInt, I(3000), O::BuiltIn},
      {"GroceryCarCost", "", kInt, I(50), O::BuiltIn},
      {"ClothesCarCost", "", kInt, I(100), O::BuiltIn},
      {"ElectronicCarCost", "", kInt, I(200), O::BuiltIn},
      {"GroceryCarUpgradeMultipler", "", kInt, I(10), O::BuiltIn},
      {"ClothesCarUpgradeMultipler", "", kInt, I(20), O::BuiltIn},
      {"ElectronicCarUpgradeMultipler", "", kInt, I(40), O::BuiltIn},
      // Preference-backed economy values (key = field name)
      {"CargoSpawnTime", "CargoSpawnTime", kFloat, F(20), O::Preference},
      {"CargoCount", "CargoCount", kInt, I(2), O::Preference},
      {"CarSpawnTimeGrocery", "CarSpawnTimeGrocery", kFloat, F(20), O::Preference},
      {"CarCountGrocery", "CarCountGrocery", kInt, I(2), O::Preference},
      {"CarSpawnTimeClothes", "CarSpawnTimeClothes", kFloat, F(20), O::Preference},
      {"CarCountClothes", "CarCountClothes", kInt, I(1), O::Preference},
      {"CarSpawnTimeElectronic", "CarSpawnTimeElectronic", kFloat, F(20), O::Preference},
      {"CarCountElectronic", "CarCountElectronic", kInt, I(1), O::Preference},
      {"GroceryBuyCost", "GroceryBuyCost", kInt, I(250), O::Preference},
      {"ClothesBuyCost", "ClothesBuyCost", kInt, I(1250), O::Preference},
      {"ElectronicBuyCost", "ElectronicBuyCost", kInt, I(1500), O::Preference},
      {"GroceryBuyCostMultipler", "GroceryBuyCostMultipler", kFloat, F(4), O::Preference},
      {"ClothesBuyCostMultipler", "ClothesBuyCostMultipler", kFloat, F(2), O::Preference},
      {"ElectronicBuyCostMultipler", "ElectronicBuyCostMultipler", kFloat, F(2), O::Preference},
      {"GroceryStoreUpgradeCost", "GroceryStoreUpgradeCost", kInt, I(1000), O::Preference},
      {"ClothesStoreUpgradeCost", "ClothesStoreUpgradeCost", kInt, I(500), O::Preference},
      {"ElectronicStoreUpgradeCost", "ElectronicStoreUpgradeCost", kInt, I(500), O::Preference},
      {"GroceryStoreUpgradeCostMultipler", "GroceryStoreUpgradeCostMultipler", kFloat, F(3), O::Preference},
      {"ClothesStoreUpgradeCostMultipler", "ClothesStoreUpgradeCostMultipler", kFloat, F(3), O::Preference},
      {"ElectronicStoreUpgradeCostMultipler", "ElectronicStoreUpgradeCostMultipler", kFloat, F(3), O::Preference},
      {"GrocerySpeedBaseValue", "GrocerySpeedBaseValue", kFloat, F(4), O::Preference},
      {"ClothesSpeedBaseValue", "ClothesSpeedBaseValue", kFloat, F(6), O::Preference},
      {"ElectronicSpeedBaseValue", "ElectronicSpeedBaseValue", kFloat, F(6), O::Preference},
      {"GrocerySpeedBaseValueMultipler", "GrocerySpeedBaseValueMultipler", kFloat, F(1.25f), O::Preference},
      {"ClothesSpeedBaseValueMultipler", "ClothesSpeedBaseValueMultipler", kFloat, F(1.1f), O::Preference},
      {"ElectronicSpeedBaseValueMultipler", "ElectronicSpeedBaseValueMultipler", kFloat, F(1.1f), O::Preference},
      {"GrocerySpeedDivideCount", "GrocerySpeedDivideCount", kInt, I(9), O::Preference},
      {"ClothesSpeedDivideCount", "ClothesSpeedDivideCount", kInt, I(15), O::Preference},
      {"ElectronicSpeedDivideCount", "ElectronicSpeedDivideCount", kInt, I(15), O::Preference},
      {"GrocerySpeedUpgradeCost", "GrocerySpeedUpgradeCost", kInt, I(20), O::Preference},
      {"ClothesSpeedUpgradeCost", "ClothesSpeedUpgradeCost", kInt, I(100), O::Preference},
      {"ElectronicSpeedUpgradeCost", "ElectronicSpeedUpgradeCost", kInt, I(100), O::Preference},
      {"GrocerySpeedUpgradeCostMultipler", "GrocerySpeedUpgradeCostMultipler", kFloat, F(1.75f), O::Preference},
      {"ClothesSpeedUpgradeCostMultipler", "ClothesSpeedUpgradeCostMultipler", kFloat, F(1.5f), O::Preference},
      {"ElectronicSpeedUpgradeCostMultipler", "ElectronicSpeedUpgradeCostMultipler", kFloat, F(1.5f), O::Preference},
      {"GroceryEarningBaseValue", "GroceryEarningBaseValue", kInt, I(50), O::Preference},
      {"ClothesEarningBaseValue", "ClothesEarningBaseValue", kInt, I(60), O::Preference},
      {"ElectronicEarningBaseValue", "ElectronicEarningBaseValue", kInt, I(70), O::Preference},
      {"GroceryEarningBaseValueMultipler", "GroceryEarningBaseValueMultipler", kFloat, F(1.1f), O::Preference},
      {"ClothesEarningBaseValueMultipler", "ClothesEarningBaseValueMultipler", kFloat, F(1.1f), O::Preference},
      {"ElectronicEarningBaseValueMultipler", "ElectronicEarningBaseValueMultipler", kFloat, F(1.1f), O::Preference},
      {"GroceryEarningDivideCount", "GroceryEarningDivideCount", kInt, I(9), O::Preference},
      {"ClothesEarningDivideCount", "ClothesEarningDivideCount", kInt, I(15), O::Preference},
      {"ElectronicEarningDivideCount", "ElectronicEarningDivideCount", kInt, I(15), O::Preference},
      {"GroceryEarningUpgradeCost", "GroceryEarningUpgradeCost", kInt, I(30), O::Preference},
      {"ClothesEarningUpgradeCost", "ClothesEarningUpgradeCost", kInt, I(100), O::Preference},
      {"ElectronicEarningUpgradeCost", "ElectronicEarningUpgradeCost", kInt, I(100), O::Preference},
      {"GroceryEarningUpgradeCostMultipler", "GroceryEarningUpgradeCostMultipler", kFloat, F(2), O::Preference},
      {"ClothesEarningUpgradeCostMultipler", "ClothesEarningUpgradeCostMultipler", kFloat, F(1.5f), O::Preference},
      {"ElectronicEarningUpgradeCostMultipler", "ElectronicEarningUpgradeCostMultipler", kFloat, F(1.5f),
       O::Preference},
      {"GroceryStockBaseValue", "GroceryStockBaseValue", kInt, I(15), O::Preference},
      {"ClothesStockBaseValue", "ClothesStockBaseValue", kInt, I(15), O::Preference},
      {"ElectronicStockBaseValue", "ElectronicStockBaseValue", kInt, I(18), O::Preference},
      {"GroceryStockBaseValueMultipler", "GroceryStockBaseValueMultipler", kFloat, F(1.2f), O::Preference},
      {"ClothesStockBaseValueMultipler", "ClothesStockBaseValueMultipler", kFloat, F(1.1f), O::Preference},
      {"ElectronicStockBaseValueMultipler", "ElectronicStockBaseValueMultipler", kFloat, F(1.1f), O::Preference},
      {"GroceryStockDivideCount", "GroceryStockDivideCount", kInt, I(9), O::Preference},
      {"ClothesStockDivideCount", "ClothesStockDivideCount", kInt, I(15), O::Preference},
      {"ElectronicStockDivideCount", "ElectronicStockDivideCount", kInt, I(15), O::Preference},
      {"GroceryStockUpgradeCost", "GroceryStockUpgradeCost", kInt, I(40), O::Preference},
      {"ClothesStockUpgradeCost", "ClothesStockUpgradeCost", kInt, I(100), O::Preference},
      {"ElectronicStockUpgradeCost", "ElectronicStockUpgradeCost", kInt, I(100), O::Preference},
      {"GroceryStockUpgradeCostMultipler", "GroceryStockUpgradeCostMultipler", kFloat, F(1.75f), O::Preference},
      {"ClothesStockUpgradeCostMultipler", "ClothesStockUpgradeCostMultipler", kFloat, F(1.5f), O::Preference},
      {"ElectronicStockUpgradeCostMultipler", "ElectronicStockUpgradeCostMultipler", kFloat, F(1.5f), O::Preference},
      // Happiness sets
      {"AngerPercentage1_Set1", "AngerPercentage1_Set1", kInt, I(2), O::HappinessSet1},
      {"AngerPercentage1_Set2", "AngerPercentage1_Set2", kInt, I(2), O::HappinessSet2},
      {"HappinessDelta1_Set1", "HappinessDelta1_Set1", kInt, I(6), O::HappinessSet1},
      {"HappinessDelta1_Set2", "HappinessDelta1_Set2", kInt, I(30), O::HappinessSet2},
      {"AngerPercentage2_Set1", "AngerPercentage2_Set1", kInt, I(10), O::HappinessSet1},
      {"AngerPercentage2_Set2", "AngerPercentage2_Set2", kInt, I(10), O::HappinessSet2},
      {"HappinessDelta2_Set1", "HappinessDelta2_Set1", kInt, I(2), O::HappinessSet1},
      {"HappinessDelta2_Set2", "HappinessDelta2_Set2", kInt, I(10), O::HappinessSet2},
      {"AngerPercentage3_Set1", "AngerPercentage3_Set1", kInt, I(20), O::HappinessSet1},
      {"AngerPercentage3_Set2", "AngerPercentage3_Set2", kInt, I(20), O::HappinessSet2},
      {"HappinessDelta3_Set1", "HappinessDelta3_Set1", kInt, I(0), O::HappinessSet1},
      {"HappinessDelta3_Set2", "HappinessDelta3_Set2", kInt, I(0), O::HappinessSet2},
      {"AngerPercentage4_Set1", "AngerPercentage4_Set1", kInt, I(30), O::HappinessSet1},
      {"AngerPercentage4_Set2", "AngerPercentage4_Set2", kInt, I(30), O::HappinessSet2},
      {"HappinessDelta4_Set1", "HappinessDelta4_Set1", kInt, I(-1), O::HappinessSet1},
      {"HappinessDelta4_Set2", "HappinessDelta4_Set2", kInt, I(-1), O::HappinessSet2},
      {"AngerPercentage5_Set1", "AngerPercentage5_Set1", kInt, I(100), O::HappinessSet1},
      {"AngerPercentage5_Set2", "AngerPercentage5_Set2", kInt, I(100), O::HappinessSet2},
      {"HappinessDelta5_Set1", "HappinessDelta5_Set1", kInt, I(-2), O::HappinessSet1},
      {"HappinessDelta5_Set2", "HappinessDelta5_Set2", kInt, I(-2), O::HappinessSet2},
      // Other carried values
      {"StartHappinessDelayTime", "StartHappinessDelayTime", kFloat, F(10), O::LevelSettings},
      {"SwitchHappinessDelayTime", "SwitchHappinessDelayTime", kFloat, F(15), O::LevelSettings},
      {"WideLevelsCostMultipliers", "WideLevelsCostMultipliers", kText,
       T("1.0/1.0/1.2/1.3/1.4/1.5/1.5/1.5/1.5/1.6/1.7/1.8/1.9/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/"
         "2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0"),
       O::LevelSettings},
      {"CostMultiplers", "", TuningType::FloatList, TuningValue(std::vector<float>{}), O::BuiltIn},
      {"IsWideLevelsActive", "IsWideLevelsActive", kInt, I(0), O::LevelSettings},
      {"WideLevelHappinesSpeed", "WideLevelHappinesSpeed", kFloat, F(0.4f), O::LevelSettings},
      {"WideLevelZoomIn", "WideLevelZoomIn", kInt, I(275), O::LevelSettings},
      {"WideLevelZoomOut", "WideLevelZoomOut", kInt, I(400), O::LevelSettings},
      {"PowerUpFrequency", "PowerUpFrequency", kInt, I(5), O::LevelSettings},
      {"GiveLightsAnyway", "GiveLightsAnyway", kInt, I(16), O::LevelSettings},
      {"GiveFootbridgesAnyway", "GiveFootbridgesAnyway", kInt, I(16), O::LevelSettings},
      {"GivePoliceAnyway", "GivePoliceAnyway", kInt, I(20), O::LevelSettings},
      {"TrafficLightPopupEnabled", "TraffigLightPopupEnabled", kInt, I(0), O::LevelSettings},
      {"RewardPerLevel", "RewardPerLevel", kInt, I(100), O::CurrencySettings},
      {"ExtraRoadCost", "ExtraRoadCost", kInt, I(250), O::CurrencySettings},
      {"ExtraLightCost", "ExtraLightCost", kInt, I(250), O::CurrencySettings},
      {"ExtraCrossWalkCost", "ExtraCrossWalkCost", kInt, I(250), O::CurrencySettings},
      {"ExtraPoliceCost", "ExtraPoliceCost", kInt, I(500), O::CurrencySettings},
      {"ExtraDeleteCost", "ExtraDeleteCost", kInt, I(500), O::CurrencySettings},
      {"ExtraTimeCost", "ExtraTimeCost", kInt, I(250), O::CurrencySettings},
      {"SpeedUpCost", "SpeedUpCost", kInt, I(250), O::CurrencySettings},
      {"BuyTimeCost", "", kInt, I(250), O::BuiltIn},
      {"InterLocation", "InterLocation", kInt, I(2), O::CurrencySettings},
      {"StoreStockUpgradeCost", "", kInt, I(100), O::BuiltIn},
      {"StoreEarnUpgradeCost", "", kInt, I(120), O::BuiltIn},
      {"StoreSpeedUpgradeCost", "", kInt, I(140), O::BuiltIn},
      {"IsRemoteWorking", "IsRemoteWorking", kInt, I(0), O::RemoteCheck},
  };
  return rows;
}

TEST(TuningTable, HoldsExactlyTheExpectedValuesWithTheirKeysTypesDefaultsAndGroups) {
  ASSERT_EQ(RemoteConfigManager::Fields().size(), ExpectedTable().size());
  for (const Expected& row : ExpectedTable()) {
    SCOPED_TRACE(row.field);
    const TuningField* field = RemoteConfigManager::FindField(row.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->key, row.key);
    EXPECT_EQ(field->type, row.type);
    EXPECT_EQ(field->origin, row.origin);
    if (row.value != kDocument) {
      EXPECT_EQ(field->defaultValue, row.value);
    }
  }
}

TEST(TuningTable, CountsSixtyFivePreferenceValuesAndNinetyFiveLookupKeysAllDistinct) {
  int preferences = 0;
  std::set<std::string_view> keys;
  for (const TuningField& field : RemoteConfigManager::Fields()) {
    preferences += field.origin == TuningOrigin::Preference;
    if (field.IsLookedUp()) {
      EXPECT_TRUE(keys.insert(field.key).second) << field.key;
    }
  }
  EXPECT_EQ(preferences, 65);
  EXPECT_EQ(keys.size(), 95u);
}

TEST(TuningTable, AFreshTuningObjectHoldsTheDefaultsAndZeroForPreferenceValues) {
  const RemoteConfigManager config;
  for (const TuningField& field : RemoteConfigManager::Fields()) {
    SCOPED_TRACE(field.field);
    const TuningValue value = config.ValueOf(field);
    EXPECT_EQ(config.SourceOf(field), TuningSource::Default);
    if (field.origin == TuningOrigin::Preference) {
      EXPECT_EQ(value, field.type == TuningType::Int ? TuningValue(int32_t{0}) : TuningValue(0.0f));
    } else if (field.field != "RemoteLevelPattern" && field.field != "LevelRemoteSettings") {
      EXPECT_EQ(value, field.defaultValue);
    }
  }
}

TEST(TuningTable, SetLevelSettingsCopiesTheDefaultLevelOrderAndSettings) {
  const RemoteConfigManager config;
  EXPECT_EQ(config.RemoteLevelPattern, "Tutorial/L1/L2/L3/L4/L5/L6");
  EXPECT_EQ(config.LevelRemoteSettings, config.DefaultLevelRemoteSettings);
  EXPECT_FALSE(config.LevelRemoteSettings.empty());
}

// A tuning file that overrides every looked-up key with a value unlike its default
// shows that the settings groups of SetAll look up each key (and only those).
nlohmann::json OverrideEveryKey() {
  nlohmann::json file = nlohmann::json::object();
  int n = 1000;
  for (const Expected& row : ExpectedTable()) {
    if (row.origin == O::BuiltIn || row.origin == O::Preference) continue;
    ++n;
    if (row.type == kInt) file[row.key] = n;
    if (row.type == kFloat) file[row.key] = n + 0.5;
    if (row.type == kText) file[row.key] = "override " + std::to_string(n);
  }
  return file;
}

TEST(TuningTable, SetAllLooksUpEveryKeyOfItsGroups) {
  const nlohmann::json file = OverrideEveryKey();
  auto settings = std::make_shared<RemoteSettings>(RemoteSettings::FromJsonText(file.dump(), "test", nullptr));
  ASSERT_EQ(settings->Count(), 95u);
  const RemoteConfigManager config(settings);
  for (const Expected& row : ExpectedTable()) {
    SCOPED_TRACE(row.field);
    const TuningField& field = *RemoteConfigManager::FindField(row.field);
    const TuningValue value = config.ValueOf(field);
    if (row.origin == O::Preference) continue;
    if (row.origin == O::BuiltIn) {
      if (row.value != kDocument && std::string_view(row.field) != "RemoteLevelPattern") {
        EXPECT_EQ(value, row.value);
      }
      continue;
    }
    if (std::string_view(row.field) == "QualityIndexForHighEnd") continue;  // copied from the IOS value, below
    const nlohmann::json& given = file[row.key];
    if (row.type == kInt) {
      EXPECT_EQ(value, I(given.get<int>()));
    }
    if (row.type == kFloat) {
      EXPECT_EQ(value, F(given.get<float>()));
    }
    if (row.type == kText) {
      EXPECT_EQ(value, T(given.get<std::string>().c_str()));
    }
    EXPECT_EQ(config.SourceOf(field), TuningSource::TuningFile);
  }
  EXPECT_EQ(config.QualityIndexForHighEnd, config.QualityIndexForHighEndIOS);
  EXPECT_EQ(config.QualityIndexForHighEndIOS, file["QualityIndexForHighEndIOS"].get<int>());
  EXPECT_EQ(config.BannerActive, 0);
}

TEST(TuningTable, HappinessSettingsTakeOnlyTheTwoKnownSetNames) {
  nlohmann::json file;
  file["HappinessDelta1_Set1"] = 77;
  file["HappinessDelta1_Set2"] = 88;
  auto settings = std::make_shared<RemoteSettings>(RemoteSettings::FromJsonText(file.dump(), "test", nullptr));
  RemoteConfigManager config(settings);
  EXPECT_EQ(config.HappinessDelta1_Set1, 77);
  EXPECT_EQ(config.HappinessDelta1_Set2, 88);
  config.HappinessDelta1_Set1 = 6;
  config.HappinessDelta1_Set2 = 30;
  config.SetHappineesSettings("Set3");
  config.SetHappineesSettings("set1");
  EXPECT_EQ(config.HappinessDelta1_Set1, 6);
  EXPECT_EQ(config.HappinessDelta1_Set2, 30);
  config.SetHappineesSettings("Set2");
  EXPECT_EQ(config.HappinessDelta1_Set1, 6);
  EXPECT_EQ(config.HappinessDelta1_Set2, 88);
}

TEST(TuningTable, LookupsAnswerWithTheirDefaultWithoutATuningFile) {
  const RemoteConfigManager config;
  EXPECT_EQ(config.GetInt("MapActivate", 42), 42);
  EXPECT_EQ(config.GetFloat("DefaultCarSpeed", 2.5f), 2.5f);
  EXPECT_EQ(config.GetString("ChallengeLevelOrder", "x"), "x");
}

TEST(DefaultLevelRemoteSettings, HasFiftyFourLevelsEachWithEveryPerLevelMemberInOrder) {
  const RemoteConfigManager config;
  const auto document = nlohmann::ordered_json::parse(config.DefaultLevelRemoteSettings);
  std::vector<std::string> expectedLevels;
  for (int n = 1; n <= 38; ++n) expectedLevels.push_back(std::to_string(n));
  for (int n = 1001; n <= 1010; ++n) expectedLevels.push_back(std::to_string(n));
  for (int n = 5001; n <= 5006; ++n) expectedLevels.push_back(std::to_string(n));
  std::vector<std::string> members = {"LevelName",    "Details",      "Roads",        "Lights",
                                      "Crosswalks",   "InitialTimeScale", "SpawnerCounts", "Junction3Min",
                                      "Junction3Max", "Junction4Min", "Junction4Max"};
  for (int j = 1; j <= 6; ++j) members.push_back("J" + std::to_string(j));
  for (char s = 'A'; s <= 'I'; ++s)
    for (const char* part : {"_Pattern", "_LoopDelayMin", "_LoopDelayMax", "_SpawnDistanceMin", "_SpawnDistanceMax"})
      members.push_back(std::string("Spawner") + s + part);

  std::vector<std::string> levels;
  for (const auto& [level, settings] : document.items()) {
    levels.push_back(level);
    std::vector<std::string> names;
    for (const auto& [name, value] : settings.items()) names.push_back(name);
    EXPECT_EQ(names, members) << "level " << level;
  }
  EXPECT_EQ(levels, expectedLevels);
}

TEST(DefaultThemeDocument, ListsTheThirtyTwoStateThemesInOrder) {
  struct Row {
    const char* state;
    const char* theme;
    int layers23;
  };
  const Row expected[] = {
      {"Washington", "Washington", 1},  {"Oregon", "PinkTown", 0},
      {"California", "California", 1}, {"Nevada", "DesertTown", 0},
      {"Idaho", "LightGreenVillage", 0}, {"Montana", "", 0},
      {"Wyoming", "Default", 0},         {"Utah", "DesertVillage", 0},
      {"Arizona", "DesertTown", 0},      {"Colorado", "BlueVillage", 0},
      {"NewMexico", "GrayVillage", 0},   {"NorthDakota", "GreenVillage", 0},
      {"SouthDakota", "BlueMidTown", 0}, {"Nebraska", "LightGreenMidTown", 0},
      {"Kansas", "GreenMidTown", 0},     {"Oklahoma", "BlueMidTown", 0},
      {"Texas", "PinkTown", 0},          {"Minnesota", "YellowMidTown", 0},
      {"Iowa", "", 0},                   {"Missouri", "", 0},
      {"Arkansas", "PurpleCityTowers", 0}, {"Louisiana", "BlueMidTown", 0},
      {"Pennsylvania", "GrayMidTown", 0}, {"NewYork", "Newyork", 1},
      {"Wisconsin", "GreenMidTown", 0},  {"Michigan", "", 0},
      {"Florida", "PinkTown", 0},        {"Alabama", "GreenMidTown", 0},
      {"Kentucky", "DarkBlueMidTown", 0}, {"Ohio", "GreenVillage", 0},
      {"Illinois", "PurpleCityTowers", 0}, {"lowa", "BlueVillage", 0},
  };
  const RemoteConfigManager config;
  const auto document = nlohmann::ordered_json::parse(config.ThemeJson);
  const auto& list = document.at("themeRemoteDatas");
  ASSERT_EQ(list.size(), std::size(expected));
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(expected[i].state);
    std::vector<std::string> names;
    for (const auto& [name, value] : list[i].items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"themeName", "stateName", "layer1", "layer2", "layer3"}));
    EXPECT_EQ(list[i]["stateName"], expected[i].state);
    EXPECT_EQ(list[i]["themeName"], expected[i].theme);
    EXPECT_EQ(list[i]["layer1"], 1);
    EXPECT_EQ(list[i]["layer2"], expected[i].layers23);
    EXPECT_EQ(list[i]["layer3"], expected[i].layers23);
  }
}

}  // namespace
}  // namespace town
