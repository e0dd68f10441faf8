// The autoplayer's store upgrades, made as a person makes them: a tap on the store
// opens its upgrade panel, taps on the buy buttons buy one level each, and a tap on
// the close button ends the visit. It spends only what it holds above a reserve for
// road packs and stores. A store whose queue is full gets a faster release (or, once
// the speed track is held back, a bigger building); otherwise the cheapest open
// track is bought, which spreads the money over speed, earning and stock.
#include <string>

#include "app/play/autoplayer.h"
#include "board/store.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/upgrade.h"
#include "economy/upgrade_panel.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/visual.h"
#include "traffic/path_calculation_controller.h"

namespace town {
namespace {

using Types = Upgrade::UpgradeTypes;

const char* TrackName(Types type) {
  switch (type) {
    case Types::SIZE:
      return "size";
    case Types::STOCK:
      return "stock";
    case Types::EARN:
      return "earning";
    case Types::SPEED:
      return "speed";
  }
  return "";
}

// The buy button of a track on the panel.
const engine::GameObject* BuyButton(const Upgrade& upgrade, Types type) {
  switch (type) {
    case Types::SIZE:
      return upgrade.SizeButton ? &upgrade.SizeButton->Owner() : nullptr;
    case Types::STOCK:
      return upgrade.StockUpgradeButton.Get();
    case Types::EARN:
      return upgrade.EarningUpgradeButton.Get();
    case Types::SPEED:
      return upgrade.SpeedUpgradeButton.Get();
  }
  return nullptr;
}

bool Pressable(const engine::GameObject* button) {
  const engine::Button* control = button ? button->GetComponent<engine::Button>() : nullptr;
  return control && button->ActiveInHierarchy() && control->IsInteractable();
}

// Set on the board and not being edited: its arrival point shows, its pop-up is gone.
bool Settled(const Store& store) {
  const engine::GameObject* arrival = store.KillPoint.Get();
  const engine::GameObject* popup = store.Popup.Get();
  return arrival && arrival->ActiveSelf() && !(popup && popup->ActiveInHierarchy());
}

bool InTutorialLevel() { return LevelManager::Instance && LevelManager::Instance->IsTutorial; }

}  // namespace

std::optional<Upgrade::UpgradeTypes> Autoplayer::WantedUpgrade(const Store& store) const {
  const Upgrade* upgrade = Upgrade::Instance;
  if (!upgrade) return std::nullopt;
  const int32_t spare = DataManager::GetMoney() - kUpgradeReserve;
  const auto buyable = [&](Types type) {
    // The tutorial level sells only the speed track.
    if (InTutorialLevel() && type != Types::SPEED) return false;
    if (!Upgrade::StockUpgradeAvailable(store, type) || Upgrade::AtMaximum(store, type)) return false;
    const int price = upgrade->NextLevelPrice(store, type);
    return price > 0 && price <= spare;
  };
  if (store.QueueLength() >= store.StoreCapacity()) {
    if (buyable(Types::SPEED)) return Types::SPEED;
    if (buyable(Types::SIZE)) return Types::SIZE;
  }
  std::optional<Types> cheapest;
  for (const Types type : {Types::SPEED, Types::EARN, Types::STOCK})
    if (buyable(type) && (!cheapest || upgrade->NextLevelPrice(store, type) < upgrade->NextLevelPrice(store, *cheapest)))
      cheapest = type;
  return cheapest;
}

std::optional<PointerGesture> Autoplayer::UseUpgradePanel() {
  const Upgrade* upgrade = Upgrade::Instance;
  const engine::GameObject* panel = upgrade ? upgrade->UpgradeUi.Get() : nullptr;
  if (!panel || !panel->ActiveInHierarchy()) return std::nullopt;
  // The panel is the one it asked for; from now on the tap counts as having worked.
  upgradeTapped_.clear();
  if (const Store* store = upgrade->SelectedStore.Get(); store && upgrade->IsPanelOpen())
    if (const std::optional<Types> track = WantedUpgrade(*store)) {
      const engine::GameObject* buy = BuyButton(*upgrade, *track);
      if (Pressable(buy)) {
        lastAction_ = std::string("buy ") + TrackName(*track) + " for " + store->Owner().Name();
        return TapWidget(*buy);
      }
    }
  const engine::Transform* close = panel->GetTransform().Find(kUpgradeCloseButton);
  if (!close) return std::nullopt;
  lastAction_ = "close the upgrade panel";
  return TapWidget(close->Owner());
}

std::optional<PointerGesture> Autoplayer::UpgradeAStore() {
  const PathCalculationController* routes = PathCalculationController::Instance;
  if (!routes || !Upgrade::Instance) return std::nullopt;
  // A tap that opened nothing (a car or a pop-up in the way): that store rests a while.
  if (!upgradeTapped_.empty()) {
    upgradeRestUntil_[upgradeTapped_] = frame_ + kUpgradeRestFrames;
    upgradeTapped_.clear();
  }
  for (const engine::Ref<Store>& ref : routes->AllStoresInScene) {
    const Store* store = ref.Get();
    if (!store || !Settled(*store) || !WantedUpgrade(*store)) continue;
    const std::string& name = store->Owner().Name();
    if (const auto rest = upgradeRestUntil_.find(name); rest != upgradeRestUntil_.end() && frame_ < rest->second)
      continue;
    const engine::Visual* body = store->Body.Get();
    if (!body) continue;
    const engine::Vec3 point = body->Owner().GetTransform().Position();
    if (!Touchable(point)) continue;
    upgradeTapped_ = name;
    lastAction_ = "tap " + name + " to upgrade it";
    return PointerGesture::TapWorld(point);
  }
  return std::nullopt;
}

}  // namespace town
