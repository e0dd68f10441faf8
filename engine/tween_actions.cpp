#include "engine/tween_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace engine {
namespace {

// Exact at both ends, so a finished tween leaves precisely its end value.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return t == 1.0f ? to : from + (to - from) * t;
}

}  // namespace

// ---- transform -------------------------------------------------------------------------

void TransformTween::Begin(GameObject* target) {
  const Transform& t = target->GetTransform();
  switch (channel_) {
    case Channel::Position:
      from_ = t.Position();
      break;
    case Channel::LocalPosition:
      from_ = t.LocalPosition();
      break;
    case Channel::LocalScale:
      from_ = t.LocalScale();
      break;
  }
}

void TransformTween::Apply(GameObject* target, float progress) {
  const Vec3 value = Lerp(from_, to_, progress);
  Transform& t = target->GetTransform();
  switch (channel_) {
    case Channel::Position:
      t.SetPosition(value);
      break;
    case Channel::LocalPosition:
      t.SetLocalPosition(value);
      break;
    case Channel::LocalScale:
      t.SetLocalScale(value);
      break;
  }
}

// ---- value and call ----------------------------------------------------------------------

void ValueTween::Apply(GameObject*, float progress) {
  if (setter_) setter_(Lerp(from_, to_, progress));
}

void CallTween::Finish() {
  if (call_) call_();
}

// ---- widgets ---------------------------------------------------------------------------

void AnchoredMoveTween::Begin(GameObject*) {
  if (const UiRect* rect = rect_.Get()) from_ = rect->anchoredPosition;
}

void AnchoredMoveTween::Apply(GameObject*, float progress) {
  if (UiRect* rect = rect_.Get()) rect->anchoredPosition = Lerp(from_, to_, progress);
}

AnchoredShakeTween::AnchoredShakeTween(UiRect& rect, Random& random, float seconds, const Vec2& strength, int vibrato,
                                       float randomness, bool fadeOut)
    : rect_(&rect) {
  const int shakes = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, seconds))));
  const float maxTurn = std::clamp(randomness, 0.0f, 180.0f) * kDegToRad;
  offsets_.push_back(Vec2{0.0f});
  float angle = random.Range(0.0f, 2.0f * kPi);
  for (int i = 1; i < shakes; ++i) {
    // Each shake swings back past the rest point, turned away from straight back
    // by up to the randomness.
    if (i > 1) angle += kPi + random.Range(-maxTurn, maxTurn);
    const float fade = fadeOut ? 1.0f - static_cast<float>(i) / shakes : 1.0f;
    offsets_.push_back(strength * Vec2{std::cos(angle), std::sin(angle)} * fade);
  }
  offsets_.push_back(Vec2{0.0f});
}

void AnchoredShakeTween::Begin(GameObject*) {
  if (const UiRect* rect = rect_.Get()) rest_ = rect->anchoredPosition;
}

void AnchoredShakeTween::Apply(GameObject*, float progress) {
  UiRect* rect = rect_.Get();
  if (!rect) return;
  const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
  const size_t i = std::min(static_cast<size_t>(along), offsets_.size() - 2);
  const float f = along - static_cast<float>(i);
  rect->anchoredPosition = rest_ + Lerp(offsets_[i], offsets_[i + 1], f);
}

// ---- path ------------------------------------------------------------------------------

PathTween::PathTween(std::vector<Vec3> points) : points_(std::move(points)) {
  float total = 0.0f;
  for (size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) total += glm::length(points_[i] - points_[i - 1]);
    distances_.push_back(total);
  }
}

void PathTween::Apply(GameObject* target, float progress) {
  if (points_.empty()) return;
  const float along = std::clamp(progress, 0.0f, 1.0f) * distances_.back();
  // The last point at or before `along`; the end of the path counts as the last point.
  int reached =
      static_cast<int>(std::upper_bound(distances_.begin(), distances_.end(), along) - distances_.begin()) - 1;
  reached = std::clamp(reached, 0, static_cast<int>(points_.size()) - 1);
  Vec3 position = points_[reached];
  if (reached + 1 < static_cast<int>(points_.size())) {
    const float span = distances_[reached + 1] - distances_[reached];
    if (span > 0.0f) position = Lerp(position, points_[reached + 1], (along - distances_[reached]) / span);
  }
  target->GetTransform().SetPosition(position);

  if (reached == lastWaypoint_) return;
  // Forward, every point passed since the last frame in order; a jump back (a
  // restart), the point it landed on.
  reached_ = WaypointSpan{reached > lastWaypoint_ ? lastWaypoint_ + 1 : reached, reached};
  lastWaypoint_ = reached;
}

}  // namespace engine
