#pragma once
// Every tuning value of the game, written once:
//   X(field, key, type, default, origin, check)
// field   the member of RemoteConfigManager (names and spellings are the game's own)
// key     the remote-settings lookup key; "" when the value is never looked up. A
//         preference value is stored under its field name instead.
// type    Int (int32), Float (float32), Bool, Text, FloatList
// default the built-in default. Preference values start at 0 in a new tuning object
//         and this default is what the data-version check writes to the store.
// origin  BuiltIn, Preference, or the settings group of SetAll that looks it up
// check   which values are accepted from the preference store and the tuning file
//
// RemoteConfigManager declares its members from this list, the field table behind
// --print-tuning is built from it, and the tests hold it against their own table.
#include "services/default_tuning_documents.h"

#define TOWNLINK_REMOTE_CONFIG_VALUES(X)                                                                       \
  /* Level order and level documents */                                                                        \
  X(DefaultLevelPattern, "", Text, "Tutorial/L1/L2/L3/L4/L5/L6", BuiltIn, Any)                                 \
  X(RemoteLevelPattern, "", Text, "", BuiltIn, Any) /* SetLevelSettings copies DefaultLevelPattern */          \
  X(DefaultLevelRemoteSettings, "", Text, DefaultLevelRemoteSettingsDocument(), BuiltIn, Any)                  \
  X(LevelRemoteSettings, "LevelRemoteSettings", Text, "", LevelSettings, Any) /* copy of the above */          \
  X(isRemoteLevelSettingsActive, "isRemoteLevelSettingsActive", Int, 1, LevelSettings, Any)                    \
  X(ChallengeLevelOrder, "ChallengeLevelOrder", Text, "CL5/CL6/CL1/CL4/CL3/CL2", LevelSettings, Any)           \
  X(ChallengeLevelOpenOrder, "ChallengeLevelOpenOrder", Text, "7/12/17/22/27/32", LevelSettings, Any)          \
  X(ChallengeEarnMoneyOrder, "ChallengeEarnMoneyOrder", Text, "300/400/500/600/750/1000", LevelSettings, Any)  \
  X(ChallengeMenuActivate, "ChallengeMenuActivate", Int, 8, LevelSettings, Any)                                \
  X(ThemeJson, "ThemeRemoteData", Text, DefaultThemeDocument(), LevelSettings, Any)                            \
  /* Vehicles, traffic, level stages */                                                                        \
  X(RemoteZoomEnabled, "remoteZoomEnabled", Int, 1, LevelSettings, Any)                                        \
  X(RemoteMoveEnabled, "RemoteMoveEnabled", Int, 1, LevelSettings, Any)                                        \
  X(RemoteStopMaxTime, "RemoteStopMaxTime", Float, 3.0f, LevelSettings, Any)                                   \
  X(RemoteStopResetMaxTime, "RemoteStopResetMaxTime", Float, 1.0f, LevelSettings, Any)                         \
  X(DefaultCarSpeed, "DefaultCarSpeed", Float, 15.0f, LevelSettings, Any)                                      \
  X(CarInitialSpeed, "CarInitialSpeed", Float, 100.0f, LevelSettings, Any)                                     \
  X(IsEnterReverseOneWay, "IsEnterReverseOneWay", Int, 0, LevelSettings, Any)                                  \
  X(PoolingActive, "PoolingActive", Int, 1, LevelSettings, Any)                                                \
  X(DrawRoadCorrection, "DrawRoadCorrection", Int, 0, LevelSettings, Any)                                      \
  X(EnterRoadProfit, "EnterRoadProfit", Int, 10, LevelSettings, Any)                                           \
  X(JunctionOncePassCount, "", Int, 10, BuiltIn, Any)                                                          \
  X(IsMoreCarSpawnForTime, "", Bool, false, BuiltIn, Any)                                                      \
  X(RequestGroceryMarketRequestMax, "", Int, 10, BuiltIn, Any)                                                 \
  X(RequestClothesMarketRequestMax, "", Int, 15, BuiltIn, Any)                                                 \
  X(RequestElectronicMarketRequestMax, "", Int, 20, BuiltIn, Any)                                              \
  X(SpeedUpMultipler, "", Float, 1.5f, BuiltIn, Any)                                                           \
  X(OneDayTimeHowmanySeconds, "", Int, 30, BuiltIn, Any)                                                       \
  /* Advertising and result screens */                                                                         \
  X(IsRatingShow, "IsRatingShow", Int, 5, LevelSettings, Any)                                                  \
  X(InterstitialStartLevel, "InterstitialStartLevel", Int, 2, AdsSettings, Any)                                \
  X(InterstitialCountDown, "InterstitialCountDown", Float, 30.0f, AdsSettings, Any)                            \
  X(InterstitialActive, "InterstitialActive", Int, 1, AdsSettings, Any)                                        \
  X(BannerActive, "", Int, 0, BuiltIn, Any) /* SetAdsSettings sets it to 0 again */                            \
  X(RewardedActive, "RewardedActive", Int, 1, AdsSettings, Any)                                                \
  X(WideLevelsFirstAdsDelayTime, "WideLevelsFirstAdsDelayTime", Int, 120, LevelSettings, Any)                  \
  X(WideLevelAdsShowDelayTime, "WideLevelAdsShowDelayTime", Int, 50, LevelSettings, Any)                       \
  X(WideLevelAdsShowForceDelayTime, "WideLevelAdsShowForceDelayTime", Int, 60, LevelSettings, Any)             \
  X(WideLevelAdsForceActive, "WideLevelAdsForceActive", Int, 0, LevelSettings, Any)                            \
  /* Map */                                                                                                    \
  X(MapActivate, "MapActivate", Int, 3, MapSettings, Any)                                                      \
  X(MapLandingFrequency, "MapLandingFrequency", Int, 1, MapSettings, Any)                                      \
  X(ShowBuildingsOnMap, "ShowBuildingsOnMap", Int, 0, MapSettings, Any)                                        \
  /* Device quality */                                                                                         \
  X(ToggleShadowForAll, "ToggleShadowForAll", Int, 1, QualitySettings, Any)                                    \
  X(ToggleShadowForVeryLowEnd, "ToggleShadowForVeryLowEnd", Int, 0, QualitySettings, Any)                      \
  X(ToggleShadowForLowEnd, "ToggleShadowForLowEnd", Int, 0, QualitySettings, Any)                              \
  X(ToggleShadowForNormalLevel, "ToggleShadowForNormalLevel", Int, 1, QualitySettings, Any)                    \
  X(ToggleShadowForHighEnd, "ToggleShadowForHighEnd", Int, 1, QualitySettings, Any)                            \
  X(QualityIndexForVeryLowEnd, "QualityIndexForVeryLowEnd", Int, 0, QualitySettings, Any)                      \
  X(QualityIndexForLowEnd, "QualityIndexForLowEnd", Int, 0, QualitySettings, Any)                              \
  X(QualityIndexForNormalLevel, "QualityIndexForNormalLevel", Int, 3, QualitySettings, Any)                    \
  X(QualityIndexForHighEnd, "QualityIndexForHighEnd", Int, 3, QualitySettings, Any) /* then = ...HighEndIOS */ \
  X(AndroidRamValues, "AndroidRamValue", Text, "7.3/5.3/3.6", QualitySettings, Any)                            \
  X(RenderScaleForVeryLowEnd, "RenderScaleForVeryLowEnd", Float, 0.5f, QualitySettings, Any)                   \
  X(RenderScaleForLowEnd, "RenderScaleForLowEnd", Float, 0.7f, QualitySettings, Any)                           \
  X(RenderScaleForNormalLevel, "RenderScaleForNormalLevel", Float, 1.0f, QualitySettings, Any)                 \
  X(RenderScaleForHighEnd, "RenderScaleForHighEnd", Float, 1.0f, QualitySettings, Any)                         \
  X(ToggleShadowForAllIOS, "ToggleShadowForAllIOS", Int, 2, QualitySettings, Any)                              \
  X(ToggleShadowForLowEndIOS, "ToggleShadowForLowEndIOS", Int, 0, QualitySettings, Any)                        \
  X(ToggleShadowForNormalLevelIOS, "ToggleShadowForNormalLevelIOS", Int, 0, QualitySettings, Any)              \
  X(ToggleShadowForHighEndIOS, "ToggleShadowForHighEndIOS", Int, 2, QualitySettings, Any)                      \
  X(QualityIndexForLowEndIOS, "QualityIndexForLowEndIOS", Int, 2, QualitySettings, Any)                        \
  X(QualityIndexForNormalLevelIOS, "QualityIndexForNormalLevelIOS", Int, 3, QualitySettings, Any)              \
  X(QualityIndexForHighEndIOS, "QualityIndexForHighEndIOS", Int, 3, QualitySettings, Any)                      \
  X(RenderScaleForLowEndIOS, "RenderScaleForLowEndIOS", Float, 0.7f, QualitySettings, Any)                     \
  X(RenderScaleForNormalLevelIOS, "RenderScaleForNormalLevelIOS", Float, 0.8f, QualitySettings, Any)           \
  X(RenderScaleForHighEndIOS, "RenderScaleForHighEndIOS", Float, 1.0f, QualitySettings, Any)                   \
  /* Construction prices */                                                                                    \
  X(RoadBuyCost, "", Int, 300, BuiltIn, Any)                                                                   \
  X(RoadCountForEveryBuyCost, "", Int, 30, BuiltIn, Any)                                                       \
  X(DeleteBuyCost, "", Int, 400, BuiltIn, Any)                                                                 \
  X(DeleteCountForEveryBuyCost, "", Int, 30, BuiltIn, Any)                                                     \
  X(DeleteorNoRoadCarCost, "", Int, 30, BuiltIn, Any)                                                          \
  X(HouseDefaultBuyCost, "", Int, 100, BuiltIn, Any)                                                           \
  /* Store expenses */                                                                                         \
  X(GroceryExpenceTime, "", Int, 5, BuiltIn, Any)                                                              \
  X(ClothesExpenceTime, "", Int, 10, BuiltIn, Any)                                                             \
  X(ElectronicExpenceTime, "", Int, 15, BuiltIn, Any)                                                          \
  X(GroceryExpenceCost, "", Int, 250, BuiltIn, Any)                                                            \
  X(ClothesExpenceCost, "", Int, 500, BuiltIn, Any)                                                            \
  X(ElectronicExpenceCost, "", Int, 1000, BuiltIn, Any)                                                        \
  X(GroceryUpgradeMultipler, "", Int, 100, BuiltIn, Any)                                                       \
  X(ClothesUpgradeMultipler, "", Int, 200, BuiltIn, Any)                                                       \
  X(ElectronicUpgradeMultipler, "", Int, 400, BuiltIn, Any)                                                    \
  X(GroceryLevel2Cost, "", Int, 1000, BuiltIn, Any)                                                            \
  X(ClothesLevel2Cost, "", Int, 2000, BuiltIn, Any)                                                            \
  X(ElectronicLevel2Cost, "", Int, 2500, BuiltIn, Any)                                                         \
  X(GroceryLevel3Cost, "", Int, 1500, BuiltIn, Any)                                                            \
  X(ClothesLevel3Cost, "", Int, 2500, BuiltIn, Any)                                                            \
  X(ElectronicLevel3Cost, "", Int, 3000, BuiltIn, Any)                                                         \
  X(GroceryCarCost, "", Int, 50, BuiltIn, Any)                                                                 \
  X(ClothesCarCost, "", Int, 100, BuiltIn, Any)                                                                \
  X(ElectronicCarCost, "", Int, 200, BuiltIn, Any)                                                             \
  X(GroceryCarUpgradeMultipler, "", Int, 10, BuiltIn, Any)                                                     \
  X(ClothesCarUpgradeMultipler, "", Int, 20, BuiltIn, Any)                                                     \
  X(ElectronicCarUpgradeMultipler, "", Int, 40, BuiltIn, Any)                                                  \
  /* Economy values kept in the preference store (the key is the field name) */                                \
  X(CargoSpawnTime, "CargoSpawnTime", Float, 20.0f, Preference, Positive)                                      \
  X(CargoCount, "CargoCount", Int, 2, Preference, Any)                                                         \
  X(CarSpawnTimeGrocery, "CarSpawnTimeGrocery", Float, 20.0f, Preference, Positive)                            \
  X(CarCountGrocery, "CarCountGrocery", Int, 2, Preference, Any)                                               \
  X(CarSpawnTimeClothes, "CarSpawnTimeClothes", Float, 20.0f, Preference, Positive)                            \
  X(CarCountClothes, "CarCountClothes", Int, 1, Preference, Any)                                               \
  X(CarSpawnTimeElectronic, "CarSpawnTimeElectronic", Float, 20.0f, Preference, Positive)                      \
  X(CarCountElectronic, "CarCountElectronic", Int, 1, Preference, Any)                                         \
  X(GroceryBuyCost, "GroceryBuyCost", Int, 250, Preference, Any)                                               \
  X(ClothesBuyCost, "ClothesBuyCost", Int, 1250, Preference, Any)                                              \
  X(ElectronicBuyCost, "ElectronicBuyCost", Int, 1500, Preference, Any)                                        \
  X(GroceryBuyCostMultipler, "GroceryBuyCostMultipler", Float, 4.0f, Preference, Any)                          \
  X(ClothesBuyCostMultipler, "ClothesBuyCostMultipler", Float, 2.0f, Preference, Any)                          \
  X(ElectronicBuyCostMultipler, "ElectronicBuyCostMultipler", Float, 2.0f, Preference, Any)                    \
  X(GroceryStoreUpgradeCost, "GroceryStoreUpgradeCost", Int, 1000, Preference, Any)                            \
  X(ClothesStoreUpgradeCost, "ClothesStoreUpgradeCost", Int, 500, Preference, Any)                             \
  X(ElectronicStoreUpgradeCost, "ElectronicStoreUpgradeCost", Int, 500, Preference, Any)                       \
  X(GroceryStoreUpgradeCostMultipler, "GroceryStoreUpgradeCostMultipler", Float, 3.0f, Preference, Any)        \
  X(ClothesStoreUpgradeCostMultipler, "ClothesStoreUpgradeCostMultipler", Float, 3.0f, Preference, Any)        \
  X(ElectronicStoreUpgradeCostMultipler, "ElectronicStoreUpgradeCostMultipler", Float, 3.0f, Preference, Any)  \
  X(GrocerySpeedBaseValue, "GrocerySpeedBaseValue", Float, 4.0f, Preference, Positive)                         \
  X(ClothesSpeedBaseValue, "ClothesSpeedBaseValue", Float, 6.0f, Preference, Positive)                         \
  X(ElectronicSpeedBaseValue, "ElectronicSpeedBaseValue", Float, 6.0f, Preference, Positive)                   \
  X(GrocerySpeedBaseValueMultipler, "GrocerySpeedBaseValueMultipler", Float, 1.25f, Preference, BelowTwo)      \
  X(ClothesSpeedBaseValueMultipler, "ClothesSpeedBaseValueMultipler", Float, 1.1f, Preference, BelowTwo)       \
  X(ElectronicSpeedBaseValueMultipler, "ElectronicSpeedBaseValueMultipler", Float, 1.1f, Preference, BelowTwo) \
  X(GrocerySpeedDivideCount, "GrocerySpeedDivideCount", Int, 9, Preference, Positive)                          \
  X(ClothesSpeedDivideCount, "ClothesSpeedDivideCount", Int, 15, Preference, Positive)                         \
  X(ElectronicSpeedDivideCount, "ElectronicSpeedDivideCount", Int, 15, Preference, Positive)                   \
  X(GrocerySpeedUpgradeCost, "GrocerySpeedUpgradeCost", Int, 20, Preference, Any)                              \
  X(ClothesSpeedUpgradeCost, "ClothesSpeedUpgradeCost", Int, 100, Preference, Any)                             \
  X(ElectronicSpeedUpgradeCost, "ElectronicSpeedUpgradeCost", Int, 100, Preference, Any)                       \
  X(GrocerySpeedUpgradeCostMultipler, "GrocerySpeedUpgradeCostMultipler", Float, 1.75f, Preference, Any)       \
  X(ClothesSpeedUpgradeCostMultipler, "ClothesSpeedUpgradeCostMultipler", Float, 1.5f, Preference, Any)        \
  X(ElectronicSpeedUpgradeCostMultipler, "ElectronicSpeedUpgradeCostMultipler", Float, 1.5f, Preference, Any)  \
  X(GroceryEarningBaseValue, "GroceryEarningBaseValue", Int, 50, Preference, Any)                              \
  X(ClothesEarningBaseValue, "ClothesEarningBaseValue", Int, 60, Preference, Any)                              \
  X(ElectronicEarningBaseValue, "ElectronicEarningBaseValue", Int, 70, Preference, Any)                        \
  X(GroceryEarningBaseValueMultipler, "GroceryEarningBaseValueMultipler", Float, 1.1f, Preference, Any)        \
  X(ClothesEarningBaseValueMultipler, "ClothesEarningBaseValueMultipler", Float, 1.1f, Preference, Any)        \
  X(ElectronicEarningBaseValueMultipler, "ElectronicEarningBaseValueMultipler", Float, 1.1f, Preference, Any)  \
  X(GroceryEarningDivideCount, "GroceryEarningDivideCount", Int, 9, Preference, Positive)                      \
  X(ClothesEarningDivideCount, "ClothesEarningDivideCount", Int, 15, Preference, Positive)                     \
  X(ElectronicEarningDivideCount, "ElectronicEarningDivideCount", Int, 15, Preference, Positive)               \
  X(GroceryEarningUpgradeCost, "GroceryEarningUpgradeCost", Int, 30, Preference, Any)                          \
  X(ClothesEarningUpgradeCost, "ClothesEarningUpgradeCost", Int, 100, Preference, Any)                         \
  X(ElectronicEarningUpgradeCost, "ElectronicEarningUpgradeCost", Int, 100, Preference, Any)                   \
  X(GroceryEarningUpgradeCostMultipler, "GroceryEarningUpgradeCostMultipler", Float, 2.0f, Preference, Any)    \
  X(ClothesEarningUpgradeCostMultipler, "ClothesEarningUpgradeCostMultipler", Float, 1.5f, Preference, Any)    \
  X(ElectronicEarningUpgradeCostMultipler, "ElectronicEarningUpgradeCostMultipler", Float, 1.5f, Preference, Any) \
  X(GroceryStockBaseValue, "GroceryStockBaseValue", Int, 15, Preference, Positive)                             \
  X(ClothesStockBaseValue, "ClothesStockBaseValue", Int, 15, Preference, Positive)                             \
  X(ElectronicStockBaseValue, "ElectronicStockBaseValue", Int, 18, Preference, Positive)                       \
  X(GroceryStockBaseValueMultipler, "GroceryStockBaseValueMultipler", Float, 1.2f, Preference, AtLeastOne)     \
  X(ClothesStockBaseValueMultipler, "ClothesStockBaseValueMultipler", Float, 1.1f, Preference, AtLeastOne)     \
  X(ElectronicStockBaseValueMultipler, "ElectronicStockBaseValueMultipler", Float, 1.1f, Preference, AtLeastOne) \
  X(GroceryStockDivideCount, "GroceryStockDivideCount", Int, 9, Preference, Positive)                          \
  X(ClothesStockDivideCount, "ClothesStockDivideCount", Int, 15, Preference, Positive)                         \
  X(ElectronicStockDivideCount, "ElectronicStockDivideCount", Int, 15, Preference, Positive)                   \
  X(GroceryStockUpgradeCost, "GroceryStockUpgradeCost", Int, 40, Preference, Any)                              \
  X(ClothesStockUpgradeCost, "ClothesStockUpgradeCost", Int, 100, Preference, Any)                             \
  X(ElectronicStockUpgradeCost, "ElectronicStockUpgradeCost", Int, 100, Preference, Any)                       \
  X(GroceryStockUpgradeCostMultipler, "GroceryStockUpgradeCostMultipler", Float, 1.75f, Preference, Any)       \
  X(ClothesStockUpgradeCostMultipler, "ClothesStockUpgradeCostMultipler", Float, 1.5f, Preference, Any)        \
  X(ElectronicStockUpgradeCostMultipler, "ElectronicStockUpgradeCostMultipler", Float, 1.5f, Preference, Any)  \
  /* Happiness sets (key = prefix + set name) */                                                               \
  X(AngerPercentage1_Set1, "AngerPercentage1_Set1", Int, 2, HappinessSet1, Any)                                \
  X(AngerPercentage1_Set2, "AngerPercentage1_Set2", Int, 2, HappinessSet2, Any)                                \
  X(HappinessDelta1_Set1, "HappinessDelta1_Set1", Int, 6, HappinessSet1, Any)                                  \
  X(HappinessDelta1_Set2, "HappinessDelta1_Set2", Int, 30, HappinessSet2, Any)                                 \
  X(AngerPercentage2_Set1, "AngerPercentage2_Set1", Int, 10, HappinessSet1, Any)                               \
  X(AngerPercentage2_Set2, "AngerPercentage2_Set2", Int, 10, HappinessSet2, Any)                               \
  X(HappinessDelta2_Set1, "HappinessDelta2_Set1", Int, 2, HappinessSet1, Any)                                  \
  X(HappinessDelta2_Set2, "HappinessDelta2_Set2", Int, 10, HappinessSet2, Any)                                 \
  X(AngerPercentage3_Set1, "AngerPercentage3_Set1", Int, 20, HappinessSet1, Any)                               \
  X(AngerPercentage3_Set2, "AngerPercentage3_Set2", Int, 20, HappinessSet2, Any)                               \
  X(HappinessDelta3_Set1, "HappinessDelta3_Set1", Int, 0, HappinessSet1, Any)                                  \
  X(HappinessDelta3_Set2, "HappinessDelta3_Set2", Int, 0, HappinessSet2, Any)                                  \
  X(AngerPercentage4_Set1, "AngerPercentage4_Set1", Int, 30, HappinessSet1, Any)                               \
  X(AngerPercentage4_Set2, "AngerPercentage4_Set2", Int, 30, HappinessSet2, Any)                               \
  X(HappinessDelta4_Set1, "HappinessDelta4_Set1", Int, -1, HappinessSet1, Any)                                 \
  X(HappinessDelta4_Set2, "HappinessDelta4_Set2", Int, -1, HappinessSet2, Any)                                 \
  X(AngerPercentage5_Set1, "AngerPercentage5_Set1", Int, 100, HappinessSet1, Any)                              \
  X(AngerPercentage5_Set2, "AngerPercentage5_Set2", Int, 100, HappinessSet2, Any)                              \
  X(HappinessDelta5_Set1, "HappinessDelta5_Set1", Int, -2, HappinessSet1, Any)                                 \
  X(HappinessDelta5_Set2, "HappinessDelta5_Set2", Int, -2, HappinessSet2, Any)                                 \
  /* Other carried values */                                                                                   \
  X(StartHappinessDelayTime, "StartHappinessDelayTime", Float, 10.0f, LevelSettings, Any)                      \
  X(SwitchHappinessDelayTime, "SwitchHappinessDelayTime", Float, 15.0f, LevelSettings, Any)                    \
  X(WideLevelsCostMultipliers, "WideLevelsCostMultipliers", Text,                                              \
    "1.0/1.0/1.2/1.3/1.4/1.5/1.5/1.5/1.5/1.6/1.7/1.8/1.9/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0/" \
    "2.0/2.0/2.0/2.0/2.0/2.0/2.0/2.0",                                                                         \
    LevelSettings, Any)                                                                                        \
  X(CostMultiplers, "", FloatList, TuningCpp_FloatList{}, BuiltIn, Any)                                        \
  X(IsWideLevelsActive, "IsWideLevelsActive", Int, 0, LevelSettings, Any)                                      \
  X(WideLevelHappinesSpeed, "WideLevelHappinesSpeed", Float, 0.4f, LevelSettings, Any)                         \
  X(WideLevelZoomIn, "WideLevelZoomIn", Int, 275, LevelSettings, Any)                                          \
  X(WideLevelZoomOut, "WideLevelZoomOut", Int, 400, LevelSettings, Any)                                        \
  X(PowerUpFrequency, "PowerUpFrequency", Int, 5, LevelSettings, Any)                                          \
  X(GiveLightsAnyway, "GiveLightsAnyway", Int, 16, LevelSettings, Any)                                         \
  X(GiveFootbridgesAnyway, "GiveFootbridgesAnyway", Int, 16, LevelSettings, Any)                               \
  X(GivePoliceAnyway, "GivePoliceAnyway", Int, 20, LevelSettings, Any)                                         \
  X(TrafficLightPopupEnabled, "TraffigLightPopupEnabled", Int, 0, LevelSettings, Any)                          \
  X(RewardPerLevel, "RewardPerLevel", Int, 100, CurrencySettings, Any)                                         \
  X(ExtraRoadCost, "ExtraRoadCost", Int, 250, CurrencySettings, Any)                                           \
  X(ExtraLightCost, "ExtraLightCost", Int, 250, CurrencySettings, Any)                                         \
  X(ExtraCrossWalkCost, "ExtraCrossWalkCost", Int, 250, CurrencySettings, Any)                                 \
  X(ExtraPoliceCost, "ExtraPoliceCost", Int, 500, CurrencySettings, Any)                                       \
  X(ExtraDeleteCost, "ExtraDeleteCost", Int, 500, CurrencySettings, Any)                                       \
  X(ExtraTimeCost, "ExtraTimeCost", Int, 250, CurrencySettings, Any)                                           \
  X(SpeedUpCost, "SpeedUpCost", Int, 250, CurrencySettings, Any)                                               \
  X(BuyTimeCost, "", Int, 250, BuiltIn, Any)                                                                   \
  X(InterLocation, "InterLocation", Int, 2, CurrencySettings, Any)                                             \
  X(StoreStockUpgradeCost, "", Int, 100, BuiltIn, Any)                                                         \
  X(StoreEarnUpgradeCost, "", Int, 120, BuiltIn, Any)                                                          \
  X(StoreSpeedUpgradeCost, "", Int, 140, BuiltIn, Any)                                                         \
  X(IsRemoteWorking, "IsRemoteWorking", Int, 0, RemoteCheck, Any)
