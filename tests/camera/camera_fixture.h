#pragma once
// A board seen through the gameplay camera: the rig with its camera child, the input
// the front end feeds, and a touch relay that hands touches to the rig the way the
// road tool's touch interpreter does (one finger pans, two fingers pinch, a second
// press within 0.3 s unscaled is a double tap at the pointer).
#include <gtest/gtest.h>

#include <memory>

#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "core/global_variables.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "engine/ui_widgets.h"
#include "persistence/game_data.h"

namespace town {

class TouchRelay : public engine::Component {
 public:
  static constexpr double kDoubleTapLimit = 0.3;

 protected:
  void Update() override {
    const engine::Input& input = *GetScene().FindSystem<engine::Input>();
    CameraParentController& rig = *CameraParentController::Instance;
    if (input.TouchCount() >= 2) {
      const engine::Touch& second = input.GetTouch(1);
      rig.InputInterpretor(input.GetTouch(0).position, second.position, second.phase);
      if (second.phase == engine::TouchPhase::Ended) rig.ResetThePreviousTouchesDistance();
      return;
    }
    if (input.TouchCount() == 0) return;
    const engine::TouchPhase phase = input.GetTouch(0).phase;
    const double now = GetScene().GetTime().UnscaledElapsed();
    if (phase == engine::TouchPhase::Began) {
      pressTime_ = now;
      if (now - previousPressTime_ < kDoubleTapLimit) rig.ZoomFull(input.PointerPosition());
    }
    if (phase == engine::TouchPhase::Ended) previousPressTime_ = pressTime_;
    rig.Move(phase);
  }

 private:
  double pressTime_ = -1.0;
  double previousPressTime_ = -1.0;
};

class CameraFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 720;
  static inline const engine::Vec3 kRigStart{40.0f, 0.0f, 50.0f};
  static inline const engine::Vec3 kOffset{0.0f, 80.0f, -60.0f};
  static inline const engine::Vec3 kAngles{50.0f, 0.0f, 0.0f};

  engine::Scene scene;
  engine::Input& input = scene.System<engine::Input>();
  engine::PhysicsWorld& physics = scene.System<engine::PhysicsWorld>();
  CameraParentController* rig = nullptr;
  CameraFollow* follow = nullptr;
  engine::Camera* camera = nullptr;
  engine::Image* mapViewIcon = nullptr;

  void TearDown() override { GlobalVariables::Reset(); }

  // The rig and its camera as a level scene authors them; the rig starts on the
  // first frame. `beforeRig` adds scene components that exist before the rig (the
  // tutorial).
  template <class BeforeRig>
  void Build(BeforeRig&& beforeRig) {
    beforeRig();
    engine::GameObject& icon = scene.CreateObject("MapViewButton");
    mapViewIcon = &icon.AddComponent<engine::Image>();
    icon.SetActive(false);

    engine::GameObject& rigObject = scene.CreateObject("CameraParent");
    rigObject.GetTransform().SetPosition(kRigStart);
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &rigObject.GetTransform());
    cameraObject.GetTransform().SetLocalRotation(engine::EulerDegrees(kAngles));
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetViewport(kScreenWidth, kScreenHeight);
    follow = &cameraObject.AddComponent<CameraFollow>();
    follow->Target = &rigObject;
    follow->PositionOffset = kOffset;
    follow->Angles = kAngles;
    follow->Speed = 1.0f;
    follow->MapviewIcon = mapViewIcon;
    follow->Icons = {"MapViewNormal", "MapViewZoomedOut"};
    rig = &rigObject.AddComponent<CameraParentController>();
    rig->SetMoveBoundry(-1000.0f, 1000.0f, -1000.0f, 1000.0f);
    scene.CreateObject("Touches").AddComponent<TouchRelay>();
  }
  void Build() {
    Build([] {});
  }

  // For a table of cases on one scene: the last case's objects and settings go.
  void StartOver() {
    if (rig) {
      scene.UnloadAll();
      Frames(1);
      rig = nullptr;
    }
    GlobalVariables::Reset();
  }

  // A stage entered with this camera record (with no finger on the screen).
  void EnterStage(float mapViewDistance, float zoomMax) {
    follow->_zoomOutMapViewZoomOffset = mapViewDistance;
    follow->SetZoomOutOffsetMax(zoomMax);
  }

  void UsePanSpeeds(float min, float max) {
    GlobalVariables::GameData = std::make_shared<GameData>();
    GlobalVariables::GameData->Settings.CameraMoveMin = min;
    GlobalVariables::GameData->Settings.CameraMoveMax = max;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }

  // One finger from `from` to `to` in `steps` equal moves, a frame each, then lifted.
  // `eachFrame` runs after every frame of the drag.
  template <class EachFrame>
  void Drag(const engine::Vec2& from, const engine::Vec2& to, int steps, EachFrame&& eachFrame) {
    input.PushFingerDown(0, from);
    Frames(1);
    eachFrame();
    for (int i = 1; i <= steps; ++i) {
      input.PushFingerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
      eachFrame();
    }
    input.PushFingerUp(0, to);
    Frames(1);
  }
  void Drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 10) {
    Drag(from, to, steps, [] {});
  }

  engine::Vec3 RigPosition() const { return rig->GetTransform().Position(); }

  // Where the follow step takes the camera: behind the rig, pulled back along its view.
  engine::Vec3 CameraGoal() const {
    return RigPosition() + kOffset - follow->GetTransform().Forward() * follow->ZoomOutOffsetCurrent();
  }

  // A plain object standing for a building: its pivot on the ground, a box collider
  // around it on `layer`.
  engine::GameObject& AddBuilding(const engine::Vec3& pivot, int layer) {
    engine::GameObject& building = scene.CreateObject("House-BLUE-0");
    building.SetLayer(layer);
    building.GetTransform().SetPosition(pivot);
    auto& box = building.AddComponent<engine::BoxCollider>();
    box.SetCenter({0.0f, 10.0f, 0.0f});
    box.SetSize({20.0f, 20.0f, 20.0f});
    return building;
  }
};

}  // namespace town
