#include "economy/tool_store.h"

#include "economy/ledger_store.h"
#include "economy/tools_manager.h"
#include "services/remote_config_manager.h"

namespace town {

int32_t ToolStore::StorePrice(StoreTypes kind, int storesOnBoard) {
  const RemoteConfigManager& tuning = Tuning();
  switch (kind) {
    case StoreTypes::GROCERY:
      return RemoteConfigManager::Multipler(tuning.GroceryBuyCost, tuning.GroceryBuyCostMultipler, storesOnBoard);
    case StoreTypes::ELECTRONIC:
      return RemoteConfigManager::Multipler(tuning.ElectronicBuyCost, tuning.ElectronicBuyCostMultipler,
                                            storesOnBoard);
    case StoreTypes::CLOTHES:
      return RemoteConfigManager::Multipler(tuning.ClothesBuyCost, tuning.ClothesBuyCostMultipler, storesOnBoard);
  }
  return 0;
}

void ToolStore::Init() {
  ToolsManager* tools = Tools();
  if (!tools) return;
  // The first level's tutorial has no electronic store.
  if (StoreType == StoreTypes::ELECTRONIC && InTutorial()) Owner().SetActive(false);
  Count = tools->StoreCount(StoreType);
  int onBoard = 0;
  for (const ILedgerStore* store : GetScene().FindAll<ILedgerStore>())
    if (store->GetStoreType() == StoreType) ++onBoard;
  _StoreBuyCost = StorePrice(StoreType, onBoard);
  UpdateCountText();
  if (Count > 0) return HideBuyButtons();
  ShowBuyButton(_StoreBuyCost, WalletHolds(_StoreBuyCost));
}

void ToolStore::OnClick() {
  ToolsManager* tools = BeginBuildingPlacement();
  if (!tools) return;
  tools->StoreType = StoreType;
  if (tools->StorePopup) tools->StorePopup->SetActive(false);
  if (tools->SelectedStoreCount) tools->SelectedStoreCount->text = std::to_string(tools->StoreCount(StoreType));
  tools->SelectedStoreType = StoreType;
  tools->RebuildTools();
}

void ToolStore::BuyExtraClick() {
  if (!Tools() || DrawingIsEditing()) return;
  // The money first: a store the wallet cannot pay for is never added.
  if (!HasEnoughMoney(_StoreBuyCost)) return;
  const int32_t price = _StoreBuyCost;
  AddStoreCount();
  OnClick();
  ReportPurchase(price);
  Pay(price);
  SelectStoreButton();
}

void ToolStore::AddStoreCount() { AddOneTo(Tools()->StoreCount(StoreType)); }

void ToolStore::SelectStoreButton() {
  // The 3x2 footprint for the placement rotation is set by building placement when
  // the action reaches it.
  HideBuyButtons();
  if (DoubleWay* drawing = Drawing()) {
    drawing->CurrentInputActionType = ToolType;
    drawing->StoreType = StoreType;
  }
  if (ToolsManager* tools = Tools()) {
    tools->CurrentInputActionType = ToolType;
    tools->StoreType = StoreType;
  }
  if (ToolMainImage) ToolMainImage->color = engine::Vec4(1.0f);
}

}  // namespace town
