#pragma once
// The store upgrades: a tap on a placed store opens the upgrade panel for it, with
// four tracks (size, stock, earning, speed) that each buy one level at a time. This
// component owns the panel's widgets (built by economy/upgrade_panel.h), the tap
// detection, every price and value lookup, the gates that keep stock, earning and
// speed waiting for a bigger store, and the per-customer price the economy reads.
// Clothes and electronic stores follow the level formulas of their tuning values;
// the grocery store follows the authored lists below.
// One per level scene, published in Instance.
//
// The work is split by job: upgrade.cpp (values and the per-customer price),
// upgrade_prices.cpp (prices and gates), upgrade_tap.cpp (the tap on a store),
// upgrade_refresh.cpp (the panel's labels, fills and buttons), upgrade_buy.cpp (the
// buy and close buttons).
#include <cstdint>
#include <vector>

#include "economy/money_dependent_screen.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics_world.h"
#include "engine/ui_controls.h"
#include "engine/ui_widgets.h"

namespace town {

class Store;
class UpgradeTutorial;

class Upgrade : public engine::Component, public IMoneyDependentScreen {
 public:
  enum class UpgradeTypes : uint8_t { SIZE = 0, STOCK = 1, EARN = 2, SPEED = 3 };

  static inline Upgrade* Instance = nullptr;

  // A press and release on the same store farther apart than this (world units) is
  // a drag, not a tap.
  static constexpr float kTapDistance = 5.0f;
  static constexpr const char* kMaximumText = "MAXIMUM";
  static constexpr const char* kUpgradeStoreText = "UPGRADE STORE!";

  // The store buildings share their layer with the other bodies, so the tap ray
  // takes every layer here and keeps the first hit that belongs to a placed store.
  uint32_t LayerMask = engine::kAllLayers;
  engine::Ref<engine::GameObject> UpgradeUi;
  // Destroyed when another store is pressed while the panel is open; none is set in
  // this game's scene (destroying it is final).
  engine::Ref<engine::GameObject> PopupCanvas;
  engine::Ref<Store> SelectedStore;

  // ---- the panel's widgets (see economy/upgrade_panel.h) ----
  engine::Ref<engine::GameObject> StockCondition;
  engine::Ref<engine::GameObject> StockUpgradeButton;
  engine::Ref<engine::Label> StockConditionLevelText;
  engine::Ref<engine::GameObject> SpeedCondition;
  engine::Ref<engine::GameObject> SpeedUpgradeButton;
  engine::Ref<engine::Label> SpeedConditionLevelText;
  engine::Ref<engine::GameObject> EarningCondition;
  engine::Ref<engine::GameObject> EarningUpgradeButton;
  engine::Ref<engine::Label> EarningConditionLevelText;

  engine::Ref<engine::Image> SizeFillImage;
  engine::Ref<engine::Label> SizeLevelText;
  engine::Ref<engine::Label> SizeCostText;
  engine::Ref<engine::Button> SizeButton;

  engine::Ref<engine::Image> StockFillImage;
  engine::Ref<engine::Label> StockText;
  engine::Ref<engine::Label> StockLevelText;
  engine::Ref<engine::Label> StockCostText;
  engine::Ref<engine::Button> StockButton;

  engine::Ref<engine::Image> EarnFillImage;
  engine::Ref<engine::Label> EarnText;
  engine::Ref<engine::Label> EarnLevelText;
  engine::Ref<engine::Label> EarnCostText;
  engine::Ref<engine::Button> EarnButton;

  engine::Ref<engine::Image> SpeedFillImage;
  engine::Ref<engine::Label> SpeedText;
  engine::Ref<engine::Label> SpeedLevelText;
  engine::Ref<engine::Label> SpeedCostText;
  engine::Ref<engine::Button> SpeedButton;

