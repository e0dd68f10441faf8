// The happiness meter on the play screen: the count and its marker, the floating
// "+n" / "-n" from the label pool, failing the level below zero and the delayed
// completion once the house target is reached.
#include "economy/happines_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "economy/earn_money.h"
#include "economy/happiness_meter.h"
#include "economy/traffic_controller.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "play_screen_fixture.h"
#include "traffic/pooling_manager.h"

namespace town {
namespace {

using PlayerState = TrafficController::PlayerState;

constexpr const char* kHappySprite = "FaceHappy";
constexpr const char* kUnhappySprite = "FaceUnhappy";

// The floating label: text and face on one object, as small as the meter needs.
engine::ObjectTemplate LabelTemplate() {
  engine::ObjectTemplate label{.name = "HappinessLabel"};
  label.With([](engine::GameObject& o) {
    engine::Label& text = o.AddComponent<engine::Label>();
    engine::Image& face = o.AddComponent<engine::Image>();
    EarnMoney& widget = o.AddComponent<EarnMoney>();
    widget.MoneyText = &text;
    widget.Image = &face;
    widget.Emojis = {kHappySprite, kUnhappySprite};
  });
  return label;
}

// Stands in for the completion screen, which moves the play state on from play.
class CompletionScreen : public engine::Component, public IGenericCallback {
 public:
  void OnEventRaisedCallback(const ObjectArray& param) override {
    if (UnboxGameState(param) == GameState::LevelComplete && TrafficController::instance->IsPlaying())
      TrafficController::instance->playerState = PlayerState::complete;
  }
};

// Stands in for the house counter, which runs the completion wait on itself.
class HouseCounter : public engine::Component {};

class HappinessTest : public PlayScreenFixture {
 protected:
  void SetUp() override {
    Build();
    engine::GameObject& poolObject = scene->CreateObject("PoolingManager");
    pools = &poolObject.AddComponent<PoolingManager>(
        std::vector<PoolingManager::PoolObject>{{.key = "HappinessPoint", .objectTemplate = LabelTemplate()}});
    meter = BuildHappinessMeter(*screen.canvas, channel, &log);
    engine::GameObject& spy = scene->CreateObject("StateSpy");
    spy.AddComponent<GameEventListener>(channel).Response.Add([this](const ObjectArray& param) {
      if (const std::optional<GameState> state = UnboxGameState(param)) raised.push_back(*state);
    });
    house.GetTransform().SetPose({40.0f, 2.0f, 60.0f}, engine::EulerDegrees(0.0f, 90.0f, 0.0f));
    Raise(GameState::Gameplay);
    raised.clear();
    Frames(1);
  }

  HappinesController& Happiness() { return *meter.happiness; }
  int Count(GameState state) const { return static_cast<int>(std::count(raised.begin(), raised.end(), state)); }
  // The one popup out now, or null.
  engine::GameObject* Popup() const {
    const std::vector<engine::GameObject*> out = pools->HandedOut("HappinessPoint");
    return out.size() == 1 ? out.front() : nullptr;
  }
  static engine::Label& Text(engine::GameObject& popup) { return *popup.GetComponent<engine::Label>(); }
  static engine::Image& Face(engine::GameObject& popup) { return *popup.GetComponent<engine::Image>(); }

