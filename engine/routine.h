#pragma once
// Timed routines: functions that wait (scaled seconds, real seconds, one frame or a
// condition) and resume on a later frame. Written as C++20 coroutines:
//
//   engine::Routine Spawner::ArriveOneByOne() {
//     for (auto& building : buildings_) {
//       co_await engine::WaitForSeconds(0.2f);
//       Show(building);
//     }
//   }
//   StartRoutine(ArriveOneByOne());
//
// A routine belongs to a component and stops when that component is destroyed or
// its object is deactivated. Write routines as member functions or free functions
// taking their arguments by value: a lambda coroutine's captures die with the lambda.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

class Component;
class Time;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Condition };
  Kind kind = Kind::NextFrame;
  double until = 0.0;              // clock value at which the wait ends
  float seconds = 0.0f;            // requested length, turned into `until` on suspend
  std::function<bool()> condition;  // Kind::Condition: resume once it returns true
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Done() const { return !handle_ || handle_.done(); }

 private:
  friend class RoutineRunner;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// Awaitables. Each suspends the routine at least until the next frame.
struct WaitAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
WaitAwaitable NextFrame();
WaitAwaitable WaitForSeconds(float scaledSeconds);    // stalls while the time scale is 0
WaitAwaitable WaitForSecondsRealtime(float seconds);  // ignores the time scale
WaitAwaitable WaitUntil(std::function<bool()> condition);

// Identifies one started routine, for stopping it or asking whether it still runs.
struct RoutineHandle {
  uint64_t serial = 0;
  explicit operator bool() const { return serial != 0; }
};

// Runs the routines of one scene; the scene resumes them once per frame after the
// component updates.
class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();

  // Runs the routine at once up to its first wait, then on later frames.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  void StopAllOn(SlotId ownerObject);  // every routine of every component of an object
  bool Running(RoutineHandle handle) const;
  int Count() const;

  void ResumeDue();  // one frame's pass

 private:
  struct Entry {
    uint64_t serial;
    Ref<Component> owner;
    SlotId ownerObject;
    Routine routine;
    int64_t suspendedFrame;
    bool stopped = false;
  };
  void Advance(Entry& entry);  // resume once and arm the next wait
  bool Due(const Entry& entry) const;
  void SweepStopped();  // frees stopped routines unless a routine body is running

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextSerial_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace engine
