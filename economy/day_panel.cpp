#include "economy/day_panel.h"

#include "economy/day_management.h"
#include "economy/day_management_uis.h"
#include "economy/hud_widgets.h"
#include "economy/weekly_report_panel.h"
#include "engine/scene.h"

namespace town {

DayPanel BuildDayPanel(engine::GameObject& canvas, const std::shared_ptr<GameEvent>& gameState) {
  engine::GameObject& dayBox = hud::Panel(canvas, "Day", hud::kTopRight, {-40.0f, -40.0f}, {420.0f, 120.0f});
  engine::GameObject& dial = hud::Panel(dayBox, "DayIcon", {0.0f, 0.5f}, {15.0f, 0.0f}, {96.0f, 96.0f},
                                        {0.98f, 0.84f, 0.3f, 1.0f});
  engine::Image& dialImage = *dial.GetComponent<engine::Image>();
  dialImage.fillMethod = engine::FillMethod::Radial;
  engine::GameObject& title = hud::Box(dayBox, "DayTitle", {0.0f, 0.5f}, {130.0f, 0.0f}, {150.0f, 100.0f});
  hud::Caption(title, "Text", "Day", 56.0f);
  engine::GameObject& number = hud::Box(dayBox, "DayNumber", {1.0f, 0.5f}, {-20.0f, 0.0f}, {120.0f, 100.0f});
  engine::Label& dayText = hud::Caption(number, "DayText", "1", 64.0f);

  DayPanel panel;
  engine::Scene& scene = canvas.GetScene();
  engine::GameObject& displayObject = scene.CreateObject("DayManagementUis");
  displayObject.SetActive(false);
  panel.display = &displayObject.AddComponent<DayManagementUis>();
  panel.display->DayIcon = &dialImage;
  panel.display->DayText = &dayText;
  displayObject.SetActive(true);

  engine::GameObject& manager = scene.CreateObject("DayManagement");
  panel.days = &manager.AddComponent<DayManagement>(gameState);
  panel.closeReport = &BuildWeeklyReport(canvas, *panel.days);
  return panel;
}

}  // namespace town
