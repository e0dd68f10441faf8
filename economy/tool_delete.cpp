#include "economy/tool_delete.h"

#include <string>

#include "economy/money_math.h"
#include "economy/tools_manager.h"
#include "services/remote_config_manager.h"

namespace town {

void ToolDelete::Init() {
  ToolsManager* tools = Tools();
  if (!tools) return;
  // The first level teaches drawing only.
  if (InTutorial()) Owner().SetActive(false);
  Count = tools->DeleteCount;
  UpdateCountText();
  const std::string pack = "+" + std::to_string(Tuning().DeleteCountForEveryBuyCost);
  if (BuyCountText) BuyCountText->text = pack;
  if (WatchCountText) WatchCountText->text = pack;
  if (Count > 0) return HideBuyButtons();
  RefreshEmptyBudget();
}

void ToolDelete::RefreshEmptyBudget() {
  const int32_t price = Tuning().DeleteBuyCost;
  ShowBuyButton(price, WalletHolds(price));
}

void ToolDelete::OnClick() {
  ToolBase::OnClick();
  if (ToolsManager* tools = Tools()) {
    tools->SelectOtherTool();
    tools->RebuildTools();
  }
}

void ToolDelete::BuyExtraClick() {
  ToolsManager* tools = Tools();
  if (!tools) return;
  const int32_t price = Tuning().DeleteBuyCost;
  if (!HasEnoughMoney(price)) return;
  tools->DeleteCount = SaturatingAdd(tools->DeleteCount, Tuning().DeleteCountForEveryBuyCost);
  ReportPurchase(price);
  Pay(price);
  Init();
  ToolBase::OnClick();
}

}  // namespace town
