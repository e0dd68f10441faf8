#include "engine/routine.h"

#include <algorithm>

#include "engine/scene.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

WaitAwaitable NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame, 0.0, 0.0f, {}}}; }

WaitAwaitable WaitForSeconds(float scaledSeconds) {
  return {RoutineWait{RoutineWait::Kind::ScaledSeconds, 0.0, scaledSeconds, {}}};
}

WaitAwaitable WaitForSecondsRealtime(float seconds) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, 0.0, seconds, {}}};
}

WaitAwaitable WaitUntil(std::function<bool()> condition) {
  return {RoutineWait{RoutineWait::Kind::Condition, 0.0, 0.0f, std::move(condition)}};
}

RoutineRunner::~RoutineRunner() = default;

void RoutineRunner::SweepStopped() {
  if (resumeDepth_ == 0) std::erase_if(entries_, [](const auto& e) { return e->stopped; });
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
  if (routine.Done()) return {};
  auto entry = std::make_unique<Entry>(Entry{nextSerial_++, Ref<Component>(&owner), owner.Owner().Id(),
                                             std::move(routine), time_.FrameCount()});
  const RoutineHandle handle{entry->serial};
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  ++resumeDepth_;
  Advance(*raw);
  --resumeDepth_;
  SweepStopped();
  return handle;
}

void RoutineRunner::Advance(Entry& entry) {
  auto handle = entry.routine.handle_;
  handle.resume();
  if (handle.done()) {
    entry.stopped = true;
    return;
  }
  RoutineWait& wait = handle.promise().wait;
  if (wait.kind == RoutineWait::Kind::ScaledSeconds) wait.until = time_.Elapsed() + wait.seconds;
  if (wait.kind == RoutineWait::Kind::RealSeconds) wait.until = time_.UnscaledElapsed() + wait.seconds;
  entry.suspendedFrame = time_.FrameCount();
}

bool RoutineRunner::Due(const Entry& entry) const {
  if (time_.FrameCount() <= entry.suspendedFrame) return false;
  const RoutineWait& wait = entry.routine.handle_.promise().wait;
  // A hair of slack, so a wait of exactly n frames' worth of time ends on frame n.
  constexpr double kSlack = 1e-6;
  switch (wait.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    case RoutineWait::Kind::ScaledSeconds: return time_.Elapsed() + kSlack >= wait.until;
    case RoutineWait::Kind::RealSeconds: return time_.UnscaledElapsed() + kSlack >= wait.until;
    case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
  }
  return true;
}

void RoutineRunner::ResumeDue() {
  ++resumeDepth_;
  // Routines started during this pass wait for the next frame.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped) continue;
    if (!entry.owner) {
      entry.stopped = true;
      continue;
    }
    if (Due(entry)) Advance(entry);
  }
  --resumeDepth_;
  SweepStopped();
}

// Stopping only marks while any routine body is running (one may stop itself or
// the routine that started it); the frames are freed once none is.
void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& entry : entries_)
    if (entry->serial == handle.serial) entry->stopped = true;
  SweepStopped();
}

void RoutineRunner::StopAll(const Component& owner) {
  for (auto& entry : entries_)
    if (entry->owner.Id() == owner.Id()) entry->stopped = true;
  SweepStopped();
}

void RoutineRunner::StopAllOn(SlotId ownerObject) {
  for (auto& entry : entries_)
    if (entry->ownerObject == ownerObject) entry->stopped = true;
  SweepStopped();
}

bool RoutineRunner::Running(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->serial == handle.serial && !e->stopped; });
}

int RoutineRunner::Count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace engine
