// A component can sleep out of the update pass and be woken again. Whatever sleeps
// and wakes, and whenever, the pass must still visit exactly what a walk over every
// component in creation order would visit if it skipped the sleeping ones as it
// reached them: the board's cells sleep and wake all through a frame, and runs are
// reproducible only if that order holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "tests/engine/ticker_scene.h"

namespace engine {
namespace {

using testing::Ticker;
constexpr float kFrame = testing::kTickerFrame;

class SceneSleepTest : public testing::TickerScene {};

struct SleepCase {
  const char* name;
  std::vector<int> asleepBefore;  // put to sleep between frames
  int actor;
  std::function<void(SceneSleepTest&)> act;  // run once, from the actor's Update
  std::vector<int> sameFrame;
  std::vector<int> nextFrame;
};

class SceneSleepMidPassTest : public SceneSleepTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SceneSleepMidPassTest, TheChangeTakesEffectWhereAWalkInCreationOrderWouldSeeIt) {
  const SleepCase& c = GetParam();
  Make(4);
  for (int i : c.asleepBefore) T(i).Sleep();
  T(c.actor).onUpdate = [this, &c] {
    T(c.actor).onUpdate = nullptr;
    c.act(*this);
  };
  EXPECT_EQ(Frame(), c.sameFrame);
  EXPECT_EQ(Frame(), c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneSleepMidPassTest,
    ::testing::Values(
        SleepCase{"SleepsItself", {}, 1, [](SceneSleepTest& t) { t.T(1).Sleep(); }, {0, 1, 2, 3}, {0, 2, 3}},
        SleepCase{"PutsOneAheadToSleep", {}, 1, [](SceneSleepTest& t) { t.T(2).Sleep(); }, {0, 1, 3}, {0, 1, 3}},
        SleepCase{"PutsOneBehindToSleep", {}, 2, [](SceneSleepTest& t) { t.T(0).Sleep(); }, {0, 1, 2, 3}, {1, 2, 3}},
        SleepCase{"WakesOneAhead", {2}, 0, [](SceneSleepTest& t) { t.T(2).WakeUp(); }, {0, 1, 2, 3}, {0, 1, 2, 3}},
        SleepCase{"WakesOneBehind", {0}, 2, [](SceneSleepTest& t) { t.T(0).WakeUp(); }, {1, 2, 3}, {0, 1, 2, 3}},
        SleepCase{"SleepsAndWakesOneAhead", {}, 0,
                  [](SceneSleepTest& t) {
                    t.T(3).Sleep();
                    t.T(3).WakeUp();
                  },
                  {0, 1, 2, 3}, {0, 1, 2, 3}},
        SleepCase{"WakesOneBehindAndOneAhead", {1, 3}, 2,
                  [](SceneSleepTest& t) {
                    t.T(3).WakeUp();
                    t.T(1).WakeUp();
                  },
                  {0, 2, 3}, {0, 1, 2, 3}},
        // Waking an awake one, or sleeping an asleep one, changes nothing.
        SleepCase{"RepeatsAreHarmless", {3}, 0,
                  [](SceneSleepTest& t) {
                    t.T(1).WakeUp();
                    t.T(3).Sleep();
                  },
                  {0, 1, 2}, {0, 1, 2}}),
    [](const ::testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

TEST_F(SceneSleepTest, AsleepItStaysLiveAndShowingItAgainWakesIt) {
  Make(2);
  T(1).Sleep();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Frame(), (std::vector<int>{0}));
  EXPECT_TRUE(T(1).IsLive());
  EXPECT_TRUE(T(1).Asleep());
  EXPECT_EQ(T(1).fixedSteps, T(0).fixedSteps) << "fixed steps go on asleep";
  T(1).Owner().SetActive(false);
  T(1).Owner().SetActive(true);
  EXPECT_FALSE(T(1).Asleep());
  EXPECT_EQ(Frame(), (std::vector<int>{0, 1}));
}

// Thousands of cells go to sleep and are woken together when the player touches the
// board, in no particular order: each goes back to its own place.
TEST_F(SceneSleepTest, WakingManyInAnyOrderPutsEveryoneBackInCreationOrder) {
  constexpr int kCount = 200;
  Make(kCount);
  std::mt19937 random(7);
  std::vector<Component*> asleep;
  for (int i = 0; i < kCount; ++i)
    if (random() % 3 != 0) {
      T(i).Sleep();
      asleep.push_back(&T(i));
    }
  std::vector<int> awake;
  for (int i = 0; i < kCount; ++i)
    if (!T(i).Asleep()) awake.push_back(i);
  EXPECT_EQ(Frame(), awake);

  std::vector<Component*> batch = asleep;
  batch.push_back(asleep.front());
  batch.push_back(&T(awake.front()));
  std::shuffle(batch.begin(), batch.end(), random);
  for (Component* c : batch) c->WakeUp();
  std::vector<int> all(kCount);
  for (int i = 0; i < kCount; ++i) all[static_cast<size_t>(i)] = i;
  EXPECT_EQ(Frame(), all);
  for (Component* c : asleep) c->Sleep();
  EXPECT_EQ(Frame(), awake) << "and they sleep again";
}

// Random sleeps and wakes, between frames and during the pass, against the rule
// itself: each frame visits, in creation order, the components awake when the walk
// reaches them.
TEST(SceneSleepModel, MatchesAWalkThatSkipsTheSleepingOnes) {
  constexpr int kCount = 30;
  constexpr int kFrames = 200;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    std::mt19937 random(seed);
    Scene scene;
    std::vector<int> log;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < kCount; ++i) tickers.push_back(&scene.CreateObject("t").AddComponent<Ticker>(log, i));
    scene.Step(kFrame);
    std::vector<bool> asleep(kCount, false);
    for (int frame = 0; frame < kFrames; ++frame) {
      // Between frames: a few flips, and now and then a hide and show (which wakes).
      for (int k = 0; k < 4; ++k) {
        const size_t i = random() % kCount;
        if (asleep[i] && random() % 4 == 0) {
          tickers[i]->Owner().SetActive(false);
          tickers[i]->Owner().SetActive(true);
        } else if (asleep[i]) {
          tickers[i]->WakeUp();
        } else {
          tickers[i]->Sleep();
        }
        asleep[i] = !asleep[i];
      }
      // During the pass: some tickers flip another one when they run.
      std::vector<std::pair<size_t, size_t>> flips;  // (actor, target)
      for (size_t i = 0; i < tickers.size(); ++i) {
        tickers[i]->onUpdate = nullptr;
        if (random() % 5 != 0) continue;
        const size_t target = random() % kCount;
        flips.emplace_back(i, target);
        tickers[i]->onUpdate = [&, target] {
          if (tickers[target]->Asleep())
            tickers[target]->WakeUp();
          else
            tickers[target]->Sleep();
        };
      }
      std::vector<int> expected;
      std::vector<bool> model = asleep;
      for (size_t i = 0; i < model.size(); ++i) {
        if (model[i]) continue;
        expected.push_back(int(i));
        for (const auto& [actor, target] : flips)
          if (actor == i) model[target] = !model[target];
      }
      log.clear();
      scene.Step(kFrame);
      ASSERT_EQ(log, expected) << "seed " << seed << ", frame " << frame;
      for (size_t i = 0; i < asleep.size(); ++i) asleep[i] = tickers[i]->Asleep();
      ASSERT_EQ(asleep, model) << "seed " << seed << ", frame " << frame;
    }
  }
}

}  // namespace
}  // namespace engine
