#include "engine/event.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Event, CallsListenersInOrderWithTheArguments) {
  Event<int> event;
  std::vector<int> calls;
  event.Add([&](int v) { calls.push_back(v); });
  event.Add([&](int v) { calls.push_back(v * 10); });
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<int>{3, 30}));
}

TEST(Event, AListenerRemovingAnotherDuringDispatchCausesNoCallAndNoDoubleCall) {
  Event<> event;
  std::vector<char> calls;
  ListenerId b;
  event.Add([&] {
    calls.push_back('a');
    event.Remove(b);
  });
  b = event.Add([&] { calls.push_back('b'); });
  event.Add([&] { calls.push_back('c'); });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<char>{'a', 'c', 'a', 'c'}));
  EXPECT_EQ(event.Count(), 2);
}

TEST(Event, AListenerMayRemoveItselfAndAddOthersWhichWaitForTheNextRaise) {
  Event<> event;
  int once = 0, added = 0;
  ListenerId self;
  self = event.Add([&] {
    ++once;
    event.Remove(self);
    event.Add([&] { ++added; });
  });
  event.Invoke();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 0);
  event.Invoke();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 1);
}

TEST(Event, NestedRaiseFromAListenerIsSafe) {
  Event<int> event;
  std::vector<int> calls;
  ListenerId first;
  first = event.Add([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) {
      event.Remove(first);
      event.Invoke(1);
    }
  });
  event.Add([&](int depth) { calls.push_back(100 + depth); });
  event.Invoke(0);
  // The nested raise skips the removed first listener; the outer raise goes on.
  EXPECT_EQ(calls, (std::vector<int>{0, 101, 100}));
}

}  // namespace
}  // namespace engine
