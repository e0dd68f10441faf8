#pragma once
// The delete tool: deletions, sold in packs at a fixed price.
#include "economy/tool_pack.h"

namespace town {

class ToolDelete : public ToolPack {
 public:
  void Init() override;
  void OnClick() override;
  void BuyExtraClick() override;

 protected:
  void RefreshEmptyBudget() override;
};

}  // namespace town
