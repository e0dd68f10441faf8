#include "economy/tool_base.h"

#include "core/global_variables.h"
#include "economy/analytics_sink.h"
#include "economy/data_manager_wallet.h"
#include "events/tutorial_gate.h"
#include "services/remote_config_manager.h"
#include "economy/tools_manager.h"

namespace town {

namespace {

constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

bool WalletHolds(int32_t price) { return DataManager::isEnoughMoneyNoInfo(price); }

const RemoteConfigManager& ToolBase::Tuning() {
  if (GlobalVariables::RemoteConfig) return *GlobalVariables::RemoteConfig;
  static const RemoteConfigManager defaults;
  return defaults;
}

bool ToolBase::HasEnoughMoney(int32_t price) {
  return DataManager::Instance && DataManager::Instance->HasEnoughMoney(price);
}

bool ToolBase::InTutorial() const {
  const ITutorialGate* tutorial = GetScene().FindFirst<ITutorialGate>(true);
  return tutorial && tutorial->IsTutorialRunning();
}

void ToolBase::Pay(int32_t price) {
  if (DataManager::Instance) DataManager::Instance->RemoveMoney(price);
}

void ToolBase::ReportPurchase(int32_t price) {
  const std::string level = std::to_string(CurrentLevelOf(GetScene()));
  GetScene().System<AnalyticsSink>().Send("action_buy_extra_road", {{"Level", level}, {"Cost", std::to_string(price)}});
}

ToolsManager* ToolBase::Tools() { return ToolsManager::Instance; }

void ToolBase::AddOneTo(int32_t& budget) {
  Count = budget;
  budget = budget < INT32_MAX ? budget + 1 : budget;
  Tools()->RebuildTools();
}
DoubleWay* ToolBase::Drawing() { return DoubleWay::Instance; }

bool ToolBase::DrawingIsEditing() {
  return Drawing() && Drawing()->CurrentInputActionType == InputActionTypes::EDITABLE;
}

ToolsManager* ToolBase::BeginBuildingPlacement() {
  ToolsManager* tools = Tools();
  if (!tools) return nullptr;
  tools->IsWaitForAddStore = true;
  if (DrawingIsEditing()) return nullptr;
  if (DoubleWay* drawing = Drawing()) drawing->StoreType = StoreType;
  tools->SetAction(ToolType);
  return tools;
}

void ToolBase::OnClick() {
  if (DrawingIsEditing()) return;
  if (ToolsManager* tools = Tools()) {
    tools->SetAction(ToolType);
    tools->StoreType = StoreType;
  }
}

void ToolBase::UpdateCountText() {
  if (CountText) CountText->text = std::to_string(Count);
}

void ToolBase::ShowBuyButton(int32_t price, bool affordable) {
  if (WatchExtraButton) WatchExtraButton->SetActive(false);
  if (!BuyExtraButton) return;
  BuyExtraButton->SetActive(true);
  if (auto* button = BuyExtraButton->GetComponent<engine::Button>()) button->interactable = affordable;
  if (auto* icon = BuyExtraButton->GetComponent<engine::Image>()) icon->color = affordable ? kWhite : kGrey;
  if (buyText) buyText->text = PriceText(price);
}

void ToolBase::HideBuyButtons() {
  if (BuyExtraButton) BuyExtraButton->SetActive(false);
  if (WatchExtraButton) WatchExtraButton->SetActive(false);
}

}  // namespace town
