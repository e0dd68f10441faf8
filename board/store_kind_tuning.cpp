#include "board/store_kind_tuning.h"

#include "services/remote_config_manager.h"

namespace town {

// The tuning values are members named after the kind: GroceryStockBaseValue, ...
#define TOWNLINK_STORE_KIND_TUNING(Kind)                                                                  \
  StoreKindTuning {                                                                                       \
    .StockBaseValue = c.Kind##StockBaseValue, .StockBaseValueMultipler = c.Kind##StockBaseValueMultipler, \
    .SpeedBaseValue = c.Kind##SpeedBaseValue, .SpeedBaseValueMultipler = c.Kind##SpeedBaseValueMultipler, \
    .StockDivideCount = c.Kind##StockDivideCount, .SpeedDivideCount = c.Kind##SpeedDivideCount,           \
    .EarningDivideCount = c.Kind##EarningDivideCount, .ExpenceCost = c.Kind##ExpenceCost,                 \
    .ExpenceTime = c.Kind##ExpenceTime, .UpgradeMultipler = c.Kind##UpgradeMultipler                      \
  }

StoreKindTuning TuningFor(const RemoteConfigManager& c, StoreTypes kind) {
  switch (kind) {
    case StoreTypes::ELECTRONIC:
      return TOWNLINK_STORE_KIND_TUNING(Electronic);
    case StoreTypes::CLOTHES:
      return TOWNLINK_STORE_KIND_TUNING(Clothes);
    case StoreTypes::GROCERY:
      break;
  }
  return TOWNLINK_STORE_KIND_TUNING(Grocery);
}

#undef TOWNLINK_STORE_KIND_TUNING

}  // namespace town
