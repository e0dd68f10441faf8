// The upgrade panel shows the open store's four tracks: each track's fill and level
// ("2/15"), its value (stock capacity, money per customer, release interval), its
// price ("150$", "MAXIMUM", or "UPGRADE STORE!" with the size level that unlocks it)
// and its buy button, which only takes a press when the wallet can pay.
#include <cstdio>
#include <string>

#include "board/store.h"
#include "economy/data_manager_wallet.h"
#include "economy/upgrade.h"
#include "economy/upgrade_tutorial.h"
#include "engine/game_object.h"

namespace town {
namespace {

using Types = Upgrade::UpgradeTypes;

void SetText(engine::Label* label, std::string text) {
  if (label) label->text = std::move(text);
}

void SetFill(engine::Image* fill, int level, int length) {
  if (fill && length > 0) fill->fillAmount = static_cast<float>(level + 1) / static_cast<float>(length);
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetInteractable(engine::GameObject* object, bool interactable) {
  if (engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr)
    button->interactable = interactable;
}

std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f sec.", static_cast<double>(seconds));
  return text;
}

}  // namespace

Upgrade::TrackWidgets Upgrade::Widgets(UpgradeTypes type) const {
  switch (type) {
    case Types::SIZE:
      return {SizeFillImage.Get(), nullptr, SizeLevelText.Get(), SizeCostText.Get(),
              SizeButton ? &SizeButton->Owner() : nullptr, nullptr, nullptr, nullptr};
    case Types::STOCK:
      return {StockFillImage.Get(),   StockText.Get(),      StockLevelText.Get(),          StockCostText.Get(),
              StockUpgradeButton.Get(), StockCondition.Get(), StockConditionLevelText.Get(), StockButton.Get()};
    case Types::EARN:
      return {EarnFillImage.Get(),      EarnText.Get(),         EarnLevelText.Get(),             EarnCostText.Get(),
              EarningUpgradeButton.Get(), EarningCondition.Get(), EarningConditionLevelText.Get(), EarnButton.Get()};
    case Types::SPEED:
      return {SpeedFillImage.Get(),   SpeedText.Get(),      SpeedLevelText.Get(),          SpeedCostText.Get(),
              SpeedUpgradeButton.Get(), SpeedCondition.Get(), SpeedConditionLevelText.Get(), SpeedButton.Get()};
  }
  return {};
}

void Upgrade::UpdateUpgradePanel() {
  const Store* store = _store.Get();
  if (!store) return;
  for (const Types type : {Types::SIZE, Types::STOCK, Types::EARN, Types::SPEED}) RefreshTrack(*store, type);
}

void Upgrade::RefreshTrack(const Store& store, UpgradeTypes type) {
  const TrackWidgets w = Widgets(type);
  const int level = TrackLevel(store, type);
  const int length = TrackLength(store, type);
  const int price = NextLevelPrice(store, type);
  SetFill(w.fill, level, length);
  SetText(w.level, std::to_string(level + 1) + "/" + std::to_string(length));
  if (type == Types::SIZE) {
    SetText(w.cost, price == 0 ? kMaximumText : std::to_string(price) + "$");
    SetInteractable(w.buy, DataManager::isEnoughMoneyNoInfo(price));
    return;
  }
  switch (type) {
    case Types::STOCK:
      SetText(w.value, std::to_string(store.StockCountMax));
      break;
    case Types::EARN:
      SetText(w.value, std::to_string(GetStoreCarCost(store)) + "$");
      break;
    default:
      SetText(w.value, Seconds(store.StoreSendBackTime));
      break;
  }
  const bool open = StockUpgradeAvailable(store, type);
  if (open) {
    SetText(w.cost, AtMaximum(store, type) ? kMaximumText : std::to_string(price) + "$");
    SetShown(w.buy, true);
    SetInteractable(w.buy, DataManager::isEnoughMoneyNoInfo(price));
    SetShown(w.condition, false);
  } else {
    SetText(w.cost, kUpgradeStoreText);
    SetShown(w.buy, false);
    SetShown(w.condition, true);
    SetText(w.conditionLevel, "Level " + std::to_string(store.StoreLevel + 2));
  }
  if (w.track) w.track->interactable = open;
}

void Upgrade::ShowGate(UpgradeTypes type) {
  const Store* store = _store.Get();
  if (!store || StockUpgradeAvailable(*store, type)) return;
  const TrackWidgets w = Widgets(type);
  SetText(w.cost, kUpgradeStoreText);
  if (w.track) w.track->interactable = false;
}

void Upgrade::OpenPanel() {
  if (UpgradeTutorial* tutorial = Tutorial()) tutorial->ShowSpeedUpgradeHand(true);
  UpdateUpgradePanel();
  SetShown(UpgradeUi.Get(), true);
}

}  // namespace town
