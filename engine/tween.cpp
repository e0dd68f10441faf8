#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween_actions.h"

namespace engine {
namespace {

// Float frame times summed up fall a hair short of round numbers; a loop counts
// as over within this much, as a routine's wait does.
constexpr double kTimeTolerance = 1e-6;

float NonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }  // NaN too

}  // namespace

struct TweenRunner::Entry {
  uint64_t id = 0;
  std::unique_ptr<TweenAction> action;
  Ref<GameObject> target;
  bool hasTarget = false;
  double duration = 0.0;
  double delay = 0.0;
  double delayLeft = 0.0;
  double elapsed = 0.0;  // within the current loop
  int loops = 1;         // negative: forever
  int64_t loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool paused = false;
  bool begun = false;
  bool over = false;  // finished or killed; swept at the end of the step
  int64_t madeOnFrame = 0;
  std::function<void()> onComplete;
  std::function<void(int)> onWaypoint;
};

// ---- handle --------------------------------------------------------------------------

Tween Tween::SetEase(Ease ease) const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) {
    e->loops = count < 0 ? -1 : std::max(count, 1);
    e->loopType = type;
  }
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) {
    e->delay = NonNegative(seconds);
    if (!e->begun) e->delayLeft = e->delay;
  }
  return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->unscaled = unscaled;
  return *this;
}

Tween Tween::SetTarget(GameObject& target) const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr)
    if (!e->hasTarget) {
      e->target = &target;
      e->hasTarget = true;
    }
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnWaypoint(std::function<void(int)> callback) const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->onWaypoint = std::move(callback);
  return *this;
}

void Tween::Kill() const {
  if (runner_) runner_->Kill(*this);
}

void Tween::Pause() const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->paused = true;
}

void Tween::Play() const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) e->paused = false;
}

void Tween::Restart() const {
  if (auto* e = runner_ ? runner_->Find(id_) : nullptr) runner_->Restart(*e);
}

bool Tween::IsActive() const { return runner_ && runner_->Find(id_); }

bool Tween::IsPlaying() const {
  const auto* e = runner_ ? runner_->Find(id_) : nullptr;
  return e && !e->paused;
}

// ---- making tweens -------------------------------------------------------------------

TweenRunner::TweenRunner(Scene& scene) : scene_(scene) {}
TweenRunner::~TweenRunner() = default;

Tween TweenRunner::Add(std::unique_ptr<TweenAction> action, GameObject* target, float seconds) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->action = std::move(action);
  entry->target = target;
  entry->hasTarget = target != nullptr;
  entry->duration = NonNegative(seconds);
  entry->madeOnFrame = scene_.GetTime().FrameCount();
  entries_.push_back(std::move(entry));
  return Tween(this, entries_.back()->id);
}

Tween TweenRunner::Move(GameObject& target, const Vec3& worldTo, float seconds) {
  return Add(std::make_unique<TransformTween>(TransformTween::Channel::Position, worldTo), &target, seconds);
}

Tween TweenRunner::MoveLocal(GameObject& target, const Vec3& localTo, float seconds) {
  return Add(std::make_unique<TransformTween>(TransformTween::Channel::LocalPosition, localTo), &target, seconds);
}

Tween TweenRunner::Scale(GameObject& target, const Vec3& to, float seconds) {
  return Add(std::make_unique<TransformTween>(TransformTween::Channel::LocalScale, to), &target, seconds);
}

Tween TweenRunner::Value(float from, float to, float seconds, std::function<void(float)> setter) {
  return Add(std::make_unique<ValueTween>(from, to, std::move(setter)), nullptr, seconds);
}

Tween TweenRunner::MoveAnchored(UiRect& rect, const Vec2& to, float seconds) {
  return Add(std::make_unique<AnchoredMoveTween>(rect, to), &rect.Owner(), seconds);
}

Tween TweenRunner::ShakeAnchored(UiRect& rect, float seconds, const Vec2& strength, int vibrato, float randomness,
                                 bool fadeOut) {
  return Add(std::make_unique<AnchoredShakeTween>(rect, shakeRandom_, seconds, strength, vibrato, randomness, fadeOut),
             &rect.Owner(), seconds);
}

Tween TweenRunner::DelayedCall(float seconds, std::function<void()> call) {
  return Add(std::make_unique<CallTween>(std::move(call)), nullptr, seconds).SetEase(Ease::Linear);
}

Tween TweenRunner::Path(GameObject& target, std::vector<Vec3> worldPoints, float seconds) {
  return Add(std::make_unique<PathTween>(std::move(worldPoints)), &target, seconds);
}

