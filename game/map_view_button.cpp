#include "game/map_view_button.h"

#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "economy/hud_widgets.h"
#include "economy/traffic_controller.h"
#include "engine/ui_controls.h"
#include "engine/ui_widgets.h"

namespace town {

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
  return button;
}

}  // namespace town
