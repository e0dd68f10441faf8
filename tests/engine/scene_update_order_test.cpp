// The update pass runs over the live components only, yet it must behave exactly like
// a walk over every component in creation order that asks each whether it is live and
// started when the walk reaches it: runs are reproducible only if that order holds,
// whatever the components do to each other during the pass.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/scene.h"
#include "tests/engine/ticker_scene.h"

namespace engine {
namespace {

using testing::Ticker;
constexpr float kFrame = testing::kTickerFrame;

// Has no Update of its own: the pass forgets it after one call.
class Silent : public Component {};

class SceneUpdateOrderTest : public testing::TickerScene {};

// What one ticker does to another during the pass, and which tickers update in that
// frame and in the next.
struct MidPassCase {
  const char* name;
  int actor;
  int target;
  std::function<void(SceneUpdateOrderTest&, int target)> act;
  std::vector<int> sameFrame;
  std::vector<int> nextFrame;
};

class SceneMidPassTest : public SceneUpdateOrderTest, public ::testing::WithParamInterface<MidPassCase> {};

TEST_P(SceneMidPassTest, TheChangeTakesEffectWhereAWalkInCreationOrderWouldSeeIt) {
  const MidPassCase& c = GetParam();
  Make(4);
  // Hidden targets are hidden before the frame, so they have already started.
  if (c.name == std::string("ShownAhead") || c.name == std::string("ShownBehind")) ObjectOf(c.target).SetActive(false);
  tickers[static_cast<size_t>(c.actor)]->onUpdate = [this, &c] {
    tickers[static_cast<size_t>(c.actor)]->onUpdate = nullptr;
    c.act(*this, c.target);
  };
  EXPECT_EQ(Frame(), c.sameFrame) << c.name;
  EXPECT_EQ(Frame(), c.nextFrame) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneMidPassTest,
    ::testing::Values(
        MidPassCase{"HiddenAhead", 1, 2, [](SceneUpdateOrderTest& t, int i) { t.ObjectOf(i).SetActive(false); },
                    {0, 1, 3}, {0, 1, 3}},
        MidPassCase{"HiddenBehind", 2, 0, [](SceneUpdateOrderTest& t, int i) { t.ObjectOf(i).SetActive(false); },
                    {0, 1, 2, 3}, {1, 2, 3}},
        MidPassCase{"HidesItself", 1, 1, [](SceneUpdateOrderTest& t, int i) { t.ObjectOf(i).SetActive(false); },
                    {0, 1, 2, 3}, {0, 2, 3}},
        MidPassCase{"DisabledAhead", 0, 3, [](SceneUpdateOrderTest& t, int i) { t.tickers[size_t(i)]->SetEnabled(false); },
                    {0, 1, 2}, {0, 1, 2}},
        MidPassCase{"ShownAhead", 0, 2, [](SceneUpdateOrderTest& t, int i) { t.ObjectOf(i).SetActive(true); },
                    {0, 1, 2, 3}, {0, 1, 2, 3}},
        MidPassCase{"ShownBehind", 3, 1, [](SceneUpdateOrderTest& t, int i) { t.ObjectOf(i).SetActive(true); },
                    {0, 2, 3}, {0, 1, 2, 3}},
        MidPassCase{"HiddenAndShownAgain", 0, 2,
                    [](SceneUpdateOrderTest& t, int i) {
                      t.ObjectOf(i).SetActive(false);
                      t.ObjectOf(i).SetActive(true);
                    },
                    {0, 1, 2, 3}, {0, 1, 2, 3}},
        // A destroyed component keeps running to the end of the frame.
        MidPassCase{"DestroyedAhead", 1, 3, [](SceneUpdateOrderTest& t, int i) { t.scene.Destroy(t.ObjectOf(i)); },
                    {0, 1, 2, 3}, {0, 1, 2}},
        // Made during the pass: it has not started, so it waits for the next frame.
        MidPassCase{"MadeDuringThePass", 1, 0,
                    [](SceneUpdateOrderTest& t, int) { t.scene.CreateObject("new").AddComponent<Ticker>(t.log, 9); },
                    {0, 1, 2, 3}, {0, 1, 2, 3, 9}}),
    [](const ::testing::TestParamInfo<MidPassCase>& info) { return std::string(info.param.name); });

TEST_F(SceneUpdateOrderTest, AComponentComingBackKeepsItsCreationPlaceNotItsReturnPlace) {
  Make(5);
  // Sent away and back in another order, as pooled vehicles are.
  for (int i : {3, 1, 4}) ObjectOf(i).SetActive(false);
  EXPECT_EQ(Frame(), (std::vector<int>{0, 2}));
  for (int i : {4, 1, 3}) ObjectOf(i).SetActive(true);
  EXPECT_EQ(Frame(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(SceneUpdateOrderTest, AClassWithoutUpdateIsCalledOnceAndThenForgottenForGood) {
  Make(2);
  Silent& silent = scene.CreateObject("s").AddComponent<Silent>();
  tickers.push_back(&scene.CreateObject("t").AddComponent<Ticker>(log, 2));
  scene.Step(kFrame);
  EXPECT_TRUE(silent.Started());
  silent.Owner().SetActive(false);
  silent.Owner().SetActive(true);
  EXPECT_EQ(Frame(), (std::vector<int>{0, 1, 2}));
}

// A model of the rule the pass must follow: every component in creation order, live
// and started when the walk reaches it. Components are hidden, shown, disabled and
// destroyed at random, between frames and by each other during the pass, under
// parents that are switched too; the scene's calls must match the model's, frame for
// frame.
TEST(SceneUpdateOrderModel, MatchesAWalkOverEveryComponentUnderRandomChanges) {
  struct Model {
    bool selfActive = true;
    bool enabled = true;
    bool started = false;
    bool gone = false;
    int parent = -1;  // index into parents
  };
  constexpr int kParents = 6;
  constexpr int kFrames = 300;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    Scene scene;
    std::vector<int> log;
    std::vector<GameObject*> parents;
    std::vector<bool> parentActive(kParents, true);
    for (int p = 0; p < kParents; ++p) parents.push_back(&scene.CreateObject("parent"));
    std::vector<Ticker*> tickers;
    std::vector<Model> model;
    auto live = [&](size_t i) {
      const Model& m = model[i];
      return !m.gone && m.enabled && m.selfActive && (m.parent < 0 || parentActive[size_t(m.parent)]);
    };
    auto add = [&] {
      const int parent = int(random() % (kParents + 1)) - 1;
      GameObject& object = scene.CreateObject("t", parent < 0 ? nullptr : &parents[size_t(parent)]->GetTransform());
      tickers.push_back(&object.AddComponent<Ticker>(log, int(tickers.size())));
      model.push_back(Model{.parent = parent});
    };
    // One random change to the scene and the model alike.
    auto change = [&] {
      const size_t i = random() % tickers.size();
      switch (random() % 6) {
        case 0:
        case 1:
          if (model[i].gone) break;
          model[i].selfActive = !model[i].selfActive;
          tickers[i]->Owner().SetActive(model[i].selfActive);
          break;
        case 2:
          if (model[i].gone) break;
          model[i].enabled = !model[i].enabled;
          tickers[i]->SetEnabled(model[i].enabled);
          break;
        case 3: {
          const size_t p = random() % kParents;
          parentActive[p] = !parentActive[p];
          parents[p]->SetActive(parentActive[p]);
          break;
        }
        default:
          break;
      }
    };
    for (int i = 0; i < 40; ++i) add();
    for (int frame = 0; frame < kFrames; ++frame) {
      for (int k = 0; k < 3; ++k) change();
      if (random() % 4 == 0) add();
      // A few components change others (or themselves) when they update this frame.
      for (size_t i = 0; i < tickers.size(); ++i) {
        if (model[i].gone) continue;
        tickers[i]->onUpdate = nullptr;
        if (random() % 8 == 0) tickers[i]->onUpdate = change;
      }
      // Starts: everything live before the pass begins has started by then.
      for (size_t i = 0; i < model.size(); ++i)
        if (live(i)) model[i].started = true;
      // The model's walk, replaying each component's own change as it is reached;
      // the scene draws its changes from a copy of the same random source.
      std::mt19937 replay = random;
      std::vector<int> expected;
      {
        std::mt19937 saved = random;
        random = replay;
        // The model must not touch the scene: run each change on the model only.
        std::vector<Model> scratch = model;
        std::vector<bool> scratchParents = parentActive;
        auto modelChange = [&] {
          const size_t i = random() % tickers.size();
          switch (random() % 6) {
            case 0:
            case 1:
              if (!scratch[i].gone) scratch[i].selfActive = !scratch[i].selfActive;
              break;
            case 2:
              if (!scratch[i].gone) scratch[i].enabled = !scratch[i].enabled;
              break;
            case 3: {
              const size_t p = random() % kParents;
              scratchParents[p] = !scratchParents[p];
              break;
            }
            default:
              break;
          }
        };
        for (size_t i = 0; i < scratch.size(); ++i) {
          const Model& m = scratch[i];
          const bool isLive = !m.gone && m.enabled && m.selfActive && (m.parent < 0 || scratchParents[size_t(m.parent)]);
          if (!isLive || !m.started) continue;
          expected.push_back(int(i));
          if (tickers[i]->onUpdate) modelChange();
        }
        random = saved;
      }
      log.clear();
      random = replay;
      scene.Step(kFrame);
      ASSERT_EQ(log, expected) << "seed " << seed << ", frame " << frame;
      // Destroy one now and then, between frames: it is gone from the next one on.
      if (random() % 10 == 0) {
        const size_t i = random() % tickers.size();
        if (!model[i].gone) {
          scene.Destroy(tickers[i]->Owner());
          scene.FlushDestroys();
          model[i].gone = true;
        }
      }
    }
  }
}

}  // namespace
}  // namespace engine
