#pragma once
// Tweens: short animations of a value over time (moves, scales, fades, shakes,
// paths) and delayed calls, stepped by the scene's TweenRunner at stage 6 of the
// frame, after the updates and routines.
//
//   auto& tweens = scene.System<engine::TweenRunner>();
//   engine::Tween blink = tweens.Scale(icon, Vec3{1.3f}, 0.5f)
//                             .SetLoops(4, engine::LoopType::Yoyo)
//                             .OnComplete([&icon] { icon.GetTransform().SetLocalScale(Vec3{1.0f}); });
//   ...
//   blink.Kill();
//
// A Tween is a small handle (runner and serial number), copied freely, valid for
// the life of its scene. It never dangles: once its tween has finished or been killed, the handle reads as inactive
// and every call on it does nothing. The setters return the handle again, so they
// chain; a delay set after the tween has started applies from its next Restart.
//
// Timing. A tween made during frame n starts counting on frame n + 1, like a
// routine's wait, so at 60 frames per second a one-second tween made then finishes
// on frame n + 60. It reads its start values (position, scale) when it starts,
// after its delay. Tweens run on scaled game time unless SetUnscaled:
// while the time scale is 0 they stand still. The delay comes once, before the
// first loop.
//
// Targets. A tween of an object is killed, without its completion callback, when
// the object is destroyed; a value tween or delayed call may be tied to an object
// the same way with SetTarget. Callbacks may start and kill tweens, their own
// included, at any time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/easing.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui_rect.h"

namespace engine {

class TweenAction;
class TweenRunner;

enum class LoopType : uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // loops alternate: start to end, then back to start
};

class Tween {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  // count loops in all (1 plays once; -1 or any negative count loops forever).
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  Tween SetDelay(float seconds) const;
  // Run on real time, through pauses and speed changes.
  Tween SetUnscaled(bool unscaled = true) const;
  // For a value tween or delayed call: killed with this object, found by KillAll.
  // Ignored on a tween that already has an object.
  Tween SetTarget(GameObject& target) const;
  // Called once, after the final value was applied. Never for a killed tween or
  // one that loops forever.
  Tween OnComplete(std::function<void()> callback) const;
  // Paths only: called with a point's index each time the path reaches it (0 when
  // it starts and at every restart).
  Tween OnWaypoint(std::function<void(int)> callback) const;

  // Stops the tween where it is, without its completion callback.
  void Kill() const;
  void Pause() const;
  void Play() const;
  // Back to the start value, delay and loop count, and playing.
  void Restart() const;

  // Not yet finished and not killed (paused counts as active).
  bool IsActive() const;
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }
  uint64_t Id() const { return id_; }

 private:
  friend class TweenRunner;
  Tween(TweenRunner* runner, uint64_t id) : runner_(runner), id_(id) {}

  TweenRunner* runner_ = nullptr;
  uint64_t id_ = 0;
};

class TweenRunner : public SceneSystem {
 public:
  explicit TweenRunner(Scene& scene);
  ~TweenRunner() override;

  // Position to a world point, or to a point in the parent's space.
  Tween Move(GameObject& target, const Vec3& worldTo, float seconds);
  Tween MoveLocal(GameObject& target, const Vec3& localTo, float seconds);
  // Local scale.
  Tween Scale(GameObject& target, const Vec3& to, float seconds);
  // A number from one value to another, handed to setter every frame: fades, fill
  // amounts, colours.
  Tween Value(float from, float to, float seconds, std::function<void(float)> setter);
  // A widget's anchored position (canvas units), for flying coins and the like.
  Tween MoveAnchored(UiRect& rect, const Vec2& to, float seconds);
  // Shakes a widget's anchored position around where it was when the shake started
  // and puts it back there at the end. strength: the largest offset on each axis;
  // vibrato: shakes per second; randomness: how far, in degrees (0 to 180), each
  // shake may turn away from straight back; fadeOut: the shakes die down towards
  // the end.
  Tween ShakeAnchored(UiRect& rect, float seconds, const Vec2& strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
  // Calls once after the time has passed.
  Tween DelayedCall(float seconds, std::function<void()> call);
  // Along straight lines through world points, at an even speed over the whole path
  // (the easing shapes the progress along it). The object starts on the first point.
  Tween Path(GameObject& target, std::vector<Vec3> worldPoints, float seconds);

  void Kill(const Tween& tween);
  // Kills every tween of the object; returns how many.
  int KillAll(const GameObject& target);
  // Active tweens.
  int Count() const;

  void LateFrame() override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  friend class Tween;
  struct Entry;

  Tween Add(std::unique_ptr<TweenAction> action, GameObject* target, float seconds);
  Entry* Find(uint64_t id) const;  // active entries only
  bool TargetGone(Entry& entry);   // marks the entry over when its object is gone
  void Advance(Entry& entry, double delta);
  void Show(Entry& entry, double loopProgress);
  void Finish(Entry& entry);
  void Restart(Entry& entry);

  Scene& scene_;
  // Ordered by id (ids only grow and removal keeps the order), so Find is a binary
  // search. Finished and killed entries stay until the end of the next step, so an
  // entry outlives every callback that runs inside it.
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  // Shakes draw from their own source: cosmetic jitter must not shift the game's
  // random sequence.
  Random shakeRandom_{0x5eedu};
};

}  // namespace engine
