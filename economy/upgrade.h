#pragma once
// The store upgrades' values and prices that the economy reads: the grocery
// store's authored value lists (stock capacity, release interval and money per
// customer by track level) and the per-customer price of any store. Clothes and
// electronic stores follow the level formulas of their tuning values instead.
// One per level scene, published in Instance.
#include <vector>

#include "engine/component.h"

namespace town {

class Store;

class Upgrade : public engine::Component {
 public:
  static inline Upgrade* Instance = nullptr;

  // ---- the grocery store's tracks, one entry per level (levels 0 to 9) ----
  std::vector<int> StockValueList{15, 17, 19, 21, 24, 27, 30, 34, 38, 43};
  std::vector<float> SpeedValueList{4.0f, 3.7f, 3.4f, 3.1f, 2.85f, 2.6f, 2.4f, 2.2f, 2.0f, 1.8f};
  std::vector<int> EarnValueList{50, 55, 60, 66, 72, 79, 86, 94, 103, 113};

  // Entry `level` of a grocery list; a level past the end reads the last entry and
  // a level below 0 the first. An empty list falls back to the grocery tuning
  // values through the level formulas, so a badly authored scene still plays.
  int GroceryStockValue(int level) const;
  float GrocerySpeedValue(int level) const;
  int GroceryEarnValue(int level) const;

  // The money one served customer pays at the store.
  int GetStoreCarCost(const Store& _store) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace town
