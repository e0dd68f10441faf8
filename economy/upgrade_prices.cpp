// The upgrade tracks' prices and gates. Clothes and electronic stores price each
// level with the level formula of their kind's tuning values; the grocery store
// reads its authored price lists (an empty list falls back to the grocery tuning).
#include <algorithm>

#include "board/store.h"
#include "core/global_variables.h"
#include "economy/upgrade.h"
#include "services/remote_config_manager.h"

namespace town {
namespace {

using Types = Upgrade::UpgradeTypes;

// A track's first price and its growth per level, from the tuning values.
struct PriceFormula {
  int cost = 0;
  float multipler = 1.0f;
};

// The tuning members are named after the kind and the track: ClothesStockUpgradeCost, ...
#define TOWNLINK_TRACK_FORMULA(Kind)                                                                 \
  switch (type) {                                                                                    \
    case Types::SIZE:                                                                                \
      return {c.Kind##StoreUpgradeCost, c.Kind##StoreUpgradeCostMultipler};                          \
    case Types::STOCK:                                                                               \
      return {c.Kind##StockUpgradeCost, c.Kind##StockUpgradeCostMultipler};                          \
    case Types::EARN:                                                                                \
      return {c.Kind##EarningUpgradeCost, c.Kind##EarningUpgradeCostMultipler};                      \
    case Types::SPEED:                                                                               \
      return {c.Kind##SpeedUpgradeCost, c.Kind##SpeedUpgradeCostMultipler};                          \
  }                                                                                                  \
  return {}

PriceFormula FormulaFor(const RemoteConfigManager& c, StoreTypes kind, Types type) {
  switch (kind) {
    case StoreTypes::ELECTRONIC:
      TOWNLINK_TRACK_FORMULA(Electronic);
    case StoreTypes::CLOTHES:
      TOWNLINK_TRACK_FORMULA(Clothes);
    case StoreTypes::GROCERY:
      break;
  }
  TOWNLINK_TRACK_FORMULA(Grocery);
}

#undef TOWNLINK_TRACK_FORMULA

int FormulaPrice(StoreTypes kind, Types type, int level) {
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  if (!config) return 0;
  const PriceFormula formula = FormulaFor(*config, kind, type);
  return RemoteConfigManager::Multipler(formula.cost, formula.multipler, level);
}

}  // namespace

int Upgrade::TrackLevel(const Store& store, UpgradeTypes type) {
  switch (type) {
    case Types::SIZE:
      return store.StoreLevel;
    case Types::STOCK:
      return store.StoreStockLevel;
    case Types::EARN:
      return store.StoreEarningLevel;
    case Types::SPEED:
      return store.StoreSpeedLevel;
  }
  return 0;
}

int Upgrade::TrackLength(const Store& store, UpgradeTypes type) {
  switch (type) {
    case Types::SIZE:
      return store.StoreLevelLimit;
    case Types::STOCK:
      return store.StoreStockLevelMax;
    case Types::EARN:
      return store.StoreEarningLevelMax;
    case Types::SPEED:
      return store.StoreSpeedLevelMax;
  }
  return 0;
}

bool Upgrade::AtMaximum(const Store& store, UpgradeTypes type) {
  return TrackLevel(store, type) + 1 >= TrackLength(store, type);
}

bool Upgrade::StockUpgradeAvailable(const Store& store, UpgradeTypes type) {
  const int level = TrackLevel(store, type);
  const int m = TrackLength(store, type);
  switch (type) {
    case Types::SPEED:
      return !(level == m / 2 && store.StoreLevel <= 0);
    case Types::STOCK:
    case Types::EARN:
      return !((m / 3 == level + 1 && store.StoreLevel == 0) || (2 * (m / 3) == level + 1 && store.StoreLevel == 1));
    case Types::SIZE:
      break;
  }
  return true;
}

int Upgrade::NextLevelPrice(const Store& store, UpgradeTypes type) const {
  const int level = TrackLevel(store, type);
  // The size track stops at level 2, whatever the limit says.
  if (type == Types::SIZE && level > 1) return 0;
  if (store.StoreType != StoreTypes::GROCERY) return FormulaPrice(store.StoreType, type, level);
  const std::vector<int>* list = nullptr;
  switch (type) {
    case Types::SIZE:
      list = &SizeCostList;
      break;
    case Types::STOCK:
      list = &StockCostList;
      break;
    case Types::EARN:
      list = &EarnCostList;
      break;
    case Types::SPEED:
      list = &SpeedCostList;
      break;
  }
  if (list->empty()) return FormulaPrice(StoreTypes::GROCERY, type, level);
  return (*list)[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(list->size()) - 1))];
}

int Upgrade::GetUpgradeCost() const {
  const Store* store = _store.Get();
  return store ? NextLevelPrice(*store, Types::SIZE) : 0;
}

}  // namespace town
