#pragma once
// The camera rig: the point on the board the gameplay camera hangs behind. One-finger
// drags pan it over the ground within the current stage's bounds, two-finger pinches
// zoom the camera, a double tap toggles between zoomed in and out (or leaves the map
// view centred on the building tapped), and the map-view button pulls the camera back
// to the whole level. The road tool's touch interpreter feeds it touch by touch; the
// level stages set its bounds and distances; the tutorial allows panning and the map
// view only at its own steps.
//
// A scene singleton: the first rig publishes itself in Instance, a second one hides
// and destroys its own object.
#include <cstdint>
#include <functional>

#include "camera/camera_follow.h"
#include "camera/camera_state_scriptable.h"
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics_world.h"

namespace town {

class CameraTutorialGate;

class CameraParentController : public engine::Component {
 public:
  // Share of the pinch distance, over the screen height, that becomes zoom fraction.
  static constexpr float kPinchFactor = 4.0f;
  // The tutorial's map-view step frames its whole board from this far back, with the
  // rig here along z.
  static constexpr float kTutorialMapViewDistance = 250.0f;
  static constexpr float kTutorialMapViewRigZ = -62.81f;
  // MoveManuel glides there in this time.
  static constexpr float kManualMoveSeconds = 1.0f;
  // A mouse wheel notch zooms like a short pinch: this share of the map-view distance.
  static constexpr float kWheelZoomStep = 0.06f;

  static inline CameraParentController* Instance = nullptr;

  // ---- authored ----
  float CameraMoveFactor = 1.0f;              // overall pan factor
  uint32_t LayerMask = engine::kAllLayers;  // what the double-tap ray may hit

  // One step of a one-finger drag, with the touch's phase; reads the pointer itself.
  // The rig moves against the finger by CameraMoveFactor x pan speed per screen width.
  void Move(engine::TouchPhase touchPhase);
  // One step of a two-finger pinch: fingers closing zoom out, opening zoom in.
  void InputInterpretor(const engine::Vec2& firstTouchPosition, const engine::Vec2& secondTouchPosition,
                        engine::TouchPhase touchPhase);
  // The pinch ended: the next one starts without a previous distance.
  void ResetThePreviousTouchesDistance() { _prevTouchesDistance = 0.0f; }
  // The double tap at a screen point (pixels, origin bottom left).
  void ZoomFull(const engine::Vec2& mousePosition);
  void ZoomInFull();
  void ZoomOutFull();
  void ZoomOutPartial(float value);
  // Mouse wheel notches, positive when the wheel turns away from the player: like
  // spreading fingers, that zooms in.
  void ZoomByWheel(float notches);
  // The map-view button.
  void ZoomOutToMapView();
  // Glides the rig to a world point (an off-screen indicator's object).
  void MoveManuel(const engine::Vec3& newPosition);
  // The current stage's pan bounds: the rig's world x in [xMin, xMax], z in [yMin, yMax].
  void SetMoveBoundry(float xMin, float xMax, float yMin, float yMax);
  // The pan speed of the drag that begins: from the settings' CameraMoveMin close up
  // to CameraMoveMax at the map-view distance.
  void SetCameraMoveFactor();
  void CheckMoveBoundry();

  // The camera among the rig's children (found when the rig starts, or on first use
  // if a stage asks earlier); null when the rig has none.
  CameraFollow* GetCameraFollow();
  // The engine camera the board is drawn and touched through, or null.
  engine::Camera* MainCamera();

 protected:
  void Awake() override;
  void Start() override;
  // The mouse of a desktop: the wheel zooms and a right-button drag pans, as a pinch
  // and a one-finger drag do, whenever the board takes touches (in play, off the UI).
  void Update() override;
  void OnDestroy() override;

 private:
  // The board takes the pointer while the level is played (always, in a scene
  // without a play state).
  bool BoardTakesPointer() const;
  void FollowRightDrag(const engine::Input& input, const std::function<bool()>& overUi);
  CameraTutorialGate* Tutorial() const;
  bool InTutorial() const;
  // Outside the tutorial, or at its step that teaches panning.
  bool PanAllowed() const;

  engine::Ref<CameraFollow> _cameraFollow;
  engine::Ref<engine::Component> tutorial_;  // the component that is the tutorial gate
  float _moveFactor = 0.1f;
  engine::Vec2 _currentTouchPosition{0.0f};
  engine::Vec2 _prevTouchPosition{0.0f};
  engine::Vec2 _positionDifferenceTouch{0.0f};
  engine::Vec3 _positionDifferenceTransform{0.0f};
  // Until a stage sets its own, the bounds of a new camera record.
  float _xMin = CameraStateScriptable{}.XMinBoundry;
  float _xMax = CameraStateScriptable{}.XMaxBoundry;
  float _yMin = CameraStateScriptable{}.YMinBoundry;
  float _yMax = CameraStateScriptable{}.YMaxBoundry;
  float _prevTouchesDistance = 0.0f;
  float _currentTouchesDistance = 0.0f;
  float _pinchResultvalue = 0.0f;
  float _pinchFactor = kPinchFactor;
  bool rightDragging_ = false;  // a right-button drag is panning the rig
};

}  // namespace town
