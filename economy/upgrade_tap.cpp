// The tap that opens the upgrade panel: a press and a release on the same placed
// store, no farther apart than kTapDistance, neither over the interface. A drag over
// a store (drawing a road past it, panning) opens nothing.
#include <glm/geometric.hpp>

#include "board/primary_pointer.h"
#include "board/store.h"
#include "camera/camera_parent_controller.h"
#include "economy/upgrade.h"
#include "economy/upgrade_tutorial.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui_system.h"

namespace town {
namespace {

engine::Camera* MainCamera(const engine::Scene& scene) {
  if (CameraParentController* rig = CameraParentController::Instance)
    if (engine::Camera* camera = rig->MainCamera()) return camera;
  return scene.FindFirst<engine::Camera>();
}

// Set on the board: the arrival trigger shows from then on (a store still being
// placed answers its own pop-up instead).
bool Placed(const Store& store) {
  const engine::GameObject* arrival = store.KillPoint.Get();
  return arrival && arrival->ActiveSelf();
}

}  // namespace

bool Upgrade::PointerOverUI() const {
  const engine::UiSystem* ui = GetScene().FindSystem<engine::UiSystem>();
  return ui && ui->IsPointerOverUi();
}

Store* Upgrade::StoreUnderPointer(const engine::Vec2& screen, engine::Vec3& point) {
  engine::PhysicsWorld* physics = GetScene().FindSystem<engine::PhysicsWorld>();
  const engine::Camera* camera = MainCamera(GetScene());
  if (!physics || !camera) return nullptr;
  physics->RaycastAll(camera->ScreenPointToRay(screen), hits_, engine::kUnlimited, LayerMask,
                      engine::TriggerQuery::Ignore);
  for (const engine::RaycastHit& hit : hits_) {
    Store* store = hit.collider->Owner().GetComponentInParent<Store>();
    if (store && Placed(*store)) {
      point = hit.point;
      return store;
    }
  }
  return nullptr;
}

void Upgrade::CheckUpgradeClick() {
  const std::optional<engine::TouchPhase> phase = PrimaryPointerPhase(GetScene());
  if (!phase) return;
  const engine::Vec2 screen = GetScene().System<engine::Input>().GetTouch(0).position;
  if (*phase == engine::TouchPhase::Began) {
    if (PointerOverUI()) return;
    engine::Vec3 point{0.0f};
    Store* store = StoreUnderPointer(screen, point);
    if (!store) return;
    if (_upgradeIsActive) {
      // Another store pressed while the panel is open: the panel counts as closed
      // (it stays on screen until the next tap opens a store's panel).
      if (store != SelectedStore.Get()) {
        if (engine::GameObject* popup = PopupCanvas.Get()) GetScene().Destroy(*popup);
        _isFirstTouchStore = true;
        _upgradeIsActive = false;
      }
      return;
    }
    _isFirstTouchStore = true;
    _firstTouchPosition = point;
    return;
  }
  if (*phase != engine::TouchPhase::Ended || !_isFirstTouchStore || PointerOverUI() || _upgradeIsActive) return;
  engine::Vec3 point{0.0f};
  Store* store = StoreUnderPointer(screen, point);
  if (store) {
    if (UpgradeTutorial* tutorial = Tutorial()) {
      if (tutorial->CurrentStep() != UpgradeTutorial::Step::UPGRADE_STORE) return;
      tutorial->ClearInstructionText();
    }
    if (glm::length(point - _firstTouchPosition) > kTapDistance) return;
    _upgradeIsActive = true;
    _store = store;
    SelectedStore = store;
    OpenPanel();
  }
  _isFirstTouchStore = false;
}

}  // namespace town
