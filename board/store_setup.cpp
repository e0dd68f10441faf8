// A store's economy set up when it starts: the per-kind tuning values, the stock,
// the empty queue, the queue capacity of its size level and its daily expense.
#include "board/store.h"
#include "board/store_kind_tuning.h"
#include "board/store_links.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "economy/upgrade.h"
#include "engine/scene.h"

namespace town {

void Store::InitStore() {
  // Without a tuning object the authored values stand.
  if (const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get()) {
    const StoreKindTuning tuning = TuningFor(*config, StoreType);
    StoreStockLevelMax = tuning.StockDivideCount;
    StoreSpeedLevelMax = tuning.SpeedDivideCount;
    StoreEarningLevelMax = tuning.EarningDivideCount;
    StoreExpenceCost = tuning.ExpenceCost;
    StoreExpenceTime = tuning.ExpenceTime;
    StoreExpenceMultipler = static_cast<float>(tuning.UpgradeMultipler);
    StoreSendBackTime = SendBackTimeAt(StoreSpeedLevel);
    StockCountMax = StockCapacityAt(StoreStockLevel);
  }
  // A restored store keeps its stock; a new one opens full, except in the tutorial,
  // whose first truck teaches restocking.
  if (!IsLoaded) StockCount = InTutorialLevel() ? 0 : StockCountMax;
  // Also for a restored store: the loader drew its label before the capacity was known.
  UpdateStockCount();
  IncomingCarsSpawnPoints.clear();
  IncomingCarsPath.clear();
  IncomingCarsStock.clear();
  _maxStoreCapacity = _initialCapacity + StoreLevelLimit * _storeCapacityIncreasePerLevel;
  CalculateStoreCapacity();
  ShowUpgradeModel();
  SetDailyExpence();
  SetNewSpeed();
}

int32_t Store::StockCapacityAt(int stockLevel) const {
  if (StoreType == StoreTypes::GROCERY && Upgrade::Instance) return Upgrade::Instance->GroceryStockValue(stockLevel);
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  if (!config) return StockCountMax;
  // Also the grocery store's fallback when the level has no upgrade component.
  const StoreKindTuning tuning = TuningFor(*config, StoreType);
  return RemoteConfigManager::Multipler(tuning.StockBaseValue, tuning.StockBaseValueMultipler, stockLevel);
}

float Store::SendBackTimeAt(int speedLevel) const {
  if (StoreType == StoreTypes::GROCERY && Upgrade::Instance) return Upgrade::Instance->GrocerySpeedValue(speedLevel);
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  if (!config) return StoreSendBackTime;
  const StoreKindTuning tuning = TuningFor(*config, StoreType);
  return RemoteConfigManager::MultiplerForSpeedValue(tuning.SpeedBaseValue, tuning.SpeedBaseValueMultipler, speedLevel);
}

void Store::CalculateStoreCapacity() {
  _storeCapacity = _initialCapacity + _storeCapacityIncreasePerLevel * StoreLevel;
}

void Store::SetDailyExpence() {
  StoreDailyExpence = static_cast<int32_t>(StoreExpenceMultipler * static_cast<float>(StoreLevel) +
                                           static_cast<float>(StoreExpenceCost));
}

bool Store::InTutorialLevel() const { return LevelManager::Instance && LevelManager::Instance->IsTutorial; }

StoreTutorial* Store::RunningTutorial() const {
  return InTutorialLevel() ? GetScene().FindFirst<StoreTutorial>(true) : nullptr;
}

}  // namespace town
