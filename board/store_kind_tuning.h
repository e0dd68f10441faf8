#pragma once
// The tuning values of one store kind, picked from the tuning object by the kind's
// name (Grocery..., Electronic..., Clothes...): the base values and growth factors
// of the stock and speed tracks, the track lengths and the daily expense. Grocery
// stores take stock capacity and release interval from the upgrade component's
// lists instead; see Store::StockCapacityAt and Store::SendBackTimeAt.
#include <cstdint>

#include "core/board_enums.h"

namespace town {

class RemoteConfigManager;

struct StoreKindTuning {
  int32_t StockBaseValue = 0;
  float StockBaseValueMultipler = 1.0f;
  float SpeedBaseValue = 6.0f;
  float SpeedBaseValueMultipler = 1.0f;
  int32_t StockDivideCount = 0;
  int32_t SpeedDivideCount = 0;
  int32_t EarningDivideCount = 0;
  int32_t ExpenceCost = 0;
  int32_t ExpenceTime = 0;
  int32_t UpgradeMultipler = 0;  // daily expense added per size level
};

StoreKindTuning TuningFor(const RemoteConfigManager& config, StoreTypes kind);

}  // namespace town
