#pragma once
// Numbered components that log each Update, on objects of their own, for the tests of
// the update pass's order.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace engine::testing {

inline constexpr float kTickerFrame = 1.0f / 60.0f;

// Logs its number on every Update and then runs whatever the test gave it for that
// frame; counts its fixed steps.
class Ticker : public Component {
 public:
  Ticker(std::vector<int>& log, int number) : log_(log), number_(number) {}
  std::function<void()> onUpdate;
  int fixedSteps = 0;

 protected:
  void Update() override {
    log_.push_back(number_);
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override { ++fixedSteps; }

 private:
  std::vector<int>& log_;
  int number_;
};

class TickerScene : public ::testing::Test {
 public:
  // Tickers 0..count-1 on objects of their own, made in that order and started.
  void Make(int count) {
    for (int i = 0; i < count; ++i) tickers.push_back(&scene.CreateObject("t").AddComponent<Ticker>(log, i));
    scene.Step(kTickerFrame);
    log.clear();
  }
  // The tickers that updated in one frame, in the order they did.
  std::vector<int> Frame() {
    log.clear();
    scene.Step(kTickerFrame);
    return log;
  }
  Ticker& T(int i) { return *tickers[static_cast<size_t>(i)]; }
  GameObject& ObjectOf(int i) { return T(i).Owner(); }

  std::vector<int> log;
  Scene scene;
  std::vector<Ticker*> tickers;
};

}  // namespace engine::testing
