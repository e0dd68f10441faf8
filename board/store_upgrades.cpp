// A store's four upgrade tracks. Each call raises its track by at most one level and
// never charges: the upgrade panel takes the price, then calls these.
#include <algorithm>

#include "board/store.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace town {

void Store::UpgradeStore() {
  if (StoreLevelLimit >= StoreLevel + 1) {
    StoreLevel += 1;
    ShowUpgradeModel();
    CalculateStoreCapacity();
    // The held customers move to the new level's park area. Trucks never park: a
    // spot taken for one would never be freed, since a leaving truck frees none.
    for (const bool truck : IncomingCarsStock)
      if (!truck) ParkTheCar(false);
  }
  // Also at the limit: the expense and the label follow the size level.
  SetDailyExpence();
  UpdateStockCount();
}

void Store::ShowUpgradeModel() {
  if (UpgradeModels.empty()) return;
  const size_t shown = static_cast<size_t>(std::clamp(StoreLevel, 0, int(UpgradeModels.size()) - 1));
  for (size_t i = 0; i < UpgradeModels.size(); ++i)
    if (engine::GameObject* model = UpgradeModels[i].Get()) model->SetActive(i == shown);
}

void Store::UpgradeStock() {
  if (StoreStockLevelMax >= StoreStockLevel + 1) StoreStockLevel += 1;
  // The stock itself stays: the next truck fills up to the new capacity.
  StockCountMax = StockCapacityAt(StoreStockLevel);
  UpdateStockCount();
}

void Store::UpgradeEarn() {
  // The per-customer price follows from the level (Upgrade::GetStoreCarCost).
  if (StoreEarningLevelMax >= StoreEarningLevel + 1) StoreEarningLevel += 1;
}

void Store::UpgradeSpeed() {
  if (StoreSpeedLevelMax >= StoreSpeedLevel + 1) {
    StoreSpeedLevel += 1;
    SetNewSpeed();
  }
}

void Store::SetNewSpeed() {
  const float interval = SendBackTimeAt(StoreSpeedLevel);
  _sendbackTimeMax = _sendbackTime = StoreSendBackTime = interval;
}

}  // namespace town
