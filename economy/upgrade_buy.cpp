// The upgrade panel's buy and close buttons. A purchase raises the open store's
// track by one level and takes the price of that level (computed before it rises)
// from the wallet; a track at its end answers "MAXIMUM", a gated one "UPGRADE
// STORE!", and a wallet that cannot pay shows its notice. In the tutorial level only
// the speed track can be bought, and the tutorial keeps the panel open until the
// speed button has been pressed once.
#include <string>

#include "board/store.h"
#include "economy/analytics_sink.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/upgrade.h"
#include "economy/upgrade_tutorial.h"
#include "engine/scene.h"

namespace town {
namespace {

using Types = Upgrade::UpgradeTypes;

const char* ReportName(Types type) {
  switch (type) {
    case Types::SIZE:
      return "Store-Size-Upgrade";
    case Types::STOCK:
      return "Store-Stock-Upgrade";
    case Types::EARN:
      return "Store-Earning-Upgrade";
    case Types::SPEED:
      return "Store-Car-Speed-Upgrade";
  }
  return "";
}

void RaiseTrack(Store& store, Types type) {
  switch (type) {
    case Types::SIZE:
      store.UpgradeStore();
      break;
    case Types::STOCK:
      store.UpgradeStock();
      break;
    case Types::EARN:
      store.UpgradeEarn();
      break;
    case Types::SPEED:
      store.UpgradeSpeed();
      break;
  }
}

}  // namespace

void Upgrade::Report(const char* event) const {
  const int32_t money = DayManagement::Instance ? DayManagement::Instance->CurrentMoney : DataManager::GetMoney();
  GetScene().System<AnalyticsSink>().Send(
      event, {{"Level", std::to_string(CurrentLevelOf(GetScene()))}, {"Money", std::to_string(money)}});
}

void Upgrade::UpgradeSize() {
  if (InTutorialLevel()) return;
  Store* store = _store.Get();
  if (!store) return;
  const int price = GetUpgradeCost();
  if (AtMaximum(*store, Types::SIZE)) {
    if (engine::Label* cost = SizeCostText.Get()) cost->text = kMaximumText;
    return;
  }
  DataManager* wallet = DataManager::Instance;
  if (!wallet || !wallet->HasEnoughMoney(price)) return;
  RaiseTrack(*store, Types::SIZE);
  wallet->RemoveMoney(price);
  Report(ReportName(Types::SIZE));
  UpdateUpgradePanel();
}

void Upgrade::UpgradeStockCapacity() { BuyTrack(Types::STOCK); }

void Upgrade::UpgradeEarning() { BuyTrack(Types::EARN); }

void Upgrade::UpgradeSpeed() {
  // The press moves the tutorial on even when the purchase itself fails.
  if (UpgradeTutorial* tutorial = Tutorial(); tutorial && tutorial->StoreUpgradeStateCount() <= 1) {
    tutorial->SetStoreUpgradeStateCount(tutorial->StoreUpgradeStateCount() + 1);
    tutorial->ShowSpeedUpgradeHand(false);
    tutorial->ShowUpgradeCloseHand(true);
  }
  BuyTrack(Types::SPEED);
}

void Upgrade::BuyTrack(UpgradeTypes type) {
  if (type != Types::SPEED && InTutorialLevel()) return;
  Store* store = _store.Get();
  if (!store) return;
  const TrackWidgets w = Widgets(type);
  if (!StockUpgradeAvailable(*store, type)) {
    ShowGate(type);
    return;
  }
  if (AtMaximum(*store, type)) {
    if (w.cost) w.cost->text = kMaximumText;
    return;
  }
  const int price = NextLevelPrice(*store, type);
  DataManager* wallet = DataManager::Instance;
  if (!wallet || !wallet->HasEnoughMoney(price)) return;
  RaiseTrack(*store, type);
  wallet->RemoveMoney(price);
  UpdateUpgradePanel();
  ShowGate(type);
  Report(ReportName(type));
}

void Upgrade::HideUpgradePanel() {
  if (UpgradeTutorial* tutorial = Tutorial()) {
    if (tutorial->StoreUpgradeStateCount() <= 0) return;
    tutorial->SetStoreUpgradeStateCount(tutorial->StoreUpgradeStateCount() + 1);
    tutorial->ShowDrawRoadHand(false);
    tutorial->SetSpeedUp();
  }
  if (engine::GameObject* panel = UpgradeUi.Get()) panel->SetActive(false);
  _upgradeIsActive = false;
}

void Upgrade::SpeedUpForTutorial() {
  if (UpgradeTutorial* tutorial = Tutorial()) tutorial->SetSpeedUp();
}

}  // namespace town
