#include "camera/camera_parent_controller.h"

#include <cmath>
#include <functional>

#include "board/board_services.h"
#include "camera/camera_tutorial_gate.h"
#include "core/global_variables.h"
#include "core/scene_singleton.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/tween.h"
#include "engine/ui_system.h"
#include "persistence/game_data.h"

namespace town {
namespace {

// The player's pan speeds; until the level's game data is loaded, those a new
// record starts with.
SettingsData CurrentSettings() {
  return GlobalVariables::GameData ? GlobalVariables::GameData->Settings : SettingsData{};
}

}  // namespace

void CameraParentController::Awake() {
  ClaimSceneInstance(Instance, *this);
}

void CameraParentController::OnDestroy() {
  ReleaseSceneInstance(Instance, *this);
}

void CameraParentController::Start() {
  _cameraFollow = Owner().GetComponentInChildren<CameraFollow>(true);
  // The tutorial is part of the level scene, so it exists by the time the rig starts.
  tutorial_ = dynamic_cast<engine::Component*>(GetScene().FindFirst<CameraTutorialGate>(true));
  if (InTutorial()) {
    // ZoomInFull does nothing in the tutorial, which still starts close up.
    if (CameraFollow* follow = GetCameraFollow()) follow->Zoom(0.0f);
  } else {
    ZoomInFull();
  }
}

CameraFollow* CameraParentController::GetCameraFollow() {
  if (!_cameraFollow) _cameraFollow = Owner().GetComponentInChildren<CameraFollow>(true);
  return _cameraFollow.Get();
}

engine::Camera* CameraParentController::MainCamera() {
  CameraFollow* follow = GetCameraFollow();
  return follow ? follow->MainCamera() : nullptr;
}

CameraTutorialGate* CameraParentController::Tutorial() const {
  return dynamic_cast<CameraTutorialGate*>(tutorial_.Get());
}

bool CameraParentController::InTutorial() const {
  const CameraTutorialGate* tutorial = Tutorial();
  return tutorial && tutorial->IsTutorialRunning();
}

bool CameraParentController::PanAllowed() const { return !InTutorial() || Tutorial()->AllowsCameraPan(); }

// ---- drag -----------------------------------------------------------------------

void CameraParentController::Move(engine::TouchPhase touchPhase) {
  if (!PanAllowed()) return;
  const engine::Input* input = GetScene().FindSystem<engine::Input>();
  const engine::Camera* camera = MainCamera();
  if (!input || !camera) return;
  switch (touchPhase) {
    case engine::TouchPhase::Began:
      _currentTouchPosition = _prevTouchPosition = input->PointerPosition();
      SetCameraMoveFactor();
      return;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary: {
      _currentTouchPosition = input->PointerPosition();
      if (engine::NearlyEqual(_currentTouchPosition, _prevTouchPosition)) return;
      _positionDifferenceTouch = _currentTouchPosition - _prevTouchPosition;
      // Both axes over the width, so a drag of the same length pans the same
      // distance whichever way it goes.
      const float perPixel = CameraMoveFactor * _moveFactor / static_cast<float>(camera->ViewportWidth());
      _positionDifferenceTransform = {-_positionDifferenceTouch.x * perPixel, 0.0f,
                                      -_positionDifferenceTouch.y * perPixel};
      GetTransform().Translate(_positionDifferenceTransform);
      CheckMoveBoundry();
      _prevTouchPosition = _currentTouchPosition;
      return;
    }
    case engine::TouchPhase::Ended:
      return;
  }
}

void CameraParentController::SetCameraMoveFactor() {
  const SettingsData settings = CurrentSettings();
  const CameraFollow* follow = GetCameraFollow();
  const float fraction = follow ? follow->MapViewFraction() : 0.0f;
  _moveFactor = settings.CameraMoveMin + (settings.CameraMoveMax - settings.CameraMoveMin) * fraction;
}

void CameraParentController::CheckMoveBoundry() {
  engine::Transform& rig = GetTransform();
  engine::Vec3 p = rig.Position();
  // One bound after the other, as authored: crossed bounds end on the max.
  if (p.x < _xMin) p.x = _xMin;
  if (p.x > _xMax) p.x = _xMax;
  if (p.z < _yMin) p.z = _yMin;
  if (p.z > _yMax) p.z = _yMax;
  if (p != rig.Position()) rig.SetPosition(p);
}

void CameraParentController::SetMoveBoundry(float xMin, float xMax, float yMin, float yMax) {
  _xMin = xMin;
  _xMax = xMax;
  _yMin = yMin;
  _yMax = yMax;
}

void CameraParentController::MoveManuel(const engine::Vec3& newPosition) {
  if (!PanAllowed()) return;
  // A glide still running gives way by itself: the newer tween is applied after it
  // every frame and ends later.
  GetScene().System<engine::TweenRunner>().Move(Owner(), newPosition, kManualMoveSeconds);
}

// ---- pinch ----------------------------------------------------------------------

void CameraParentController::InputInterpretor(const engine::Vec2& firstTouchPosition,
                                              const engine::Vec2& secondTouchPosition,
                                              engine::TouchPhase touchPhase) {
  CameraFollow* follow = GetCameraFollow();
  const engine::Camera* camera = MainCamera();
  if (!follow || !camera) return;
  const float distance = glm::distance(firstTouchPosition, secondTouchPosition);
  switch (touchPhase) {
    case engine::TouchPhase::Began:
      _prevTouchesDistance = _currentTouchesDistance = distance;
      follow->SetIsFirstPinch(true);
      return;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      _currentTouchesDistance = distance;
      if (_prevTouchesDistance == 0.0f) {
        // No previous distance to compare with (the pinch was reset): this step only
        // records one.
        _pinchResultvalue = 0.0f;
      } else {
        _pinchResultvalue =
            (_prevTouchesDistance - distance) * _pinchFactor / static_cast<float>(camera->ViewportHeight());
        ZoomOutPartial(_pinchResultvalue);
      }
      _prevTouchesDistance = distance;
      return;
    case engine::TouchPhase::Ended:
      return;
  }
}

void CameraParentController::ZoomOutPartial(float value) {
  if (CameraFollow* follow = GetCameraFollow()) follow->ZoomOutPartial(value);
}

// ---- mouse ----------------------------------------------------------------------

void CameraParentController::Update() {
  const engine::Input* input = GetScene().FindSystem<engine::Input>();
  if (!input) return;
  if (!BoardTakesPointer()) {
    rightDragging_ = false;
    return;
  }
  // The UI hit test walks every widget: asked only when the mouse does something.
  const engine::UiSystem* ui = GetScene().FindSystem<engine::UiSystem>();
  const auto overUi = [&] { return ui && ui->IsPointerOverUi(input->MousePosition()); };
  if (input->WheelDelta() != 0.0f && !overUi()) ZoomByWheel(input->WheelDelta());
  FollowRightDrag(*input, overUi);
}

void CameraParentController::FollowRightDrag(const engine::Input& input, const std::function<bool()>& overUi) {
  // Move reads the primary pointer, which is a finger or the left button whenever one
  // is down: a right drag then gives way to the touch.
  if (input.TouchCount() > 0) {
    rightDragging_ = false;
    return;
  }
  if (input.GetMouseButtonDown(engine::MouseButton::Right)) {
    rightDragging_ = !overUi();
    if (rightDragging_) Move(engine::TouchPhase::Began);
  } else if (rightDragging_ && input.GetMouseButtonUp(engine::MouseButton::Right)) {
    rightDragging_ = false;
    Move(engine::TouchPhase::Ended);
  } else if (rightDragging_ && input.GetMouseButton(engine::MouseButton::Right)) {
    Move(engine::TouchPhase::Moved);
  }
}

bool CameraParentController::BoardTakesPointer() const {
  const BoardServices* services = GetScene().FindSystem<BoardServices>();
  const PlayStateSource* play = services ? services->PlayState() : nullptr;
  return !play || play->IsPlaying();
}

void CameraParentController::ZoomByWheel(float notches) {
  if (std::isfinite(notches)) ZoomOutPartial(-notches * kWheelZoomStep);
}

// ---- zoom -----------------------------------------------------------------------

void CameraParentController::ZoomInFull() {
  if (InTutorial()) return;
  CameraFollow* follow = GetCameraFollow();
  if (!follow) return;
  follow->Zoom(0.0f);
  // The map-view button (the play controls' own) is offered whenever the camera is fully in.
  if (engine::Image* icon = follow->MapviewIcon.Get()) icon->Owner().SetActive(true);
}

void CameraParentController::ZoomOutFull() {
  if (InTutorial()) return;
  if (CameraFollow* follow = GetCameraFollow()) follow->Zoom(1.0f);
}

void CameraParentController::ZoomFull(const engine::Vec2& mousePosition) {
  CameraFollow* follow = GetCameraFollow();
  if (!follow) return;
  if (!follow->IsAtTheZoomOutMapView) {
    if (follow->ZoomOutCurrentValue <= 0.5f)
      ZoomOutFull();
    else
      ZoomInFull();
    return;
  }
  ZoomInFull();
  const engine::Camera* camera = follow->MainCamera();
  engine::PhysicsWorld* physics = GetScene().FindSystem<engine::PhysicsWorld>();
  if (camera && physics) {
    if (auto hit = physics->RaycastFromScreen(*camera, mousePosition, engine::kUnlimited, LayerMask)) {
      const engine::Vec3 pivot = hit->collider->Owner().GetTransform().Position();
      engine::Transform& rig = GetTransform();
      rig.SetPosition({pivot.x + follow->PositionOffset.x, rig.Position().y, pivot.z + follow->PositionOffset.z});
    }
  }
  follow->LeaveMapView();
}

void CameraParentController::ZoomOutToMapView() {
  CameraFollow* follow = GetCameraFollow();
  if (!follow) return;
  if (!InTutorial()) {
    follow->ZoomOutToMapView();
    return;
  }
  CameraTutorialGate* tutorial = Tutorial();
  if (!tutorial->AtMapViewStep()) return;
  tutorial->MapViewReached();
  follow->EnterMapView(kTutorialMapViewDistance);
  engine::Transform& rig = GetTransform();
  engine::Vec3 p = rig.Position();
  p.z = kTutorialMapViewRigZ;
  rig.SetPosition(p);
}

}  // namespace town
