#pragma once
// Frame clock. Game timers read DeltaTime (scaled by TimeScale); things that must
// keep running while the game is paused or sped up read UnscaledDeltaTime.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame longer than this (a stall, a debugger) counts as this long, so the game
  // never jumps far ahead in one step.
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

  // Inside a fixed step this is the fixed step, which is already game time.
  float DeltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  double Elapsed() const { return time_; }                 // scaled seconds since start
  double UnscaledElapsed() const { return unscaledTime_; }  // real seconds since start
  int64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

 private:
  friend class Scene;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float timeScale_ = 1.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  int64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