// ---- killing ---------------------------------------------------------------------------

TweenRunner::Entry* TweenRunner::Find(uint64_t id) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const std::unique_ptr<Entry>& e, uint64_t value) { return e->id < value; });
  if (it == entries_.end() || (*it)->id != id || (*it)->over) return nullptr;
  return it->get();
}

void TweenRunner::Kill(const Tween& tween) {
  if (tween.runner_ != this) return;
  if (Entry* e = Find(tween.id_)) e->over = true;
}

int TweenRunner::KillAll(const GameObject& target) {
  int killed = 0;
  for (const auto& e : entries_)
    if (!e->over && e->hasTarget && e->target.Id() == target.Id()) {
      e->over = true;
      ++killed;
    }
  return killed;
}

void TweenRunner::OnObjectDestroyed(GameObject& object) { KillAll(object); }

int TweenRunner::Count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->over; }));
}

// ---- stepping --------------------------------------------------------------------------

void TweenRunner::LateFrame() {
  const Time& time = scene_.GetTime();
  // Tweens made by callbacks during this pass are appended and wait for the next
  // frame; entries are held by pointer, so appending never moves one under us.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.over || e.paused || e.madeOnFrame == time.FrameCount()) continue;
    Advance(e, e.unscaled ? time.UnscaledDeltaTime() : time.DeltaTime());
  }
  std::erase_if(entries_, [](const auto& e) { return e->over; });
}

bool TweenRunner::TargetGone(Entry& e) {
  // Destroyed objects are reported through OnObjectDestroyed; this is the safety net
  // should a target's handle read empty without that report.
  if (e.hasTarget && !e.target) e.over = true;
  return e.over;
}

void TweenRunner::Advance(Entry& e, double delta) {
  if (TargetGone(e)) return;
  if (e.delayLeft > 0.0) {
    e.delayLeft -= delta;
    if (e.delayLeft > kTimeTolerance) return;
    delta = std::max(0.0, -e.delayLeft);
    e.delayLeft = 0.0;
  }
  if (!e.begun) {
    e.begun = true;
    e.action->Begin(e.target.Get());
  }
  e.elapsed += delta;
  if (e.elapsed + kTimeTolerance < e.duration) {
    Show(e, e.elapsed / e.duration);
    return;
  }
  // One or more loops ended this frame (a zero-length loop ends once per frame).
  const double loopsEnded = e.duration > 0.0 ? (e.elapsed + kTimeTolerance) / e.duration : 1.0;
  const auto ended = static_cast<int64_t>(std::clamp(loopsEnded, 1.0, 1e9));
  if (e.loops >= 0 && e.loopsDone + ended >= e.loops) {
    e.loopsDone = e.loops - 1;  // the last loop decides which end the tween finishes on
    Finish(e);
    return;
  }
  // The end of the loop that just ended first, so a path reports its last point
  // before it jumps back; then where the new loop is.
  e.loopsDone += ended - 1;
  Show(e, 1.0);
  if (e.over) return;
  ++e.loopsDone;
  e.elapsed = e.duration > 0.0 ? std::max(0.0, e.elapsed - static_cast<double>(ended) * e.duration) : 0.0;
  Show(e, e.duration > 0.0 ? e.elapsed / e.duration : 0.0);
}

void TweenRunner::Show(Entry& e, double loopProgress) {
  const bool backward = e.loopType == LoopType::Yoyo && e.loopsDone % 2 == 1;
  const double t = std::clamp(loopProgress, 0.0, 1.0);
  e.action->Apply(e.target.Get(), EaseValue(e.ease, static_cast<float>(backward ? 1.0 - t : t)));
  const WaypointSpan reached = e.action->TakeReachedWaypoints();
  for (int i = reached.first; i <= reached.last && !e.over; ++i)
    if (e.onWaypoint) {
      // A copy: the callback may replace itself.
      const auto callback = e.onWaypoint;
      callback(i);
    }
}

void TweenRunner::Finish(Entry& e) {
  Show(e, 1.0);
  if (e.over) return;  // killed by a waypoint callback on the way
  e.over = true;       // before the callbacks: a Kill inside them finds nothing to kill
  e.action->Finish();
  if (e.onComplete) e.onComplete();
}

void TweenRunner::Restart(Entry& e) {
  e.delayLeft = e.delay;
  e.elapsed = 0.0;
  e.loopsDone = 0;
  e.paused = false;
  if (e.begun && !TargetGone(e)) Show(e, 0.0);
}

}  // namespace engine
