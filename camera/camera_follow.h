#pragma once
// The gameplay camera. It hangs behind the rig (its Target) at a fixed offset and
// angle and follows it every physics step, pulled back along its own viewing
// direction by the zoom distance. The zoom distance runs from close up to the
// stage's largest normal distance (Zoom) and, by pinching, on up to the stage's
// map-view distance, where the camera counts as showing the map view.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"

namespace town {

class CameraFollow : public engine::Component {
 public:
  // Zoom(0) is a fixed close-up, whatever the stage's largest distance.
  static constexpr float kZoomInDistance = 150.0f;

  // ---- authored ----
  engine::Ref<engine::GameObject> Target;  // the rig
  engine::Vec3 PositionOffset{0.0f};       // from the rig, before the zoom pulls back
  engine::Vec3 Angles{0.0f};               // the fixed local rotation, degrees
  float Speed = 1.0f;                      // share of the remaining way covered per physics step
  // The map-view button's image (the play controls show it) and its pictures:
  // [0] normal view, [1] map view.
  engine::Ref<engine::Image> MapviewIcon;
  std::vector<std::string> Icons;

  // ---- state ----
  float ZoomOutCurrentValue = 0.0f;  // the zoom as a fraction, 0..1
  bool IsAtTheZoomOutMapView = false;
  // The current stage's map-view distance; the stage writes it when it is entered.
  float _zoomOutMapViewZoomOffset = 0.0f;

  // f = |clamp(value, 0, 1)|: the distance becomes f times the stage maximum, or the
  // close-up when value is exactly 0. The button shows its normal picture.
  void Zoom(float value);
  // A stage's largest normal distance. Applied at once (leaving the map view,
  // Zoom(1)) unless a finger is on the screen; then it waits for the finger to lift,
  // so the view never jumps under the player's hand.
  void SetZoomOutOffsetMax(float value);
  // The map-view button outside the tutorial: leaves the map view with Zoom(1), or
  // enters it. With no map-view distance there is no map view to enter.
  void ZoomOutToMapView();
  // The map view at `distance`, the fraction 1, the button's map-view picture.
  void EnterMapView(float distance);
  void LeaveMapView() { IsAtTheZoomOutMapView = false; }
  // A pinch step: moves the fraction of the map-view distance by `value` (negative
  // zooms in); the map view is on exactly when the fraction reaches 1. Changes
  // nothing while the stage has no map-view distance.
  void ZoomOutPartial(float value);
  // The follow step: moves toward the goal behind the rig and takes the fixed angles.
  void SetOffsetAndAngle();

  float ZoomOutOffsetCurrent() const { return _zoomOutOffsetCurrent; }
  float ZoomOutOffsetMax() const { return _zoomOutOffsetMax; }
  float ZoomOutMapViewZoomOffset() const { return _zoomOutMapViewZoomOffset; }
  bool WaitingForStateChangeZoomOut() const { return _waitingForStateChangeZoomOut; }
  bool IsFirstPinch() const { return _isFirstPinch; }
  void SetIsFirstPinch(bool value) { _isFirstPinch = value; }
  // The zoom distance as a share of the map-view distance, clamped to 0..1; 0 while
  // the stage has no map-view distance.
  float MapViewFraction() const;
  // The engine camera on this object: the one the board is drawn and touched through.
  engine::Camera* MainCamera() const { return GetComponent<engine::Camera>(); }

 protected:
  void FixedUpdate() override;

 private:
  bool PointerPressed() const;
  void ShowIcon(size_t index);

  float _currentSpeed = 0.0f;
  float _zoomOutOffsetCurrent = 0.0f;
  float _zoomOutOffsetMax = 0.0f;
  bool _waitingForStateChangeZoomOut = false;
  bool _isFirstPinch = true;
};

}  // namespace town
