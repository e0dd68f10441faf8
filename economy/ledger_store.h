#pragma once
// What the day ledger reads from a placed store at each day end and for the weekly
// report. The store component provides it.
#include <cstdint>

#include "core/board_enums.h"

namespace town {

class ILedgerStore {
 public:
  // Money earned since the last day end.
  virtual int32_t GetStoreDailyProfit() const = 0;
  // The store's running cost per day (recorded and shown, never paid).
  virtual int32_t GetStoreDailyExpence() const = 0;
  virtual StoreTypes GetStoreType() const = 0;
  // The end-of-day bubble; it also starts the store's next day at zero profit.
  virtual void ShowDailyProfit() = 0;

 protected:
  ~ILedgerStore() = default;
};

}  // namespace town
