#pragma once
// The house tool: houses of one type, bought one at a time.
#include <cstdint>

#include "economy/tool_base.h"

namespace town {

class ToolHouse : public ToolBase {
 public:
  int32_t _HouseBuyCost = 0;  // the current price

  void Init() override;
  void OnClick() override;
  void BuyExtraClick() override;
  // A house granted without payment (no advertisement is wired in front of it).
  void WatchExtraClick() override;
  void AddHouseCount();
  void SelectHouseButton();

 private:
  int32_t& Budget() const;
};

}  // namespace town
