#include "economy/happiness_meter.h"

#include <string>

#include "economy/happines_controller.h"
#include "economy/hud_widgets.h"
#include "engine/scene.h"
#include "engine/ui_rect.h"

namespace town {

namespace {

// The bar's own units are the marker's: 534 across, the marker's full travel.
constexpr float kBarWidth = 534.0f;
constexpr float kBarHeight = 28.0f;
// The bar is drawn larger than its units so it reads at the play screen's size.
constexpr float kBarScale = 1.5f;
constexpr engine::Vec2 kMarkerSize{30.0f, 40.0f};

constexpr engine::Vec4 kUnhappyColor{0.86f, 0.24f, 0.2f, 1.0f};
constexpr engine::Vec4 kNeutralColor{0.96f, 0.8f, 0.26f, 1.0f};
constexpr engine::Vec4 kHappyColor{0.45f, 0.77f, 0.35f, 1.0f};
constexpr engine::Vec4 kMarkerColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

HappinessMeter BuildHappinessMeter(engine::GameObject& canvas, const std::shared_ptr<GameEvent>& gameState,
                                   engine::Log* log) {
  engine::GameObject& bar =
      hud::Box(canvas, "HappinessBar", hud::kTop, {0.0f, -60.0f}, {kBarWidth, kBarHeight + 2.0f * kMarkerSize.y});
  bar.GetTransform().SetLocalScale({kBarScale, kBarScale, 1.0f});
  const float third = kBarWidth / 3.0f;
  const engine::Vec4 colors[] = {kUnhappyColor, kNeutralColor, kHappyColor};
  for (int i = 0; i < 3; ++i)
    hud::Panel(bar, "Zone" + std::to_string(i), hud::kCentre, {(static_cast<float>(i) - 1.0f) * third, 0.0f},
               {third, kBarHeight}, colors[i]);
  engine::GameObject& markerObject =
      hud::Panel(bar, "HappinessMarker", hud::kCentre, {0.0f, HappinesController::kMarkerHeight}, kMarkerSize,
                 kMarkerColor);

  HappinessMeter meter;
  meter.marker = markerObject.GetComponent<engine::UiRect>();
  // Hidden while it is set up: the meter takes its starting count when it is created.
  engine::GameObject& manager = canvas.GetScene().CreateObject("HappinesController");
  manager.SetActive(false);
  meter.happiness = &manager.AddComponent<HappinesController>(gameState, log);
  meter.happiness->FillBar = &bar;
  meter.happiness->CurrentMoneyBar = meter.marker;
  manager.SetActive(true);
  meter.happiness->UpdateFillBarPosition();
  return meter;
}

}  // namespace town
