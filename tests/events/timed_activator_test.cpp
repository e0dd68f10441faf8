// The timed activator: each kind of entry after its delay, in game time.
#include "events/timed_activator.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"
#include "events/level_reloader.h"
#include "events/message_receiver.h"

namespace town {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class MessageLog : public engine::Component, public IMessageReceiver {
 public:
  std::vector<std::string> received;
  void OnMessage(std::string_view functionName) override { received.emplace_back(functionName); }
};

class Reloader : public engine::Component, public ILevelReloader {
 public:
  int reloads = 0;
  void ReloadLevel() override { ++reloads; }
};

class TimedActivatorTest : public testing::Test {
 protected:
  void RunSeconds(float seconds) {
    for (int i = 0, frames = static_cast<int>(seconds / kFrame + 0.5f); i < frames; ++i) scene.Step(kFrame);
  }
  // The activator on its own object, started on the next frame.
  TimedActivator& Activator(std::vector<TimedActivator::Entry> entries) {
    TimedActivator& activator = scene.CreateObject("Activator").AddComponent<TimedActivator>();
    activator.entries.entries = std::move(entries);
    return activator;
  }

  engine::Scene scene;
};

TEST_F(TimedActivatorTest, ShowsAndHidesTargetsAfterTheirDelays) {
  engine::GameObject& shown = scene.CreateObject("Shown");
  shown.SetActive(false);
  engine::GameObject& hidden = scene.CreateObject("Hidden");
  using Action = TimedActivator::Action;
  Activator({{&shown, "", Action::Activate, 0.5f}, {&hidden, "", Action::Deactivate, 1.0f}});

  RunSeconds(0.4f);
  EXPECT_FALSE(shown.ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_TRUE(shown.ActiveSelf());
  EXPECT_TRUE(hidden.ActiveSelf());
  RunSeconds(0.5f);
  EXPECT_FALSE(hidden.ActiveSelf());
}

TEST_F(TimedActivatorTest, DestroysEvenAfterTheActivatorIsGone) {
  engine::GameObject& target = scene.CreateObject("Target");
  const engine::Ref<engine::GameObject> handle(&target);
  TimedActivator& activator = Activator({{&target, "", TimedActivator::Action::Destroy, 1.0f}});
  scene.Step(kFrame);  // started: the destruction is scheduled
  scene.Destroy(activator.Owner());
  RunSeconds(0.8f);
  EXPECT_TRUE(handle);
  RunSeconds(0.4f);
  EXPECT_FALSE(handle);
}

TEST_F(TimedActivatorTest, SendsTheMessageToEveryReceiverOfTheTarget) {
  engine::GameObject& target = scene.CreateObject("Target");
  MessageLog& first = target.AddComponent<MessageLog>();
  MessageLog& second = target.AddComponent<MessageLog>();
  Activator({{&target, "ShowPanel", TimedActivator::Action::Call, 0.25f}});
  RunSeconds(0.2f);
  EXPECT_TRUE(first.received.empty());
  RunSeconds(0.1f);
  EXPECT_EQ(first.received, (std::vector<std::string>{"ShowPanel"}));
  EXPECT_EQ(second.received, (std::vector<std::string>{"ShowPanel"}));
}

TEST_F(TimedActivatorTest, ReloadsTheLevelThroughTheScenesReloader) {
  Reloader& reloader = scene.CreateObject("Loader").AddComponent<Reloader>();
  Activator({{{}, "", TimedActivator::Action::ReloadLevel, 0.5f}});
  RunSeconds(0.6f);
  EXPECT_EQ(reloader.reloads, 1);
}

TEST_F(TimedActivatorTest, EntriesWithAMissingTargetOrReloaderAreSkipped) {
  using Action = TimedActivator::Action;
  Activator({{{}, "", Action::Activate, 0.0f},
             {{}, "", Action::Destroy, 0.0f},
             {{}, "Nothing", Action::Call, 0.0f},
             {{}, "", Action::ReloadLevel, 0.0f}});
  RunSeconds(0.2f);
  EXPECT_EQ(scene.ObjectCount(), 1);
}

TEST_F(TimedActivatorTest, EntriesAddedAfterTheStartAreNeverRun) {
  engine::GameObject& target = scene.CreateObject("Target");
  target.SetActive(false);
  TimedActivator& activator = Activator({});
  scene.Step(kFrame);
  activator.AddEntry({&target, "", TimedActivator::Action::Activate, 0.0f});
  RunSeconds(0.5f);
  EXPECT_FALSE(target.ActiveSelf());
  EXPECT_EQ(activator.entries.entries.size(), 1u);
}

TEST_F(TimedActivatorTest, APausedGameHoldsTheDelays) {
  engine::GameObject& target = scene.CreateObject("Target");
  target.SetActive(false);
  Activator({{&target, "", TimedActivator::Action::Activate, 0.5f}});
  scene.GetTime().SetTimeScale(0.0f);
  RunSeconds(2.0f);
  EXPECT_FALSE(target.ActiveSelf());
  scene.GetTime().SetTimeScale(1.0f);
  RunSeconds(0.6f);
  EXPECT_TRUE(target.ActiveSelf());
}

}  // namespace
}  // namespace town
