#pragma once
// The map-view button of the play screen: it pulls the gameplay camera back to show
// the whole level and, pressed again, brings it back to the normal view. The
// camera switches the button's picture between its two sprites as the view changes
// (by the button, a pinch or a double tap), so the button always says where it goes.
namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace town {

class CameraFollow;
class TrafficController;

// Sprite names of the button: shown in the normal view, shown in the map view.
inline constexpr const char* kMapViewSprite = "MapView";
inline constexpr const char* kLeaveMapViewSprite = "LeaveMapView";

// Builds the button on the play screen's canvas, above the speed button, and hands
// its image to the camera (and to the play controller, which keeps it too).
engine::Button& BuildMapViewButton(engine::GameObject& canvas, CameraFollow& camera, TrafficController* traffic);

}  // namespace town
