#pragma once
// The road tool: road pieces, sold in packs whose price grows with every pack.
#include <cstdint>

#include "economy/tool_pack.h"

namespace town {

class ToolRoad : public ToolPack {
 public:
  // Each pack bought raises the next one's price by this many steps of RoadBuyCost.
  static constexpr int32_t kPackPriceStep = 5;

  // A pack's price: RoadBuyCost times (RoadBuyCount + 1), held at the int32 range.
  static int32_t PackPrice(int32_t roadBuyCount);

  void Init() override;
  void OnClick() override;
  void BuyExtraClick() override;

 protected:
  void RefreshEmptyBudget() override;
};

}  // namespace town
