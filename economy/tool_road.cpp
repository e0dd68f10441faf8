#include "economy/tool_road.h"

#include <string>

#include "economy/money_math.h"
#include "economy/tools_manager.h"
#include "services/remote_config_manager.h"

namespace town {

int32_t ToolRoad::PackPrice(int32_t roadBuyCount) {
  return SaturateMoney(int64_t{Tuning().RoadBuyCost} * (int64_t{roadBuyCount} + 1));
}

void ToolRoad::Init() {
  ToolsManager* tools = Tools();
  if (!tools) return;
  Count = tools->RoadCount;
  UpdateCountText();
  const std::string pack = "+" + std::to_string(Tuning().RoadCountForEveryBuyCost);
  if (BuyCountText) BuyCountText->text = pack;
  if (WatchCountText) WatchCountText->text = pack;
  if (Count > 0) return HideBuyButtons();
  RefreshEmptyBudget();
}

void ToolRoad::RefreshEmptyBudget() {
  ToolsManager* tools = Tools();
  if (!tools) return;
  const int32_t price = PackPrice(tools->RoadBuyCount);
  ShowBuyButton(price, WalletHolds(price));
}

void ToolRoad::OnClick() {
  // The first level's tutorial draws its roads itself.
  if (InTutorial()) return;
  ToolBase::OnClick();
  if (ToolsManager* tools = Tools()) {
    tools->SelectOtherTool();
    tools->RebuildTools();
  }
}

void ToolRoad::BuyExtraClick() {
  ToolsManager* tools = Tools();
  if (!tools) return;
  const int32_t price = PackPrice(tools->RoadBuyCount);
  if (!HasEnoughMoney(price)) return;
  tools->RoadCount = SaturatingAdd(tools->RoadCount, Tuning().RoadCountForEveryBuyCost);
  ReportPurchase(Tuning().RoadBuyCost);
  Pay(price);
  tools->RoadBuyCount = SaturatingAdd(tools->RoadBuyCount, kPackPriceStep);
  Init();
}

}  // namespace town
