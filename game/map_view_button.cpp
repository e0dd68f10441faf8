#include "game/map_view_button.h"

#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "economy/hud_widgets.h"
#include "economy/main_menu_ui.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "engine/ui_widgets.h"

namespace town {
namespace {

// Lives on the start menu's panel: while the panel is shown it covers play, and
// the map-view button under it looks disabled and takes no press. Its going away
// (a tap to play) gives the button back; no one polls for it.
class MapViewButtonGate final : public engine::Component {
 public:
  explicit MapViewButtonGate(engine::Button& button) : button_(&button) {}

 protected:
  void OnEnable() override { SetInteractable(false); }
  void OnDisable() override { SetInteractable(true); }

 private:
  void SetInteractable(bool on) {
    if (engine::Button* button = button_.Get()) button->interactable = on;
  }
  engine::Ref<engine::Button> button_;
};

}  // namespace

engine::Button& BuildMapViewButton(engine::GameObject& canvas, CameraFollow& camera, TrafficController* traffic) {
  // In the bottom right column of play controls, over the speed button, the size of
  // its neighbours: a thumb's reach on a phone, a mouse's on a desktop.
  engine::GameObject& object =
      hud::Box(canvas, "MapViewButton", hud::kBottomRight, {-40.0f, 260.0f}, {180.0f, 180.0f});
  engine::Image& image = object.AddComponent<engine::Image>();
  image.sprite = kMapViewSprite;
  engine::Button& button = object.AddComponent<engine::Button>();

  camera.MapviewIcon = &image;
  camera.Icons = {kMapViewSprite, kLeaveMapViewSprite};
  if (traffic) {
    traffic->MapviewIcon = &image;
    traffic->MapviewIcons = camera.Icons;
  }
  // The rig is looked up on the press: it is the scene's one rig, and the button
  // does nothing in a scene that has lost it.
  button.onClick.Add([] {
    if (CameraParentController* rig = CameraParentController::Instance) rig->ZoomOutToMapView();
  });
  if (const MainMenuUI* menu = canvas.GetScene().FindFirst<MainMenuUI>(true))
    if (engine::GameObject* panel = menu->MenuPanel.Get()) {
      panel->AddComponent<MapViewButtonGate>(button);
      // The button starts as the panel stands now, whenever the gate first hears of it.
      button.interactable = !panel->ActiveInHierarchy();
    }
  return button;
}

}  // namespace town
