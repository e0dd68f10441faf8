#pragma once
// One button of the tool bar: the action it selects, the budget it shows and its
// buy button. Subclasses know their budget and price.
#include <cstdint>
#include <string>

#include "board/double_way.h"
#include "board/house_types.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/ui_widgets.h"

namespace town {

class RemoteConfigManager;
class ToolsManager;

class ToolBase : public engine::Component {
 public:
  using InputActionTypes = DoubleWay::InputActionTypes;

  bool IsLocked = false;  // carried
  InputActionTypes ToolType = InputActionTypes::NONE;
  StoreTypes StoreType = StoreTypes::GROCERY;
  HouseTypes HouseType = HouseTypes::DEFAULT;
  int32_t Count = 0;  // the budget shown
  engine::Ref<engine::Image> ToolMainImage;
  engine::Ref<engine::GameObject> BuyExtraButton, WatchExtraButton, ClaimButton;
  engine::Ref<engine::Label> buyText, CountText, BuyCountText, WatchCountText;

  // Refreshes the count and the buy and watch buttons.
  virtual void Init() {}
  // The tool button: selects the tool's action.
  virtual void OnClick();
  virtual void BuyExtraClick() {}
  virtual void WatchExtraClick() {}
  virtual void UpdateCountText();

  // What the buy button shows: a price when it may be bought, grey and not
  // interactable when the money does not suffice.
  void ShowBuyButton(int32_t price, bool affordable);
  void HideBuyButtons();

 protected:
  // Both managers, or null while either is missing.
  static ToolsManager* Tools();
  static DoubleWay* Drawing();
  static bool DrawingIsEditing();
  // The opening of a building tool's click: the tools wait for the building and the
  // drawing takes this tool's store kind and action. Null when nothing more may
  // happen (no managers, or the drawing is being edited).
  ToolsManager* BeginBuildingPlacement();
  // The tuning object, or the built-in defaults while there is none.
  static const RemoteConfigManager& Tuning();
  // The wallet's check with its notice; false while there is no wallet.
  static bool HasEnoughMoney(int32_t price);
  // The first level's scripted tutorial is running.
  bool InTutorial() const;
  static void Pay(int32_t price);
  // One more of this tool's pieces in `budget` (never past the int32 range); the
  // button shows the count it had, and the tool bar is rebuilt.
  void AddOneTo(int32_t& budget);
  // The "action_buy_extra_road" report of every purchase.
  void ReportPurchase(int32_t price);
  static std::string PriceText(int32_t price) { return "$" + std::to_string(price); }
};

// The wallet holds `price` now (no notice).
bool WalletHolds(int32_t price);

}  // namespace town
