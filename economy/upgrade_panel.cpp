#include "economy/upgrade_panel.h"

#include <string>

#include "economy/hud_widgets.h"
#include "economy/upgrade.h"
#include "engine/scene.h"

namespace town {
namespace {

// Below the money and the day, so the balance shows while buying.
constexpr engine::Vec2 kPanelSize{1800.0f, 1120.0f};
constexpr engine::Vec2 kRowSize{1700.0f, 190.0f};
constexpr float kFirstRowTop = -150.0f;
constexpr float kRowPitch = 200.0f;
constexpr float kFont = 56.0f;
constexpr engine::Vec2 kLeft{0.0f, 0.5f};
constexpr engine::Vec2 kRight{1.0f, 0.5f};
constexpr engine::Vec4 kRowColor{0.0f, 0.0f, 0.0f, 0.25f};
constexpr engine::Vec4 kBarColor{0.05f, 0.05f, 0.07f, 0.9f};
constexpr engine::Vec4 kFillColor{0.3f, 0.85f, 0.4f, 1.0f};
constexpr engine::Vec4 kGateColor{0.75f, 0.15f, 0.15f, 0.9f};

// Calls `call` on the upgrade component while it lives: the buttons may outlive it.
template <class Call>
void OnClick(engine::Button& button, Upgrade& upgrade, Call call) {
  const engine::Ref<Upgrade> handle(&upgrade);
  button.onClick.Add([handle, call] {
    if (Upgrade* alive = handle.Get()) call(*alive);
  });
}

engine::Label& TextAt(engine::GameObject& row, const char* name, float x, float width, float fontSize) {
  return hud::Caption(hud::Box(row, name, kLeft, {x, 0.0f}, {width, 120.0f}), "Text", "", fontSize);
}

// What one row hands to the component.
struct Row {
  engine::Button* track = nullptr;
  engine::Image* fill = nullptr;
  engine::Label* level = nullptr;
  engine::Label* value = nullptr;
  engine::Label* cost = nullptr;
  engine::Button* buy = nullptr;
  engine::GameObject* condition = nullptr;
  engine::Label* conditionLevel = nullptr;
};

// A track's row. The size track has no value, no gate and a plain name plate; the
// others' name plate is a button that buys too, open exactly while the track is.
Row BuildRow(engine::GameObject& panel, const char* name, const char* caption, int index, bool gated) {
  Row row;
  engine::GameObject& object =
      hud::Panel(panel, name, hud::kTop, {0.0f, kFirstRowTop - kRowPitch * static_cast<float>(index)}, kRowSize,
                 kRowColor);
  if (gated) {
    row.track = &hud::CaptionedButton(object, "Track", kLeft, {20.0f, 0.0f}, {320.0f, 160.0f}, caption, kFont);
  } else {
    engine::GameObject& plate = hud::Panel(object, "Track", kLeft, {20.0f, 0.0f}, {320.0f, 160.0f}, hud::kPanelColor);
    hud::Caption(plate, "Caption", caption, kFont);
  }
  engine::GameObject& bar = hud::Panel(object, "Bar", kLeft, {380.0f, 30.0f}, {460.0f, 60.0f}, kBarColor);
  engine::GameObject& fill = hud::Panel(bar, "Fill", kLeft, {0.0f, 0.0f}, {0.0f, 0.0f}, kFillColor);
  fill.GetComponent<engine::UiRect>()->Stretch();
  row.fill = fill.GetComponent<engine::Image>();
  row.fill->fillMethod = engine::FillMethod::Horizontal;
  row.fill->raycastTarget = false;
  row.level = &hud::Caption(hud::Box(object, "Level", kLeft, {380.0f, -50.0f}, {460.0f, 70.0f}), "Text", "", 44.0f);
  if (gated) row.value = &TextAt(object, "Value", 860.0f, 240.0f, 48.0f);
  // Wide enough for "UPGRADE STORE!".
  row.cost = &TextAt(object, "Cost", 1110.0f, 360.0f, 44.0f);
  row.buy = &hud::CaptionedButton(object, kUpgradeBuyButton, kRight, {-20.0f, 0.0f}, {200.0f, 150.0f}, "BUY", kFont);
  if (gated) {
    engine::GameObject& condition = hud::Panel(object, "Condition", kRight, {-20.0f, 0.0f}, {200.0f, 150.0f}, kGateColor);
    hud::Caption(hud::Box(condition, "Needs", hud::kTop, {0.0f, -10.0f}, {200.0f, 50.0f}), "Text", "NEEDS", 36.0f);
    row.conditionLevel =
        &hud::Caption(hud::Box(condition, "Level", hud::kBottom, {0.0f, 15.0f}, {200.0f, 70.0f}), "Text", "", 48.0f);
    condition.SetActive(false);
    row.condition = &condition;
  }
  return row;
}

}  // namespace

engine::GameObject& BuildUpgradePanel(engine::GameObject& canvas, Upgrade& upgrade) {
  engine::GameObject& panel = hud::Panel(canvas, kUpgradePanelName, hud::kCentre, {0.0f, -20.0f}, kPanelSize);
  hud::Caption(hud::Box(panel, "Title", hud::kTop, {0.0f, -30.0f}, {1000.0f, 110.0f}), "Text", "Store Upgrades", 72.0f);

  const Row size = BuildRow(panel, kUpgradeSizeRow, "SIZE", 0, false);
  upgrade.SizeFillImage = size.fill;
  upgrade.SizeLevelText = size.level;
  upgrade.SizeCostText = size.cost;
  upgrade.SizeButton = size.buy;
  OnClick(*size.buy, upgrade, [](Upgrade& u) { u.UpgradeSize(); });

  const Row stock = BuildRow(panel, kUpgradeStockRow, "STOCK", 1, true);
  upgrade.StockFillImage = stock.fill;
  upgrade.StockText = stock.value;
  upgrade.StockLevelText = stock.level;
  upgrade.StockCostText = stock.cost;
  upgrade.StockButton = stock.track;
  upgrade.StockUpgradeButton = &stock.buy->Owner();
  upgrade.StockCondition = stock.condition;
  upgrade.StockConditionLevelText = stock.conditionLevel;
  for (engine::Button* button : {stock.track, stock.buy})
    OnClick(*button, upgrade, [](Upgrade& u) { u.UpgradeStockCapacity(); });

  const Row earn = BuildRow(panel, kUpgradeEarnRow, "EARNING", 2, true);
  upgrade.EarnFillImage = earn.fill;
  upgrade.EarnText = earn.value;
  upgrade.EarnLevelText = earn.level;
  upgrade.EarnCostText = earn.cost;
  upgrade.EarnButton = earn.track;
  upgrade.EarningUpgradeButton = &earn.buy->Owner();
  upgrade.EarningCondition = earn.condition;
  upgrade.EarningConditionLevelText = earn.conditionLevel;
  for (engine::Button* button : {earn.track, earn.buy}) OnClick(*button, upgrade, [](Upgrade& u) { u.UpgradeEarning(); });

  const Row speed = BuildRow(panel, kUpgradeSpeedRow, "SPEED", 3, true);
  upgrade.SpeedFillImage = speed.fill;
  upgrade.SpeedText = speed.value;
  upgrade.SpeedLevelText = speed.level;
  upgrade.SpeedCostText = speed.cost;
  upgrade.SpeedButton = speed.track;
  upgrade.SpeedUpgradeButton = &speed.buy->Owner();
  upgrade.SpeedCondition = speed.condition;
  upgrade.SpeedConditionLevelText = speed.conditionLevel;
  for (engine::Button* button : {speed.track, speed.buy}) OnClick(*button, upgrade, [](Upgrade& u) { u.UpgradeSpeed(); });

  engine::Button& close = hud::CaptionedButton(panel, kUpgradeCloseButton, hud::kBottom, {0.0f, 30.0f},
                                               {420.0f, 130.0f}, "Close", 64.0f);
  OnClick(close, upgrade, [](Upgrade& u) { u.HideUpgradePanel(); });

  panel.SetActive(false);
  upgrade.UpgradeUi = &panel;
  return panel;
}

}  // namespace town