  // ---- the grocery store's tracks, one entry per level ----
  // Prices follow the grocery tuning defaults' growth (1000 x3; 40 x1.75; 30 x2;
  // 20 x1.75); values give a grocery store a quick, cheap customer.
  std::vector<int> SizeCostList{1000, 3000};
  std::vector<int> StockCostList{40, 70, 122, 213, 372, 651, 1139, 1993, 3487};
  std::vector<int> StockValueList{15, 17, 19, 21, 24, 27, 30, 34, 38, 43};
  std::vector<int> EarnCostList{30, 60, 120, 240, 480, 960, 1920, 3840, 7680};
  std::vector<int> EarnValueList{50, 55, 60, 66, 72, 79, 86, 94, 103, 113};
  std::vector<int> SpeedCostList{20, 35, 61, 106, 185, 323, 565, 988, 1729};
  std::vector<float> SpeedValueList{4.0f, 3.7f, 3.4f, 3.1f, 2.85f, 2.6f, 2.4f, 2.2f, 2.0f, 1.8f};

  // Entry `level` of a grocery list; a level past the end reads the last entry and
  // a level below 0 the first. An empty list falls back to the grocery tuning
  // values through the level formulas, so a badly authored scene still plays.
  int GroceryStockValue(int level) const;
  float GrocerySpeedValue(int level) const;
  int GroceryEarnValue(int level) const;

  // The money one served customer pays at the store.
  int GetStoreCarCost(const Store& _store) const;

  // ---- prices and gates (upgrade_prices.cpp) ----
  // The price of the panel store's next size level; 0 when there is none.
  int GetUpgradeCost() const;
  // The price of `store`'s next level on a track; for SIZE 0 when there is none.
  int NextLevelPrice(const Store& store, UpgradeTypes type) const;
  // A track's level and its length (m): the size limit or the track's maximum.
  static int TrackLevel(const Store& store, UpgradeTypes type);
  static int TrackLength(const Store& store, UpgradeTypes type);
  // The track's last level is reached ("MAXIMUM").
  static bool AtMaximum(const Store& store, UpgradeTypes type);
  // False while the store's size holds the track back ("UPGRADE STORE!").
  static bool StockUpgradeAvailable(const Store& store, UpgradeTypes type);

  // ---- the tap on a store (upgrade_tap.cpp) ----
  void CheckUpgradeClick();
  bool PointerOverUI() const;
  bool IsPanelOpen() const { return _upgradeIsActive; }

  // ---- the panel (upgrade_refresh.cpp, upgrade_buy.cpp) ----
  void OpenPanel();
  void HideUpgradePanel();
  void UpdateUpgradePanel();
  void UpgradeSize();
  void UpgradeStockCapacity();
  void UpgradeSpeed();
  void UpgradeEarning();
  void SpeedUpForTutorial();

  // The wallet's refresh: the panel follows the balance while it shows.
  void RefreshAfterMoneyChange() override;

 protected:
  void Awake() override;
  void Update() override { CheckUpgradeClick(); }
  void OnDestroy() override;

 private:
  // The placed store whose body the ray from the camera through `screen` meets
  // first, with the point it meets it at; null for none.
  Store* StoreUnderPointer(const engine::Vec2& screen, engine::Vec3& point);
  bool InTutorialLevel() const;
  // The tutorial's panel steps in the tutorial level, else null.
  UpgradeTutorial* Tutorial() const;
  // One track's widgets; for the size track `buy` is SizeButton's object and it has
  // no value label, gate notice or track button.
  struct TrackWidgets {
    engine::Image* fill = nullptr;
    engine::Label* value = nullptr;
    engine::Label* level = nullptr;
    engine::Label* cost = nullptr;
    engine::GameObject* buy = nullptr;
    engine::GameObject* condition = nullptr;
    engine::Label* conditionLevel = nullptr;
    engine::Button* track = nullptr;
  };
  TrackWidgets Widgets(UpgradeTypes type) const;
  // One track's refresh and the gate check after a purchase (upgrade_refresh.cpp).
  void RefreshTrack(const Store& store, UpgradeTypes type);
  void ShowGate(UpgradeTypes type);
  // A stock, earning or speed purchase: gate, maximum and money checks, the store's
  // step, the payment, the refresh and the report.
  void BuyTrack(UpgradeTypes type);
  void Report(const char* event) const;

  bool _upgradeIsActive = false;
  engine::Ref<Store> _store;
  bool _isFirstTouchStore = false;
  engine::Vec3 _firstTouchPosition{0.0f};
  std::vector<engine::RaycastHit> hits_;  // the tap ray's hits, storage kept
};

}  // namespace town
