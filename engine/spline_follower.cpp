#include "engine/spline_follower.h"

#include <algorithm>

#include "engine/scene.h"

namespace engine {

void SplineFollower::SetSpline(Ref<Spline> spline, float startPercent) {
  spline_ = spline;
  Restart(startPercent);
}

void SplineFollower::Restart(float percent) {
  percent_ = percent > 0.0f ? std::min(percent, 1.0f) : 0.0f;  // NaN reads as the start
  if (const Spline* spline = spline_.Get()) PlaceObject(*spline);
}

void SplineFollower::Update() {
  const Spline* spline = spline_.Get();
  if (!follow_ || !spline) return;
  const double distance = static_cast<double>(speed_) * GetScene().GetTime().DeltaTime();
  const double end = direction_ == Direction::Forward ? 1.0 : 0.0;
  if (distance <= 0.0 || percent_ == end) return;

  const double length = spline->Length();
  const double step = length > 0.0 ? distance / length : 1.0;  // a curve of no length is crossed at once
  percent_ = direction_ == Direction::Forward ? std::min(percent_ + step, 1.0) : std::max(percent_ - step, 0.0);
  PlaceObject(*spline);
  if (percent_ == end) EndReached.Invoke();
}

void SplineFollower::PlaceObject(const Spline& spline) {
  const Spline::Sample sample = spline.Evaluate(static_cast<float>(percent_), tableEntry_);
  Transform& transform = GetTransform();
  if (!followRotation_) {
    transform.SetPosition(sample.position);
    return;
  }
  const bool reversed = faceTravel_ && direction_ == Direction::Backward;
  transform.SetPose(sample.position, LookRotation(reversed ? -sample.direction : sample.direction));
}

}  // namespace engine
