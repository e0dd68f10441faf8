#pragma once
// A level scene's play screen with the default tuning, a fresh game-data record, an
// in-memory preference store and a publisher that is ready at once. Frames are
// 1/60 s, as in the headless runner.
#include <gtest/gtest.h>

#include <memory>

#include "core/global_variables.h"
#include "economy/play_screen.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui_system.h"
#include "events/game_event.h"
#include "events/game_event_listener.h"
#include "events/game_state_channel.h"
#include "events/publisher_service.h"
#include "persistence/game_data.h"

namespace town {

class PlayScreenFixture : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  PlayScreenFixture() {
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    GlobalVariables::GameData = std::make_shared<GameData>();
  }
  ~PlayScreenFixture() override {
    scene.reset();  // the managers go before the values they read
    GlobalVariables::Reset();
  }

  // Builds the screen; tests change the tuning or the publisher before this.
  void Build() { screen = BuildPlayScreen(*scene, prefs, channel, publisher); }
  void Raise(GameState state) { RaiseGameState(channel, state); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(kFrame);
  }
  void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // A finger down and up at a screen point, as a player's tap.
  void Tap(engine::Vec2 point) {
    input.PushFingerDown(0, point);
    input.PushFingerUp(0, point);
    Frames(2);
  }

  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  engine::Input& input = scene->System<engine::Input>();
  engine::UiSystem& ui = scene->System<engine::UiSystem>();
  engine::Prefs prefs;
  std::shared_ptr<GameEvent> channel = std::make_shared<GameEvent>();
  std::shared_ptr<const PublisherService> publisher = std::make_shared<LocalPublisherService>();
  PlayScreen screen;
};

}  // namespace town
