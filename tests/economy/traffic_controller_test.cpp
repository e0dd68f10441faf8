// The play state through the game-state channel, the menu's tap-to-play, the
// speed switch, the advertisement pause and the traffic counters.
#include "economy/traffic_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/car_speed_receiver.h"
#include "economy/main_menu_ui.h"
#include "engine/ui_controls.h"
#include "events/tutorial_gate.h"
#include "play_screen_fixture.h"

namespace town {
namespace {

using PlayerState = TrafficController::PlayerState;

class TrafficControllerTest : public PlayScreenFixture {
 protected:
  TrafficController& Traffic() { return *screen.controls.traffic; }
};

class NotReadyPublisher : public PublisherService {
 public:
  bool PublisherReady() const override { return false; }
};

class Car : public engine::Component, public ICarSpeedReceiver {
 public:
  float speed = 0.0f;
  void ApplyCarSpeed(float newSpeed) override { speed = newSpeed; }
};

class Tutorial : public engine::Component, public ITutorialGate {
 public:
  bool running = true;
  bool atSpeedUp = false;
  bool IsTutorialRunning() const override { return running; }
  bool AtSpeedUpStep() const override { return atSpeedUp; }
  void FinishAtSpeedUpStep() override { running = false; }
};

TEST_F(TrafficControllerTest, StartsInTheMenuAndATapAnywhereStartsPlay) {
  Build();
  EXPECT_EQ(TrafficController::instance, &Traffic());
  EXPECT_EQ(Traffic().playerState, PlayerState::main);
  EXPECT_EQ(prefs.GetInt("SpeedUp", -1), 0);
  Frames(1);
  Tap({640.0f, 360.0f});
  EXPECT_EQ(Traffic().playerState, PlayerState::play);
  EXPECT_FALSE(screen.menu.menu->MenuPanel->ActiveSelf());
}

TEST_F(TrafficControllerTest, TheMenuIgnoresTapsUntilItMayStart) {
  struct Case {
    const char* what;
    bool publisherReady;
    bool waitTutorial;
    PlayerState state;
  };
  const std::vector<Case> cases = {
      {"publisher not ready", false, false, PlayerState::main},
      {"waiting for the map tutorial", true, true, PlayerState::main},
      {"the state map is open", true, false, PlayerState::challange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>();
    publisher = c.publisherReady ? std::shared_ptr<const PublisherService>(std::make_shared<LocalPublisherService>())
                                 : std::make_shared<NotReadyPublisher>();
    channel = std::make_shared<GameEvent>();
    Build();
    screen.menu.menu->WaitTutorial = c.waitTutorial;
    Traffic().playerState = c.state;
    screen.menu.tapToPlay->Click();
    EXPECT_EQ(Traffic().playerState, c.state);
    EXPECT_TRUE(screen.menu.menu->MenuPanel->ActiveSelf());
    // The tutorial's and the map's way in starts play regardless.
    screen.menu.menu->StartGame();
    EXPECT_EQ(Traffic().playerState, PlayerState::play);
  }
}

TEST_F(TrafficControllerTest, TheChannelTurnsScreenStatesIntoPlayStates) {
  struct Case {
    PlayerState before;
    GameState raised;
    PlayerState after;
    float timeScaleAfter;
  };
  // The time scale is 0 before each raise, so the cases show which states reset it.
  const std::vector<Case> cases = {
      {PlayerState::main, GameState::MainMenu, PlayerState::main, 0.0f},
      {PlayerState::main, GameState::Gameplay, PlayerState::play, 0.0f},
      {PlayerState::play, GameState::LevelComplete, PlayerState::play, 1.0f},
      {PlayerState::fail, GameState::LevelComplete, PlayerState::fail, 1.0f},
      {PlayerState::play, GameState::LevelFail, PlayerState::fail, 1.0f},
      {PlayerState::play, GameState::Pause, PlayerState::pause, 1.0f},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.raised));
    Traffic().playerState = c.before;
    scene->GetTime().SetTimeScale(0.0f);
    Raise(c.raised);
    EXPECT_EQ(Traffic().playerState, c.after);
    EXPECT_EQ(scene->GetTime().TimeScale(), c.timeScaleAfter);
  }
  Traffic().playerState = PlayerState::play;
  channel->Raise(ObjectArray{std::any(3)});  // not a GameState: ignored
  channel->Raise(ObjectArray{std::any(static_cast<GameState>(9))});
  EXPECT_EQ(Traffic().playerState, PlayerState::play);
}

TEST_F(TrafficControllerTest, ItsOwnLevelEndOperationsGoThroughTheChannel) {
  Build();
  std::vector<GameState> heard;
  GameEventListener& screenListener = scene->CreateObject("ResultScreen").AddComponent<GameEventListener>(channel);
  screenListener.Response.Add([&](const ObjectArray& p) { heard.push_back(*UnboxGameState(p)); });
  Raise(GameState::Gameplay);
  Traffic().LevelComplete();
  Traffic().LevelFail();
  EXPECT_EQ(heard, (std::vector<GameState>{GameState::Gameplay, GameState::LevelComplete, GameState::LevelFail}));
  EXPECT_EQ(Traffic().playerState, PlayerState::fail);
}

TEST_F(TrafficControllerTest, TheSpeedButtonSwitchesCarSpeedTimerFactorAndIcon) {
  Car& existing = scene->CreateObject("Car").AddComponent<Car>();
  Build();
  EXPECT_EQ(Traffic().CarSpeed, 15.0f);  // the tuning's default speed, replacing the initial 100
  EXPECT_EQ(existing.speed, 15.0f);
  engine::Image& icon = *Traffic().SpeedUpIcon;
  EXPECT_EQ(icon.sprite, "SpeedNormal");
  EXPECT_EQ(Traffic().SpeedUpFactor(), 1.0f);

  screen.controls.speedButton->Click();
  EXPECT_EQ(prefs.GetInt("SpeedUp"), 1);
  EXPECT_EQ(Traffic().CarSpeed, 30.0f);
  EXPECT_EQ(existing.speed, 30.0f);
  EXPECT_EQ(icon.sprite, "SpeedUp");
  EXPECT_EQ(Traffic().SpeedUpFactor(), 1.5f);
  EXPECT_EQ(scene->GetTime().TimeScale(), 1.0f);  // the switch never touches the time scale

  screen.controls.speedButton->Click();
  EXPECT_EQ(prefs.GetInt("SpeedUp"), 0);
  EXPECT_EQ(existing.speed, 15.0f);
  EXPECT_EQ(icon.sprite, "SpeedNormal");
  EXPECT_EQ(Traffic().SpeedUpFactor(), 1.0f);
}

TEST_F(TrafficControllerTest, TheSpeedUpFactorFollowsThePreferenceAndTheTuning) {
  GlobalVariables::RemoteConfig->SpeedUpMultipler = 2.5f;
  Build();
  EXPECT_EQ(TrafficController::CurrentSpeedUpFactor(), 1.0f);
  prefs.SetInt("SpeedUp", 1);
  EXPECT_EQ(TrafficController::CurrentSpeedUpFactor(), 2.5f);
  prefs.SetInt("SpeedUp", 2);  // only 1 switches it on
  EXPECT_EQ(TrafficController::CurrentSpeedUpFactor(), 1.0f);
}

TEST_F(TrafficControllerTest, InTheTutorialTheSpeedButtonWaitsForItsStep) {
  Tutorial& tutorial = scene->CreateObject("Tutorial").AddComponent<Tutorial>();
  Build();
  screen.controls.speedButton->Click();
  EXPECT_EQ(prefs.GetInt("SpeedUp"), 0);
  EXPECT_TRUE(tutorial.running);

  tutorial.atSpeedUp = true;
  screen.controls.speedButton->Click();
  EXPECT_EQ(prefs.GetInt("SpeedUp"), 1);
  EXPECT_FALSE(tutorial.running);
  screen.controls.speedButton->Click();  // tutorial over: a normal switch
  EXPECT_EQ(prefs.GetInt("SpeedUp"), 0);
}

TEST_F(TrafficControllerTest, AnAdvertisementReturnsToTheStateAndTimeScaleItInterrupted) {
  struct Case {
    PlayerState before;
    float timeScale;
    float restored;
  };
  const std::vector<Case> cases = {
      {PlayerState::play, 1.0f, 1.0f},
      {PlayerState::pause, 1.0f, 1.0f},  // opened over the weekly report
      {PlayerState::play, 2.0f, 2.0f},
      {PlayerState::play, 0.0f, 1.0f},
  };
  Build();
  for (const Case& c : cases) {
    Traffic().playerState = c.before;
    scene->GetTime().SetTimeScale(c.timeScale);
    Traffic().PauseGame();
    EXPECT_EQ(Traffic().playerState, PlayerState::ads);
    EXPECT_EQ(scene->GetTime().TimeScale(), 0.0f);
    Traffic().ResumeGame();
    EXPECT_EQ(Traffic().playerState, c.before);
    EXPECT_EQ(scene->GetTime().TimeScale(), c.restored);
    EXPECT_EQ(prefs.GetInt("SpeedOpened"), 0);
  }
}

TEST_F(TrafficControllerTest, ThePauseButtonTogglesTheTimeScaleOnly) {
  Build();
  Raise(GameState::Gameplay);
  for (const auto& [before, after] : std::vector<std::pair<float, float>>{{1, 0}, {0, 1}, {2, 1}}) {
    scene->GetTime().SetTimeScale(before);
    screen.controls.pauseButton->Click();
    EXPECT_EQ(scene->GetTime().TimeScale(), after);
  }
  EXPECT_EQ(Traffic().playerState, PlayerState::play);
}

TEST_F(TrafficControllerTest, CarCountersNeverGoBelowZero) {
  Build();
  TrafficController& traffic = Traffic();
  traffic.SetTrafficInfo(false, false);
  traffic.SetTrafficInfo(true, false);
  EXPECT_EQ(traffic.REDCARCOUNT, 0);
  EXPECT_EQ(traffic.TOTALCARCOUNT, 0);
  for (int i = 0; i < 3; ++i) traffic.SetTrafficInfo(true, true);
  traffic.SetTrafficInfo(false, true);
  for (int i = 0; i < 5; ++i) traffic.SetTrafficInfo(true, false);
  EXPECT_EQ(traffic.TOTALCARCOUNT, 0);
  EXPECT_EQ(traffic.REDCARCOUNT, 1);
}

TEST_F(TrafficControllerTest, ASecondControllerRemovesItselfAndTheSlotIsClearedWithTheFirst) {
  Build();
  engine::GameObject& second = scene->CreateObject("Second");
  second.AddComponent<TrafficController>(prefs, channel);
  EXPECT_EQ(TrafficController::instance, &Traffic());
  EXPECT_FALSE(second.ActiveSelf());
  Frames(1);
  EXPECT_EQ(scene->Find("Second"), nullptr);

  scene->Destroy(Traffic().Owner());
  Frames(1);
  EXPECT_EQ(TrafficController::instance, nullptr);
  EXPECT_EQ(TrafficController::CurrentSpeedUpFactor(), 1.0f);
}

}  // namespace
}  // namespace town