  engine::Log log;
  PoolingManager* pools = nullptr;
  HappinessMeter meter;
  engine::GameObject& house = scene->CreateObject("House");
  std::vector<GameState> raised;
};

TEST_F(HappinessTest, TheCountStartsAtHalfScaleAndTheMarkerFollowsIt) {
  EXPECT_EQ(HappinesController::Instance, &Happiness());
  EXPECT_EQ(Happiness().FillBarCurrentCount, 267.0f);
  struct Case {
    int32_t maxCount;
    float count;
    float markerX;
  };
  const std::vector<Case> cases = {{534, 267.0f, 0.0f}, {534, 534.0f, 267.0f}, {534, 0.0f, -267.0f},
                                   {534, 133.5f, -133.5f}, {100, 50.0f, 0.0f}, {100, 100.0f, 267.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maxCount << ", count " << c.count);
    Happiness().FillBarMaxCount = c.maxCount;
    Happiness().FillBarCurrentCount = c.count;
    Frames(1);
    EXPECT_NEAR(meter.marker->anchoredPosition.x, c.markerX, 1e-3f);
    EXPECT_FLOAT_EQ(meter.marker->anchoredPosition.y, -34.37f);
  }
}

TEST_F(HappinessTest, TheStartingCountIsHalfTheAuthoredMaximumAndABadMaximumFallsBack) {
  struct Case {
    int32_t authored;
    int32_t used;
    float start;
    bool warned;
  };
  scene->Destroy(Happiness().Owner());
  Frames(1);
  for (const Case& c : {Case{534, 534, 267.0f, false}, Case{101, 101, 50.0f, false}, Case{0, 534, 267.0f, true},
                        Case{-8, 534, 267.0f, true}}) {
    SCOPED_TRACE(c.authored);
    log.ClearLines();
    engine::GameObject& object = scene->CreateObject("NextLevelMeter");
    object.SetActive(false);
    auto& happiness = object.AddComponent<HappinesController>(channel, &log);
    happiness.FillBarMaxCount = c.authored;
    object.SetActive(true);
    EXPECT_EQ(HappinesController::Instance, &happiness);
    EXPECT_EQ(happiness.FillBarMaxCount, c.used);
    EXPECT_EQ(happiness.FillBarCurrentCount, c.start);
    EXPECT_EQ(log.Contains("FillBarMaxCount must be positive"), c.warned);
    scene->Destroy(object);
    Frames(1);
  }
}

TEST_F(HappinessTest, ASecondMeterRemovesItself) {
  engine::GameObject& other = scene->CreateObject("SecondMeter");
  other.AddComponent<HappinesController>(channel);
  const engine::Ref<engine::GameObject> handle(&other);
  Frames(1);
  EXPECT_FALSE(handle);
  EXPECT_EQ(HappinesController::Instance, &Happiness());
}

TEST_F(HappinessTest, ChangesMoveTheCountAndShowTheirPopup) {
  struct Case {
    const char* what;
    bool increase;
    float value;
    bool showPoint;
    float start;
    float end;
    const char* text;  // null: no popup
    const char* sprite;
  };
  const engine::Vec4 green{114.0f / 255.0f, 197.0f / 255.0f, 89.0f / 255.0f, 1.0f};
  const std::vector<Case> cases = {
      {"served customer", true, 1.0f, true, 267.0f, 270.0f, "+1", kHappySprite},
      {"no stock", false, 1.0f, false, 267.0f, 264.0f, nullptr, nullptr},
      {"stuck in traffic", false, 1.0f, true, 267.0f, 264.0f, "-1", kUnhappySprite},
      {"house without a road", false, 2.0f, true, 267.0f, 261.0f, "-2", kUnhappySprite},
      {"half a unit", true, 0.5f, true, 100.0f, 101.5f, "+0.5", kHappySprite},
      {"full bar", true, 1.0f, true, 533.0f, 534.0f, "+1", kHappySprite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Happiness().FillBarCurrentCount = c.start;
    if (c.increase)
      Happiness().Increase(c.value, house.GetTransform());
    else
      Happiness().Decrease(c.value, house.GetTransform(), c.showPoint);
    EXPECT_FLOAT_EQ(Happiness().FillBarCurrentCount, c.end);
    engine::GameObject* popup = Popup();
    if (!c.text) {
      EXPECT_TRUE(pools->HandedOut("HappinessPoint").empty());
      continue;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ActiveInHierarchy());
    EXPECT_EQ(Text(*popup).text, c.text);
    EXPECT_EQ(Text(*popup).color, c.increase ? green : engine::Vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Face(*popup).sprite, c.sprite);
    // Five units behind the house (which faces +x), unrotated.
    const engine::Vec3 at = popup->GetTransform().Position();
    EXPECT_NEAR(at.x, 35.0f, 1e-4f);
    EXPECT_NEAR(at.y, 2.0f, 1e-4f);
    EXPECT_NEAR(at.z, 60.0f, 1e-4f);
    EXPECT_EQ(popup->GetTransform().Rotation(), engine::kIdentity);
    RunSeconds(2.1f);
    EXPECT_TRUE(pools->HandedOut("HappinessPoint").empty());
  }
  EXPECT_TRUE(raised.empty());
}

TEST_F(HappinessTest, APopupRisesFadesAndGoesBackToItsPoolOpaque) {
  struct Case {
    const char* what;
    bool increase;
    float fadeDelay;
    float fadeEnd;
    float riseEnd;
  };
  for (const Case& c : {Case{"plus", true, 1.0f, 1.3f, 2.0f}, Case{"minus", false, 0.2f, 0.5f, 0.5f}}) {
    SCOPED_TRACE(c.what);
    if (c.increase)
      Happiness().Increase(1.0f, house.GetTransform());
    else
      Happiness().Decrease(1.0f, house.GetTransform(), true);
    engine::GameObject* popup = Popup();
    ASSERT_NE(popup, nullptr);
    const float startY = popup->GetTransform().LocalPosition().y;

    const float beforeFade = c.fadeDelay - 0.05f;
    const float beforeEnd = c.riseEnd - 0.05f;
    RunSeconds(beforeFade);
    EXPECT_EQ(Text(*popup).color.a, 1.0f);
    EXPECT_GT(popup->GetTransform().LocalPosition().y, startY);
    RunSeconds(beforeEnd - beforeFade);
    EXPECT_EQ(Popup(), popup) << "still out until the rise ends";
    // Faded out already when the fade ends first, fading when both end together.
    EXPECT_LT(Face(*popup).color.a, c.fadeEnd < beforeEnd ? 1e-6f : 0.99f);
    EXPECT_GT(popup->GetTransform().LocalPosition().y, startY + 30.0f);

    RunSeconds(0.1f);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(popup->GetTransform().Parent(), &pools->GetTransform());
    EXPECT_EQ(Text(*popup).color.a, 1.0f);
    EXPECT_EQ(Face(*popup).color.a, 1.0f);
    // Sixty units above the house's own height.
    EXPECT_FLOAT_EQ(popup->GetTransform().LocalPosition().y, 62.0f);
  }
}

TEST_F(HappinessTest, AHouseWithoutRoadsForFifteenSecondsCostsEighteenWithThreePopups) {
  engine::GameObject* firstLabel = nullptr;
  std::vector<std::string> shown;
  for (int tick = 0; tick < 3; ++tick) {
    RunSeconds(4.0f);
    Happiness().Decrease(2.0f, house.GetTransform(), true);
    engine::GameObject* popup = Popup();
    ASSERT_NE(popup, nullptr);
    shown.push_back(Text(*popup).text);
    if (!firstLabel) firstLabel = popup;
    EXPECT_EQ(popup, firstLabel) << "the label comes back and is reused";
    RunSeconds(1.0f);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"-2", "-2", "-2"}));
  EXPECT_FLOAT_EQ(Happiness().FillBarCurrentCount, 267.0f - 18.0f);
  EXPECT_EQ(pools->PoolLists().front().poolList.size(), 50u) << "one growth served all three";
}

TEST_F(HappinessTest, AHundredServedCustomersStopAtTheTopOfTheBar) {
  for (int i = 0; i < 100; ++i) Happiness().Increase(1.0f, house.GetTransform());
  EXPECT_EQ(Happiness().FillBarCurrentCount, 534.0f);
  Frames(1);
  EXPECT_NEAR(meter.marker->anchoredPosition.x, 267.0f, 1e-3f);
}

TEST_F(HappinessTest, GoingBelowZeroFailsTheLevelOncePerDecrease) {
  // Down to exactly zero is not a failure.
  Happiness().FillBarCurrentCount = 6.0f;
  Happiness().Decrease(2.0f, house.GetTransform(), false);
  EXPECT_EQ(Happiness().FillBarCurrentCount, 0.0f);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(screen.controls.traffic->playerState, PlayerState::play);

  // From 2, one customer who finds no stock takes it below zero.
  Happiness().FillBarCurrentCount = 2.0f;
  Happiness().Decrease(1.0f, house.GetTransform(), false);
  EXPECT_EQ(Happiness().FillBarCurrentCount, 0.0f);
  EXPECT_EQ(raised, std::vector<GameState>{GameState::LevelFail});
  EXPECT_EQ(screen.controls.traffic->playerState, PlayerState::fail);

  // Each later decrease at zero raises the fail state again (the result screens
  // count on it); increases never do.
  Happiness().Decrease(1.0f, house.GetTransform(), true);
  Happiness().Increase(1.0f, house.GetTransform());
  EXPECT_EQ(Count(GameState::LevelFail), 2);
  EXPECT_EQ(raised.size(), 2u);
  EXPECT_EQ(Happiness().FillBarCurrentCount, 3.0f);
}

TEST_F(HappinessTest, RunningOutAfterTheLevelIsCompleteDoesNotFailIt) {
  engine::GameObject& screenObject = scene->CreateObject("LevelComplete");
  BindCallback(screenObject.AddComponent<GameEventListener>(channel).Response,
               screenObject.AddComponent<CompletionScreen>());
  Happiness().LevelComplete();
  Frames(11 * 60);
  ASSERT_EQ(screen.controls.traffic->playerState, PlayerState::complete);
  raised.clear();

  // A car still on the road when the level ended finds an empty store.
  Happiness().FillBarCurrentCount = 1.0f;
  Happiness().Decrease(1.0f, house.GetTransform(), true);
  EXPECT_EQ(Happiness().FillBarCurrentCount, 0.0f);
  EXPECT_EQ(Count(GameState::LevelFail), 0);
  EXPECT_EQ(screen.controls.traffic->playerState, PlayerState::complete);
}

TEST_F(HappinessTest, TheCompletionWaitsTenSecondsOfGameTime) {
  struct Case {
    const char* what;
    float pausedSeconds;  // time scale 0 for this long, from 3 s in
    bool speedUp;
    std::optional<PlayerState> stateAtEnd;  // set at 9 s
    std::optional<float> completesAt;       // real seconds after the start
  };
  const std::vector<Case> cases = {
      {"played through", 0.0f, false, {}, 10.0f},
      {"paused for five seconds", 5.0f, false, {}, 15.0f},
      {"sped up: the speed-up factor does not shorten it", 0.0f, true, {}, 10.0f},
      {"failed meanwhile", 0.0f, false, PlayerState::fail, {}},
      {"weekly report open", 0.0f, false, PlayerState::pause, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrafficController& traffic = *screen.controls.traffic;
    traffic.playerState = PlayerState::play;
    if (c.speedUp != (prefs.GetInt(TrafficController::kSpeedUpKey) == 1)) traffic.SpeedUp();
    raised.clear();
    const double start = scene->GetTime().UnscaledElapsed();
    std::optional<double> completedAt;
    Happiness().LevelComplete();
    while (scene->GetTime().UnscaledElapsed() - start < 20.0) {
      const double now = scene->GetTime().UnscaledElapsed() - start;
      if (c.pausedSeconds > 0.0f && now >= 3.0 && now < 3.0 + c.pausedSeconds)
        scene->GetTime().SetTimeScale(0.0f);
      else
        scene->GetTime().SetTimeScale(1.0f);
      if (c.stateAtEnd && now >= 9.0) traffic.playerState = *c.stateAtEnd;
      Frames(1);
      if (!completedAt && Count(GameState::LevelComplete) > 0) completedAt = scene->GetTime().UnscaledElapsed() - start;
    }
    EXPECT_LE(Count(GameState::LevelComplete), 1);
    ASSERT_EQ(completedAt.has_value(), c.completesAt.has_value());
    if (c.completesAt) {
      EXPECT_NEAR(*completedAt, *c.completesAt, 2.5 * kFrame);
    }
  }
}

TEST_F(HappinessTest, AWaitStartedEveryFrameCompletesTheLevelOnce) {
  engine::GameObject& screenObject = scene->CreateObject("LevelComplete");
  BindCallback(screenObject.AddComponent<GameEventListener>(channel).Response,
               screenObject.AddComponent<CompletionScreen>());
  HouseCounter& counter = scene->CreateObject("HouseCounter").AddComponent<HouseCounter>();
  // The house target is reached and stays reached: the counter starts a wait on
  // itself every frame of play.
  for (int frame = 0; frame < 12 * 60; ++frame) {
    if (screen.controls.traffic->IsPlaying()) counter.StartRoutine(Happiness().WaitAndLevelComplete());
    Frames(1);
  }
  EXPECT_EQ(Count(GameState::LevelComplete), 1);
  EXPECT_EQ(screen.controls.traffic->playerState, PlayerState::complete);
}

TEST_F(HappinessTest, AWaitOnAnotherComponentOutlivesTheMeter) {
  HouseCounter& counter = scene->CreateObject("HouseCounter").AddComponent<HouseCounter>();
  counter.StartRoutine(Happiness().WaitAndLevelComplete());
  RunSeconds(1.0f);
  scene->Destroy(Happiness().Owner());
  RunSeconds(9.5f);
  EXPECT_EQ(HappinesController::Instance, nullptr);
  EXPECT_EQ(Count(GameState::LevelComplete), 1);
}

TEST_F(HappinessTest, PopupsStillRisingWhenTheLevelEndsGoBackToThePool) {
  Happiness().Increase(1.0f, house.GetTransform());
  engine::GameObject* popup = Popup();
  ASSERT_NE(popup, nullptr);
  RunSeconds(1.1f);  // fading
  scene->UnloadAll();
  RunSeconds(1.0f);
  EXPECT_EQ(HappinesController::Instance, nullptr);
  ASSERT_EQ(PoolingManager::Instance, pools);
  EXPECT_TRUE(pools->HandedOut("HappinessPoint").empty());
  EXPECT_FALSE(popup->ActiveSelf());
  EXPECT_EQ(Text(*popup).color.a, 1.0f);
}

TEST_F(HappinessTest, WithoutALabelPoolTheCountStillChanges) {
  scene->Destroy(pools->Owner());
  Frames(1);
  ASSERT_EQ(PoolingManager::Instance, nullptr);
  Happiness().Increase(1.0f, house.GetTransform());
  Happiness().Decrease(2.0f, house.GetTransform(), true);
  EXPECT_EQ(Happiness().FillBarCurrentCount, 264.0f);
}

}  // namespace
}  // namespace town
