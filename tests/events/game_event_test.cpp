// Event channels: who is called, in which order, and what a receiver may change
// during a raise.
#include "events/game_event.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "events/event_data.h"
#include "events/game_event_listener.h"
#include "events/game_event_trigger.h"
#include "events/game_state.h"
#include "events/generic_callback.h"

namespace town {
namespace {

class GameEventTest : public testing::Test {
 protected:
  // A listener on its own object that writes its name to `calls` and then runs
  // `onCall`, if set.
  GameEventListener& Listener(const std::string& name) {
    engine::GameObject& object = scene.CreateObject(name);
    GameEventListener& listener = object.AddComponent<GameEventListener>(channel);
    listener.Response.Add([this, name](const ObjectArray&) {
      calls.push_back(name);
      if (auto it = onCall.find(name); it != onCall.end()) it->second();
    });
    return listener;
  }

  engine::Scene scene;
  std::shared_ptr<GameEvent> channel = std::make_shared<GameEvent>();
  std::vector<std::string> calls;
  std::map<std::string, std::function<void()>> onCall;
};

TEST_F(GameEventTest, ListenersAreCalledFromTheLastRegisteredDownThenTriggerEntries) {
  Listener("A");
  Listener("B");
  std::vector<EventData> entries(2);
  for (int i = 0; i < 2; ++i) {
    entries[i].gameEvent = channel;
    entries[i].response.Add([this, i](const ObjectArray&) { calls.push_back("entry" + std::to_string(i)); });
  }
  scene.CreateObject("Trigger").AddComponent<GameEventTrigger>(std::move(entries));
  Listener("C");

  channel->Raise(BoxGameState(GameState::Gameplay));
  EXPECT_EQ(calls, (std::vector<std::string>{"C", "B", "A", "entry1", "entry0"}));
}

TEST_F(GameEventTest, RegisteringTwiceGivesOneCallAndUnregisteringAStrangerChangesNothing) {
  GameEventListener& a = Listener("A");
  channel->RegisterListener(a);  // already registered when it was enabled
  EXPECT_EQ(channel->ListenerCount(), 1);

  GameEvent other;
  other.UnregisterListener(a);  // never registered there
  EXPECT_EQ(channel->ListenerCount(), 1);

  channel->Raise({});
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(GameEventTest, ListenersTakePartOnlyWhileLive) {
  GameEventListener& a = Listener("A");
  a.Owner().SetActive(false);
  channel->Raise({});
  a.SetEnabled(false);
  a.Owner().SetActive(true);
  channel->Raise({});
  a.SetEnabled(true);
  channel->Raise({});
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));

  scene.Destroy(a.Owner());
  scene.FlushDestroys();
  EXPECT_EQ(channel->ListenerCount(), 0);
}

TEST_F(GameEventTest, TriggerEntriesStayRegisteredWhileHiddenAndLeaveWithTheirComponent) {
  std::vector<EventData> entries(1);
  entries[0].name = "to the result screen";
  entries[0].gameEvent = channel;
  entries[0].response.Add([this](const ObjectArray&) { calls.push_back("entry"); });
  engine::GameObject& object = scene.CreateObject("Trigger");
  object.AddComponent<GameEventTrigger>(std::move(entries));

  object.SetActive(false);
  channel->Raise({});
  EXPECT_EQ(calls, (std::vector<std::string>{"entry"}));

  scene.Destroy(object);
  scene.FlushDestroys();
  EXPECT_EQ(channel->TriggerCount(), 0);
  channel->Raise({});
  EXPECT_EQ(calls.size(), 1u);
}

// What receivers do during a raise of A, B, C, D (called D, C, B, A).
TEST_F(GameEventTest, ReceiversChangingTheListDuringARaiseCauseNoDoubleOrMissingCall) {
  struct Case {
    const char* what;
    std::string caller;
    std::vector<std::string> removes;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"the last removes itself", "D", {"D"}, {"D", "C", "B", "A"}},
      {"the last removes the first", "D", {"A"}, {"D", "C", "B"}},
      {"the last removes all the others", "D", {"A", "B", "C"}, {"D"}},
      {"a middle one removes one already called", "B", {"D"}, {"D", "C", "B", "A"}},
      {"a middle one removes itself and the next", "C", {"C", "B"}, {"D", "C", "A"}},
      {"the first removes everyone", "A", {"A", "B", "C", "D"}, {"D", "C", "B", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    onCall.clear();
    channel = std::make_shared<GameEvent>();
    std::map<std::string, GameEventListener*> listeners;
    for (const char* name : {"A", "B", "C", "D"}) listeners[name] = &Listener(name);
    onCall[c.caller] = [&, c] {
      for (const std::string& name : c.removes) channel->UnregisterListener(*listeners[name]);
    };
    channel->Raise({});
    EXPECT_EQ(calls, c.expected);
    for (auto& [name, listener] : listeners) scene.Destroy(listener->Owner());
    scene.FlushDestroys();
  }
}

TEST_F(GameEventTest, AListenerAddedDuringARaiseWaitsForTheNextOne) {
  Listener("A");
  GameEventListener& late = Listener("Late");
  channel->UnregisterListener(late);
  onCall["A"] = [&] { channel->RegisterListener(late); };
  channel->Raise({});
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
  calls.clear();
  onCall.clear();
  channel->Raise({});
  EXPECT_EQ(calls, (std::vector<std::string>{"Late", "A"}));
}

TEST_F(GameEventTest, ARaiseInsideARaiseReachesEveryoneOnceMore) {
  Listener("A");
  Listener("B");
  bool nested = false;
  onCall["B"] = [&] {
    if (nested) return;
    nested = true;
    channel->Raise({});
  };
  channel->Raise({});
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "B", "A", "A"}));
}

class Receiver : public engine::Component, public IGenericCallback {
 public:
  std::vector<GameState> states;
  void OnEventRaisedCallback(const ObjectArray& param) override {
    if (auto state = UnboxGameState(param)) states.push_back(*state);
  }
};

TEST_F(GameEventTest, BoundCallbacksReceiveThePayloadAndGoQuietWithTheirReceiver) {
  engine::GameObject& object = scene.CreateObject("Screen");
  Receiver& receiver = object.AddComponent<Receiver>();
  GameEventListener& listener = scene.CreateObject("Listener").AddComponent<GameEventListener>(channel);
  BindCallback(listener.Response, receiver);

  channel->Raise(BoxGameState(GameState::LevelFail));
  EXPECT_EQ(receiver.states, (std::vector<GameState>{GameState::LevelFail}));

  scene.Destroy(object);
  scene.FlushDestroys();
  channel->Raise(BoxGameState(GameState::Gameplay));  // must not reach the freed receiver
  EXPECT_EQ(channel->ListenerCount(), 1);
}

TEST(GameStatePayload, OnlyABoxedStateOfTheFiveValuesIsRead) {
  EXPECT_EQ(UnboxGameState(BoxGameState(GameState::Pause)), GameState::Pause);
  EXPECT_EQ(UnboxGameState({}), std::nullopt);
  EXPECT_EQ(UnboxGameState(ObjectArray{std::any(1)}), std::nullopt);
  EXPECT_EQ(UnboxGameState(ObjectArray{std::any(static_cast<GameState>(5))}), std::nullopt);
  EXPECT_EQ(UnboxGameState(ObjectArray{std::any(static_cast<GameState>(-1))}), std::nullopt);
}

}  // namespace
}  // namespace town
