// The labels of a customer leaving a store: the money it brings, booked when the
// label has risen, or the empty shelves it found.
#include <string>

#include "board/store.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/upgrade.h"
#include "engine/scene.h"
#include "traffic/car_controller_new.h"
#include "traffic/vehicle_labels.h"

namespace town {

int CarControllerNew::GetStoreCost(const Store& _store) const {
  const Upgrade* upgrade = Upgrade::Instance;
  return upgrade ? upgrade->GetStoreCarCost(_store) : 0;
}

void CarControllerNew::EarnMoney(Store& store) {
  const int money = GetStoreCost(store);
  VehicleLabels::Style style;
  style.text = "+" + std::to_string(money) + "$";
  style.color = VehicleLabels::kMoneyColor;
  style.icon = VehicleLabels::Icon::Money;
  const engine::Ref<Store> handle(&store);
  auto book = [money, handle] {
    if (LevelManager* level = LevelManager::Instance) level->EarneadMoney += money;
    if (DataManager* wallet = DataManager::Instance) wallet->AddMoney(money);
    if (Store* paid = handle.Get()) paid->AddDailyProfit(money);
  };
  // Without a label to show it, the money is booked at once rather than lost.
  if (!VehicleLabels::Show(GetScene(), GetTransform(), style, book)) book();
}

void CarControllerNew::NoStock(Store& /*store*/) {
  VehicleLabels::Style style;
  style.text = "NO STOCK!(-1)";
  style.color = VehicleLabels::kNoStockColor;
  style.icon = VehicleLabels::Icon::NoStock;
  VehicleLabels::Show(GetScene(), GetTransform(), style, {});
}

}  // namespace town
