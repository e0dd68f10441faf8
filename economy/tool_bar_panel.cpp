#include "economy/tool_bar_panel.h"

#include <string>

#include "economy/hud_widgets.h"
#include "economy/tool_delete.h"
#include "economy/tool_house.h"
#include "economy/tool_road.h"
#include "economy/tool_store.h"
#include "economy/tools_manager.h"
#include "engine/scene.h"

namespace town {

namespace {

using Action = DoubleWay::InputActionTypes;

constexpr engine::Vec2 kToolSize{220.0f, 220.0f};
constexpr float kToolGap = 260.0f;
constexpr float kCountFont = 48.0f;
constexpr engine::Vec4 kNoticeColor{0.75f, 0.15f, 0.15f, 0.9f};
constexpr engine::Vec4 kFilterColor{0.0f, 0.0f, 0.0f, 0.45f};

// Calls `call` on the component while it lives: the buttons may outlive a tool.
template <class Tool, class Call>
void OnClick(engine::Button& button, Tool& tool, Call call) {
  const engine::Ref<Tool> handle(&tool);
  button.onClick.Add([handle, call] {
    if (Tool* alive = handle.Get()) call(*alive);
  });
}

// A tool button with its caption, count, buy and watch buttons.
template <class Tool>
Tool& AddTool(ToolsManager& tools, engine::GameObject& parent, const std::string& name, engine::Vec2 position,
              Action action) {
  engine::GameObject& object = hud::Panel(parent, name, hud::kBottom, position, kToolSize, hud::kButtonColor);
  engine::Button& button = object.AddComponent<engine::Button>();
  Tool& tool = object.AddComponent<Tool>();
  tool.ToolType = action;
  tool.ToolMainImage = object.GetComponent<engine::Image>();
  hud::Caption(object, "Name", name.substr(std::string("Tool").size()), 40.0f, hud::kDarkText);

  engine::GameObject& count = hud::Box(object, "Count", hud::kTopRight, {20.0f, 20.0f}, {90.0f, 70.0f});
  tool.CountText = &hud::Caption(count, "Text", "0", kCountFont);

  engine::Button& buy = hud::CaptionedButton(object, "BuyExtra", hud::kBottom, {0.0f, -90.0f}, {220.0f, 80.0f}, "$0",
                                             36.0f);
  tool.BuyExtraButton = &buy.Owner();
  tool.buyText = buy.Owner().GetComponentInChildren<engine::Label>();
  tool.BuyCountText = &hud::Caption(hud::Box(buy.Owner(), "Pack", hud::kTop, {0.0f, 50.0f}, {220.0f, 40.0f}),
                                    "Text", "", 28.0f);
  engine::Button& watch = hud::CaptionedButton(object, "WatchExtra", hud::kBottom, {0.0f, -180.0f}, {220.0f, 80.0f},
                                               "Free", 36.0f);
  tool.WatchExtraButton = &watch.Owner();
  tool.WatchCountText = watch.Owner().GetComponentInChildren<engine::Label>();
  buy.Owner().SetActive(false);
  watch.Owner().SetActive(false);

  OnClick(button, tool, [](Tool& t) { t.OnClick(); });
  OnClick(buy, tool, [](Tool& t) { t.BuyExtraClick(); });
  OnClick(watch, tool, [](Tool& t) { t.WatchExtraClick(); });
  tools.AllTools.emplace_back(&tool);
  return tool;
}

void AddNotice(ToolPack& tool, engine::GameObject& parent, const char* text) {
  engine::GameObject& notice =
      hud::Panel(parent, "NoMoveLeftText", hud::kTop, {0.0f, 140.0f}, {700.0f, 100.0f}, kNoticeColor);
  hud::Caption(notice, "Text", text, 44.0f);
  notice.SetActive(false);
  engine::GameObject& filter =
      hud::Panel(tool.Owner(), "NoMoveFilter", hud::kCentre, {0.0f, 0.0f}, kToolSize, kFilterColor);
  filter.SetActive(false);
  tool.NoMoveLeftText = &notice;
  tool.NoMoveFilter = &filter;
}

engine::GameObject& Popup(engine::GameObject& bar, const char* name, float x, int tools) {
  engine::GameObject& popup =
      hud::Panel(bar, name, hud::kTop, {x, 280.0f + kToolSize.y}, {kToolGap * tools + 40.0f, kToolSize.y + 200.0f});
  popup.SetActive(false);
  return popup;
}

}  // namespace

ToolsManager& BuildToolBar(engine::GameObject& canvas, engine::Prefs& prefs) {
  engine::GameObject& bar = hud::Panel(canvas, "ToolBar", hud::kBottom, {0.0f, 40.0f}, {4 * kToolGap + 40.0f, 300.0f});
  engine::GameObject& managerObject = canvas.GetScene().CreateObject("ToolsManager", &bar.GetTransform());
  managerObject.SetActive(false);
  ToolsManager& tools = managerObject.AddComponent<ToolsManager>(&prefs);
  tools.Container = &bar;

  ToolRoad& road = AddTool<ToolRoad>(tools, bar, "ToolRoad", {-1.5f * kToolGap, 60.0f}, Action::DRAW_ROAD);
  AddNotice(road, bar, "No Road Pieces Left!");
  ToolDelete& deletion = AddTool<ToolDelete>(tools, bar, "ToolDelete", {-0.5f * kToolGap, 60.0f}, Action::DELETE_ROAD);
  AddNotice(deletion, bar, "No Deletions Left!");

  // The house and store buttons open popups holding the per-kind tools.
  engine::Button& houseButton = hud::CaptionedButton(bar, "SelectHouseButton", hud::kBottom,
                                                     {0.5f * kToolGap, 60.0f}, kToolSize, "House", 40.0f);
  tools.SelectHouseButton = &houseButton.Owner();
  tools.SelectedHouseImage = houseButton.Owner().GetComponent<engine::Image>();
  tools.HouseSelectImage = tools.SelectedHouseImage;
  tools.SelectedHouseCount = &hud::Caption(
      hud::Box(houseButton.Owner(), "Count", hud::kTopRight, {20.0f, 20.0f}, {90.0f, 70.0f}), "Text", "0", kCountFont);
  engine::Button& storeButton = hud::CaptionedButton(bar, "SelectStoreButton", hud::kBottom,
                                                     {1.5f * kToolGap, 60.0f}, kToolSize, "Store", 40.0f);
  tools.SelectedStoreImage = storeButton.Owner().GetComponent<engine::Image>();
  tools.StoreSelectImage = tools.SelectedStoreImage;
  tools.SelectedStoreCount = &hud::Caption(
      hud::Box(storeButton.Owner(), "Count", hud::kTopRight, {20.0f, 20.0f}, {90.0f, 70.0f}), "Text", "0", kCountFont);
  OnClick(houseButton, tools, [](ToolsManager& t) { t.OpenHousePopup(); });
  OnClick(storeButton, tools, [](ToolsManager& t) { t.OpenStorePopup(); });

  engine::GameObject& housePopup = Popup(bar, "HousePopup", 0.5f * kToolGap, 1);
  tools.HousePopup = &housePopup;
  AddTool<ToolHouse>(tools, housePopup, "ToolHouse", {0.0f, 160.0f}, Action::ADD_HOUSE);

  engine::GameObject& storePopup = Popup(bar, "StorePopup", 1.5f * kToolGap, 3);
  tools.StorePopup = &storePopup;
  const std::pair<const char*, StoreTypes> kinds[] = {
      {"ToolGrocery", StoreTypes::GROCERY},
      {"ToolElectronic", StoreTypes::ELECTRONIC},
      {"ToolClothes", StoreTypes::CLOTHES}};
  float x = -kToolGap;
  for (const auto& [name, kind] : kinds) {
    AddTool<ToolStore>(tools, storePopup, name, {x, 160.0f}, Action::ADD_STORE_3X2).StoreType = kind;
    x += kToolGap;
  }

  managerObject.SetActive(true);
  return tools;
}

}  // namespace town
