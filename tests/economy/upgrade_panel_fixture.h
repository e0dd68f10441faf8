#pragma once
// Stores from the shipped template set on a small scene with the upgrade panel on a
// play canvas, the wallet, physics and a camera looking straight down, so a test
// taps stores and presses the panel's buttons the way a player does.
#include <memory>
#include <string>

#include "economy/data_manager_wallet.h"
#include "economy/hud_widgets.h"
#include "economy/upgrade_panel.h"
#include "economy/wallet_panel.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics_world.h"
#include "engine/ui_canvas.h"
#include "engine/ui_system.h"
#include "persistence/game_data.h"
#include "tests/board/store_fixture.h"

namespace town::testing {

class UpgradePanelTest : public StoreTest {
 protected:
  using Types = Upgrade::UpgradeTypes;

  UpgradePanelTest() {
    scene.System<engine::PhysicsWorld>();
    GlobalVariables::GameData = std::make_shared<GameData>();
    canvas = &scene.CreateObject("PlayCanvas");
    engine::UiCanvas& ui = canvas->AddComponent<engine::UiCanvas>();
    ui.referenceResolution = hud::kHudReference;
    ui.matchWidthOrHeight = 0.5f;
    wallet = &BuildWallet(*canvas);
    panel = &BuildUpgradePanel(*canvas, *upgrade);
    engine::GameObject& eye = scene.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0.0f, 300.0f, 10.0f});
    eye.GetTransform().SetRotation(engine::EulerDegrees(90.0f, 0.0f, 0.0f));
    camera = &eye.AddComponent<engine::Camera>();
    camera->orthographic = true;  // 3.6 pixels per world unit on the 1280x720 screen
  }

  // A store set on the board at `x` along the world's x axis.
  Store& PlacedStore(StoreTypes kind, float x = 0.0f) {
    Store& store = NewStore(kind);
    store.GetTransform().SetPosition({x, 0.0f, 0.0f});
    // What setting it does to the parts a tap meets: the pop-up goes, the arrival shows.
    scene.Destroy(*store.Popup);
    store.KillPoint->SetActive(true);
    scene.Step(kFrame);
    return store;
  }

  // The screen pixel over a store's body, `dx` world units off its centre along x.
  engine::Vec2 OverStore(const Store& store, float dx = 0.0f) const {
    const engine::Vec3 screen = camera->WorldToScreenPoint(store.Body->Owner().GetTransform().Position() +
                                                           engine::Vec3(dx, 0.0f, 0.0f));
    return {screen.x, screen.y};
  }

  // A press at one pixel and a release at another, a frame apart.
  void PressRelease(engine::Vec2 from, engine::Vec2 to) {
    input.PushMouseMove(from);
    input.PushMouseDown(engine::MouseButton::Left, from);
    scene.Step(kFrame);
    input.PushMouseMove(to);
    scene.Step(kFrame);
    input.PushMouseUp(engine::MouseButton::Left, to);
    scene.Step(kFrame);
  }
  void Tap(const Store& store) { PressRelease(OverStore(store), OverStore(store)); }

  bool PanelShows() const { return panel->ActiveInHierarchy(); }
  engine::GameObject& Row(const char* name) const { return panel->GetTransform().Find(name)->Owner(); }
  engine::GameObject& Part(const char* row, const char* part) const {
    return Row(row).GetTransform().Find(part)->Owner();
  }
  engine::Button& Buy(const char* row) const { return *Part(row, kUpgradeBuyButton).GetComponent<engine::Button>(); }
  std::string Cost(const char* row) const {
    return Part(row, "Cost").GetComponentInChildren<engine::Label>()->text;
  }
  // A press on a buy button as the player makes it: nothing while it is grey or hidden.
  void Press(const char* row) {
    engine::Button& button = Buy(row);
    if (button.Owner().ActiveInHierarchy()) button.Click();
  }
  void SetMoney(int32_t money) { wallet->SetFixMoney(money); }

  engine::Input& input = scene.System<engine::Input>();
  engine::GameObject* canvas = nullptr;
  engine::GameObject* panel = nullptr;
  DataManager* wallet = nullptr;
  engine::Camera* camera = nullptr;
};

}  // namespace town::testing
