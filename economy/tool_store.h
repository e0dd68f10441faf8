#pragma once
// A store tool, one per store kind: stores bought one at a time, each dearer than
// the one before by the level formula over the stores of the kind on the board.
#include <cstdint>

#include "economy/tool_base.h"

namespace town {

class ToolStore : public ToolBase {
 public:
  int32_t _StoreBuyCost = 0;  // the current price

  // The price of the next store of `kind` with `storesOnBoard` of it placed.
  static int32_t StorePrice(StoreTypes kind, int storesOnBoard);

  void Init() override;
  void OnClick() override;
  void BuyExtraClick() override;
  void AddStoreCount();
  void SelectStoreButton();
};

}  // namespace town
