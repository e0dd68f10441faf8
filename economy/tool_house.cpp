#include "economy/tool_house.h"

#include "economy/tools_manager.h"
#include "services/remote_config_manager.h"

namespace town {

int32_t& ToolHouse::Budget() const {
  // Houses other than the default one share the clothes store budget.
  ToolsManager& tools = *Tools();
  return HouseType == HouseTypes::DEFAULT ? tools.HouseDefaultCount : tools.ClothesCount;
}

void ToolHouse::Init() {
  if (!Tools()) return;
  Count = Budget();
  _HouseBuyCost = HouseType == HouseTypes::DEFAULT ? Tuning().HouseDefaultBuyCost : Tuning().ClothesBuyCost;
  UpdateCountText();
  if (Count > 0) return HideBuyButtons();
  // The buy button stays in sight, disabled while the money does not suffice; the
  // watch button offers the house instead.
  const bool affordable = WalletHolds(_HouseBuyCost);
  ShowBuyButton(_HouseBuyCost, affordable);
  if (WatchExtraButton) WatchExtraButton->SetActive(!affordable);
}

void ToolHouse::OnClick() {
  ToolsManager* tools = BeginBuildingPlacement();
  if (!tools) return;
  tools->HouseType = HouseType;
  if (tools->HousePopup) tools->HousePopup->SetActive(false);
  if (tools->SelectedHouseCount) tools->SelectedHouseCount->text = std::to_string(tools->HouseDefaultCount);
  tools->SelectedHouseType = HouseTypes::DEFAULT;
}

void ToolHouse::BuyExtraClick() {
  if (!Tools() || DrawingIsEditing()) return;
  // The money first: a house the wallet cannot pay for is never added.
  if (!HasEnoughMoney(_HouseBuyCost)) return;
  AddHouseCount();
  OnClick();
  ReportPurchase(_HouseBuyCost);
  Pay(_HouseBuyCost);
  SelectHouseButton();
}

void ToolHouse::WatchExtraClick() {
  if (!Tools()) return;
  Tools()->IsWaitForAddStore = true;
  if (DrawingIsEditing()) return;
  OnClick();
  AddHouseCount();
  ReportPurchase(_HouseBuyCost);
  SelectHouseButton();
}

void ToolHouse::AddHouseCount() { AddOneTo(Budget()); }

void ToolHouse::SelectHouseButton() {
  HideBuyButtons();
  if (DoubleWay* drawing = Drawing()) {
    drawing->CurrentInputActionType = ToolType;
    drawing->HouseType = HouseType;
  }
  if (ToolsManager* tools = Tools()) tools->CurrentInputActionType = ToolType;
  if (ToolMainImage) ToolMainImage->color = engine::Vec4(1.0f);
}

}  // namespace town
