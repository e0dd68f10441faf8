#pragma once
// The ledger's book of one placed store: a weak handle to the store and one entry
// per finished day, oldest first, never trimmed.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/scene.h"  // resolves the weak handle
#include "economy/ledger_store.h"

namespace town {

struct DayData {
  int32_t DayProfit = 0;
  int32_t DayExpence = 0;
  int32_t Day = 0;  // the number of the day that ended
};

struct StoreDailyData {
  engine::Ref<engine::Component> Store;
  std::vector<DayData> DayDatas;

  // The store's ledger side, or null once the store is gone.
  ILedgerStore* Ledger() const { return dynamic_cast<ILedgerStore*>(Store.Get()); }
};

}  // namespace town
