#include "economy/play_controls_panel.h"

#include "economy/hud_widgets.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "events/game_event_listener.h"

namespace town {

PlayControls BuildPlayControls(engine::GameObject& canvas, engine::Prefs& prefs,
                               const std::shared_ptr<GameEvent>& gameState) {
  PlayControls controls;
  controls.speedButton =
      &hud::CaptionedButton(canvas, "SpeedButton", hud::kBottomRight, {-40.0f, 40.0f}, {180.0f, 180.0f}, ">>", 72.0f);
  controls.pauseButton =
      &hud::CaptionedButton(canvas, "PauseButton", hud::kBottomRight, {-250.0f, 40.0f}, {180.0f, 180.0f}, "II", 72.0f);

  // Hidden while it is set up: the controller reads its icons when it is created.
  engine::GameObject& manager = canvas.GetScene().CreateObject("TrafficController");
  manager.SetActive(false);
  TrafficController& traffic = manager.AddComponent<TrafficController>(prefs, gameState);
  traffic.SpeedUpIcons = {kSpeedNormalSprite, kSpeedUpSprite};
  traffic.SpeedUpIcon = controls.speedButton->GetComponent<engine::Image>();
  BindCallback(manager.AddComponent<GameEventListener>(gameState).Response, traffic);
  manager.SetActive(true);

  const engine::Ref<TrafficController> handle(&traffic);
  controls.speedButton->onClick.Add([handle] {
    if (TrafficController* alive = handle.Get()) alive->SpeedUp();
  });
  controls.pauseButton->onClick.Add([handle] {
    if (TrafficController* alive = handle.Get()) alive->PauseGameButton();
  });
  controls.traffic = &traffic;
  return controls;
}

}  // namespace town
