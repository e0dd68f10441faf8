#pragma once
// What each kind of tween does to its object; the TweenRunner owns the timing,
// loops, easing and callbacks and hands an action only the eased progress.
#include <functional>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui_rect.h"

namespace engine {

class GameObject;
class Random;

// Indices of path points, first to last; empty when last < first.
struct WaypointSpan {
  int first = 0;
  int last = -1;
};

class TweenAction {
 public:
  virtual ~TweenAction() = default;
  // Once, when the tween starts after its delay: read the start values.
  virtual void Begin(GameObject* /*target*/) {}
  // Shows the tween at an eased progress (0 at the start value, 1 at the end value;
  // an easing may go a little beyond either).
  virtual void Apply(GameObject* target, float progress) = 0;
  // Once, when the tween completes, before its completion callback.
  virtual void Finish() {}
  // The path points reached by the last Apply, in the order they were reached.
  virtual WaypointSpan TakeReachedWaypoints() { return {}; }
};

// Position (world or local) or local scale, from where it was at the start.
class TransformTween final : public TweenAction {
 public:
  enum class Channel { Position, LocalPosition, LocalScale };
  TransformTween(Channel channel, const Vec3& to) : channel_(channel), to_(to) {}
  void Begin(GameObject* target) override;
  void Apply(GameObject* target, float progress) override;

 private:
  Channel channel_;
  Vec3 from_{0.0f};
  Vec3 to_;
};

class ValueTween final : public TweenAction {
 public:
  ValueTween(float from, float to, std::function<void(float)> setter)
      : from_(from), to_(to), setter_(std::move(setter)) {}
  void Apply(GameObject* target, float progress) override;

 private:
  float from_, to_;
  std::function<void(float)> setter_;
};

class CallTween final : public TweenAction {
 public:
  explicit CallTween(std::function<void()> call) : call_(std::move(call)) {}
  void Apply(GameObject*, float) override {}
  void Finish() override;

 private:
  std::function<void()> call_;
};

// A widget's anchored position, from where it was at the start.
class AnchoredMoveTween final : public TweenAction {
 public:
  AnchoredMoveTween(UiRect& rect, const Vec2& to) : rect_(&rect), to_(to) {}
  void Begin(GameObject* target) override;
  void Apply(GameObject* target, float progress) override;

 private:
  Ref<UiRect> rect_;
  Vec2 from_{0.0f};
  Vec2 to_;
};

// Shakes a widget's anchored position around where it was at the start and ends
// there. The offsets are drawn when the shake is made, so a restart repeats it.
class AnchoredShakeTween final : public TweenAction {
 public:
  AnchoredShakeTween(UiRect& rect, Random& random, float seconds, const Vec2& strength, int vibrato,
                     float randomness, bool fadeOut);
  void Begin(GameObject* target) override;
  void Apply(GameObject* target, float progress) override;

 private:
  Ref<UiRect> rect_;
  Vec2 rest_{0.0f};
  std::vector<Vec2> offsets_;  // from rest, first and last zero
};

class PathTween final : public TweenAction {
 public:
  explicit PathTween(std::vector<Vec3> points);
  void Apply(GameObject* target, float progress) override;
  WaypointSpan TakeReachedWaypoints() override { return std::exchange(reached_, WaypointSpan{}); }

 private:
  std::vector<Vec3> points_;
  std::vector<float> distances_;  // along the path to each point
  int lastWaypoint_ = -1;
  WaypointSpan reached_;
};

}  // namespace engine
