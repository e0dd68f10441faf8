#include "economy/tools_manager.h"

#include <string>
#include <string_view>

#include "core/scene_singleton.h"
#include "economy/tool_base.h"
#include "economy/tool_delete.h"
#include "economy/tool_road.h"
#include "engine/prefs.h"
#include "events/tutorial_gate.h"

namespace town {

namespace {

constexpr engine::Vec4 kSelected{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Vec4 kUnselected{0.5f, 0.5f, 0.5f, 1.0f};

std::string_view ActionName(DoubleWay::InputActionTypes action) {
  using A = DoubleWay::InputActionTypes;
  switch (action) {
    case A::NONE: return "NONE";
    case A::DRAW_ROAD: return "DRAW_ROAD";
    case A::DELETE_ROAD: return "DELETE_ROAD";
    case A::ADD_STORE: return "ADD_STORE";
    case A::ADD_STORE_3X2: return "ADD_STORE_3X2";
    case A::ADD_HOUSE: return "ADD_HOUSE";
    case A::EDITABLE: return "EDITABLE";
    case A::MOVE_CAMERA: return "MOVE_CAMERA";
    case A::ZOOM: return "ZOOM";
  }
  return "";
}

void Tint(const engine::Ref<engine::Image>& image, bool selected) {
  if (image) image->color = selected ? kSelected : kUnselected;
}

bool DrawingIsEditing() {
  return DoubleWay::Instance && DoubleWay::Instance->CurrentInputActionType == DoubleWay::InputActionTypes::EDITABLE;
}

}  // namespace

void ToolsManager::Awake() { ClaimSceneInstance(Instance, *this); }

void ToolsManager::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

void ToolsManager::Start() {
  const ITutorialGate* tutorial = GetScene().FindFirst<ITutorialGate>(true);
  const bool inTutorial = tutorial && tutorial->IsTutorialRunning();
  if (SelectHouseButton && ((prefs_ ? prefs_->GetInt("HomeCreate") : 0) == 0 || inTutorial))
    SelectHouseButton->SetActive(false);
  RoadCount = _levelSettings.RoadCount;
  DeleteCount = _levelSettings.DeleteCount;
  GroceriesCount = _levelSettings.GroceriesCount;
  HouseDefaultCount = _levelSettings.HouseCount;
  ElectronicsCount = _levelSettings.ElectronicsCount;
  ClothesCount = _levelSettings.ClothesCount;
  if (SelectedStoreCount) SelectedStoreCount->text = std::to_string(GroceriesCount);
  if (SelectedHouseCount) SelectedHouseCount->text = std::to_string(HouseDefaultCount);
  RebuildTools();
}

int32_t& ToolsManager::StoreCount(StoreTypes kind) {
  switch (kind) {
    case StoreTypes::ELECTRONIC: return ElectronicsCount;
    case StoreTypes::CLOTHES: return ClothesCount;
    case StoreTypes::GROCERY: break;
  }
  return GroceriesCount;
}

ToolRoad* ToolsManager::RoadTool() const {
  for (const engine::Ref<ToolBase>& tool : AllTools)
    if (auto* road = dynamic_cast<ToolRoad*>(tool.Get())) return road;
  return nullptr;
}

ToolDelete* ToolsManager::DeleteTool() const {
  for (const engine::Ref<ToolBase>& tool : AllTools)
    if (auto* deletion = dynamic_cast<ToolDelete*>(tool.Get())) return deletion;
  return nullptr;
}

void ToolsManager::SetAction(InputActionTypes action) {
  CurrentInputActionType = action;
  if (DoubleWay::Instance) DoubleWay::Instance->CurrentInputActionType = action;
}

void ToolsManager::RebuildTools() {
  const std::string_view action = ActionName(CurrentInputActionType);
  const bool storeAction = action.find("STORE") != std::string_view::npos;
  const bool houseAction = action.find("HOUSE") != std::string_view::npos;
  for (const engine::Ref<ToolBase>& ref : AllTools) {
    ToolBase* tool = ref.Get();
    if (!tool) continue;
    bool selected = tool->ToolType == CurrentInputActionType;
    if (selected && storeAction) selected = tool->StoreType == StoreType;
    if (selected && houseAction) selected = tool->HouseType == HouseType;
    Tint(tool->ToolMainImage, selected);
    tool->Init();
  }
  Tint(HouseSelectImage, CurrentInputActionType == InputActionTypes::ADD_HOUSE);
  Tint(StoreSelectImage, CurrentInputActionType == InputActionTypes::ADD_STORE_3X2);
}

void ToolsManager::ShowSelectedCounts() {
  if (SelectedStoreCount) SelectedStoreCount->text = std::to_string(StoreCount(SelectedStoreType));
  if (SelectedHouseCount && SelectedHouseType == HouseTypes::DEFAULT)
    SelectedHouseCount->text = std::to_string(HouseDefaultCount);
}

void ToolsManager::SelectOtherTool() {
  CloseAllPopup();
  Tint(SelectedStoreImage, false);
  Tint(SelectedHouseImage, false);
  ShowSelectedCounts();
}

void ToolsManager::CloseAllPopup() {
  if (StorePopup) StorePopup->SetActive(false);
  if (HousePopup) HousePopup->SetActive(false);
}

void ToolsManager::OpenStorePopup() {
  SelectedStoreType = StoreTypes::GROCERY;
  if (SelectedStoreCount) SelectedStoreCount->text = std::to_string(GroceriesCount);
  CurrentInputActionType = InputActionTypes::ADD_STORE_3X2;
  if (StorePopup) StorePopup->SetActive(!StorePopup->ActiveSelf());
  RebuildTools();
}

void ToolsManager::OpenHousePopup() {
  if (StorePopup) StorePopup->SetActive(false);
  if (DrawingIsEditing()) return;
  if (HousePopup) HousePopup->SetActive(!HousePopup->ActiveSelf());
  if (DoubleWay::Instance) DoubleWay::Instance->StoreType = StoreType;
  SetAction(InputActionTypes::ADD_HOUSE);
  RebuildTools();
}

void ToolsManager::RefreshAfterMoneyChange() {
  for (const engine::Ref<ToolBase>& tool : AllTools)
    if (tool) tool->Init();
}

}  // namespace town
