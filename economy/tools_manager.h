#pragma once
// The construction tools of the play screen's tool bar: the budgets of the level
// (road pieces, deletions, houses, stores of each kind), the selected action, which
// road drawing mirrors, and the store and house popups. The budgets come from the
// level record when the level starts; road drawing, road removal and placement
// spend them; the tools sell more. It is the day ledger's source of the level
// record and refreshes its price buttons after every change of money.
// One per scene: the first published in Instance; a second one switches off and goes.
#include <cstdint>
#include <vector>

#include "board/double_way.h"
#include "board/house_types.h"
#include "core/board_enums.h"
#include "core/level_data.h"
#include "economy/level_settings_source.h"
#include "economy/money_dependent_screen.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"

namespace engine {
class Prefs;
}

namespace town {

class ToolBase;
class ToolDelete;
class ToolRoad;

class ToolsManager : public engine::Component, public ILevelSettingsSource, public IMoneyDependentScreen {
 public:
  using InputActionTypes = DoubleWay::InputActionTypes;

  // `prefs` answers "HomeCreate" (0 hides the house button); none hides it too.
  explicit ToolsManager(engine::Prefs* prefs = nullptr) : prefs_(prefs) {}

  static inline ToolsManager* Instance = nullptr;

  InputActionTypes CurrentInputActionType = InputActionTypes::DRAW_ROAD;
  StoreTypes StoreType = StoreTypes::CLOTHES;            // kind of the selected store tool
  HouseTypes HouseType = HouseTypes::DEFAULT;            // type of the selected house tool
  StoreTypes SelectedStoreType = StoreTypes::GROCERY;    // shown on the tool bar's store button
  HouseTypes SelectedHouseType = HouseTypes::NONE;       // shown on the house button
  std::vector<engine::Ref<ToolBase>> AllTools;

  int32_t RoadCount = 0;
  int32_t RoadBuyCount = 0;  // price step of road packs: grows by 5 per pack
  int32_t HouseDefaultCount = 0;
  int32_t GroceriesCount = 0;
  int32_t ElectronicsCount = 0;
  int32_t ClothesCount = 0;
  int32_t DeleteCount = 0;

  engine::Ref<engine::GameObject> Container;  // the tool bar
  engine::Ref<engine::GameObject> RoadPopup, HousePopup, StorePopup, DeletePopup;
  engine::Ref<engine::GameObject> SelectHouseButton;
  engine::Ref<engine::Image> SelectedStoreImage, SelectedHouseImage;
  engine::Ref<engine::Label> SelectedStoreCount, SelectedHouseCount;
  engine::Ref<engine::Image> StoreSelectImage, HouseSelectImage;
  // Set when a house or store tool is pressed: the release of that press must not
  // place a building; the next press on the board clears it.
  bool IsWaitForAddStore = false;

  // The level record of the running level; set by the level start before the
  // tools start.
  void SetLevelSettings(const LevelData& record) { _levelSettings = record; }
  const LevelData& LevelSettings() const override { return _levelSettings; }

  // The budget of a store kind.
  int32_t& StoreCount(StoreTypes kind);
  ToolRoad* RoadTool() const;
  ToolDelete* DeleteTool() const;

  // Highlights the tools of the selected action, then refreshes every tool.
  void RebuildTools();
  // Closes the popups and shows the selected kinds' counts on the tool bar.
  void SelectOtherTool();
  void OpenStorePopup();
  void OpenHousePopup();
  void CloseAllPopup();
  void OpenRoadPopup() {}
  // Road drawing's action follows the tools' one.
  void SetAction(InputActionTypes action);

  void RefreshAfterMoneyChange() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowSelectedCounts();

  LevelData _levelSettings;
  engine::Prefs* prefs_;
};

}  // namespace town
