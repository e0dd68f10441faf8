#include "economy/weekly_report_panel.h"

#include <string>
#include <utility>

#include "economy/day_management.h"
#include "economy/hud_widgets.h"
#include "economy/weekly_report_row.h"
#include "engine/scene.h"
#include "engine/ui_list_layout.h"
#include "engine/ui_rect.h"
#include "engine/ui_scroll_view.h"

namespace town {
namespace {

constexpr float kRowFontSize = 64.0f;

// One text part of a row: a third of the space right of the icon.
engine::ObjectTemplate RowText(std::string name, int column, engine::Vec4 color) {
  engine::ObjectTemplate text;
  text.name = std::move(name);
  text.With([column, color](engine::GameObject& object) {
    engine::UiRect& rect = object.AddComponent<engine::UiRect>();
    const float left = 0.2f + 0.8f * static_cast<float>(column) / 3.0f;
    rect.anchorMin = {left, 0.0f};
    rect.anchorMax = {left + 0.8f / 3.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    engine::Label& label = object.AddComponent<engine::Label>();
    label.fontSize = kRowFontSize;
    label.color = color;
  });
  return text;
}

}  // namespace

engine::ObjectTemplate WeeklyReportRowTemplate() {
  engine::ObjectTemplate row;
  row.name = "ReportRow";
  row.With([](engine::GameObject& object) {
    object.AddComponent<engine::UiRect>().sizeDelta = {0.0f, DayManagement::kReportRowHeight};
    WeeklyReportRow& view = object.AddComponent<WeeklyReportRow>();
    view.AllIcons = {kGroceryIconSprite, kElectronicIconSprite, kClothesIconSprite};
  });
  engine::ObjectTemplate icon;
  icon.name = WeeklyReportRow::kStoreIcon;
  icon.With([](engine::GameObject& object) {
    object.AddComponent<engine::UiRect>().Pin({0.1f, 0.5f}, {0.0f, 0.0f}, {240.0f, 240.0f});
    object.AddComponent<engine::Image>();
  });
  row.Child(std::move(icon));
  row.Child(RowText(WeeklyReportRow::kProfit, 0, {0.3f, 0.85f, 0.4f, 1.0f}));
  row.Child(RowText(WeeklyReportRow::kExpence, 1, WeeklyReportRow::kExpenceColor));
  row.Child(RowText(WeeklyReportRow::kNetProfit, 2, hud::kLightText));
  return row;
}

engine::Button& BuildWeeklyReport(engine::GameObject& canvas, DayManagement& days) {
  engine::GameObject& panel = hud::Panel(canvas, "WeeklyReport", hud::kCentre, {0.0f, 0.0f}, {1400.0f, 1100.0f});
  engine::GameObject& title = hud::Box(panel, "Title", hud::kTop, {0.0f, -30.0f}, {1000.0f, 120.0f});
  hud::Caption(title, "Text", "Weekly Report", 80.0f);

  // The window clips the rows and takes the drags; the rows sit in the container.
  engine::GameObject& window = hud::Panel(panel, "Rows", hud::kTop, {0.0f, -170.0f}, {1300.0f, 760.0f},
                                          {0.0f, 0.0f, 0.0f, 0.25f});
  engine::ScrollView& scroll = window.AddComponent<engine::ScrollView>();
  engine::GameObject& container = hud::Box(window, "ReportContainer", hud::kTop, {0.0f, 0.0f}, {0.0f, 0.0f});
  engine::UiRect& containerRect = *container.GetComponent<engine::UiRect>();
  containerRect.anchorMin = {0.0f, 1.0f};
  containerRect.anchorMax = {1.0f, 1.0f};
  container.AddComponent<engine::UiListLayout>();
  scroll.content = &containerRect;

  engine::Button& close =
      hud::CaptionedButton(panel, "CloseButton", hud::kBottom, {0.0f, 30.0f}, {420.0f, 130.0f}, "Close", 64.0f);
  const engine::Ref<DayManagement> handle(&days);
  close.onClick.Add([handle] {
    if (DayManagement* alive = handle.Get()) alive->CloseWeeklyReport();
  });
  panel.SetActive(false);

  days.WeeklyReportUi = &panel;
  days.ReportRowPrefab = WeeklyReportRowTemplate();
  days.ReportContainer = &containerRect;
  return close;
}

}  // namespace town
