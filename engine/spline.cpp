#include "engine/spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene.h"
#include "engine/transform.h"

namespace engine {
namespace {

// Control points closer than this (local units) count as one: a zero-length span
// has no direction and would break the knot spacing.
constexpr float kSamePointDistance = 1e-4f;

// Knot spacing of the centripetal kind: the square root of the distance.
float KnotStep(const Vec3& from, const Vec3& to) { return std::sqrt(glm::length(to - from)); }

Vec3 LinearPart(const Mat4& m, const Vec3& v) { return glm::mat3(m) * v; }
Vec3 Apply(const Mat4& m, const Vec3& p) { return Vec3(m * Vec4(p, 1.0f)); }

}  // namespace

// ---- control points ----------------------------------------------------------------

Vec3 Spline::ControlPoint(int index) const {
  if (index < 0 || index >= ControlPointCount()) return Vec3{0.0f};
  return points_[index];
}

void Spline::SetControlPoint(int index, const Vec3& local) {
  if (index < 0 || index >= ControlPointCount()) return;
  points_[index] = local;
  MarkChanged();
}

void Spline::AddControlPoint(const Vec3& local) {
  points_.push_back(local);
  MarkChanged();
}

void Spline::SetControlPoints(std::vector<Vec3> local) {
  points_ = std::move(local);
  MarkChanged();
}

Vec3 Spline::ControlPointWorld(int index) const {
  if (index < 0 || index >= ControlPointCount()) return Vec3{0.0f};
  return GetTransform().TransformPoint(points_[index]);
}

void Spline::SetControlPointWorld(int index, const Vec3& world) {
  SetControlPoint(index, GetTransform().InverseTransformPoint(world));
}

// ---- building ----------------------------------------------------------------------

void Spline::Rebuild() const {
  built_ = false;
  BuildIfStale();
}

void Spline::BuildIfStale() const {
  // Every vehicle on the lane asks each frame. The stamp is checked at the root of the
  // tree, which all of a board's lanes share, so the lane's own pose is not read; on a
  // big board it would be a read from memory for every vehicle.
  if (built_ && GetScene().PoseHolds(builtStamp_)) return;
  // The version says whether the pose may have moved without reading the matrix.
  const Transform& transform = GetTransform();
  const uint64_t version = transform.WorldVersion();
  builtStamp_ = transform.Stamp();
  if (built_ && version == builtVersion_) return;
  const Mat4& toWorld = transform.LocalToWorld();
  builtVersion_ = version;
  if (built_ && toWorld == builtFor_) return;
  built_ = true;
  builtFor_ = toWorld;
  BuildSegments();

  samples_.clear();
  distances_.clear();
  length_ = 0.0f;
  if (segments_.empty()) return;
  samples_.reserve(segments_.size() * kSamplesPerSegment + 1);
  samples_.push_back(Apply(toWorld, segments_.front().a));
  distances_.push_back(0.0f);
  for (const Segment& segment : segments_)
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      const Vec3 p = Apply(toWorld, segment.Position(static_cast<float>(i) / kSamplesPerSegment));
      distances_.push_back(distances_.back() + glm::length(p - samples_.back()));
      samples_.push_back(p);
    }
  length_ = distances_.back();
}

void Spline::BuildSegments() const {
  // Rebuilt in the same room each time: a spawner's exit curve is rebuilt at every
  // departure, and that must not allocate.
  std::vector<Vec3>& p = knots_;
  p.clear();
  for (const Vec3& point : points_)
    if (p.empty() || glm::length(point - p.back()) > kSamePointDistance) p.push_back(point);

  segments_.clear();
  hasSinglePoint_ = p.size() == 1;
  if (hasSinglePoint_) singlePoint_ = p.front();
  if (p.size() < 2) return;

  // Clamped ends: a mirrored point before the first and after the last, so each end
  // leaves straight towards its neighbour.
  const size_t n = p.size();
  p.insert(p.begin(), 2.0f * p[0] - p[1]);
  p.push_back(2.0f * p[n] - p[n - 1]);

  // Each span as a cubic Hermite piece whose end tangents are the centripetal
  // Catmull-Rom tangents, rescaled to the span's own parameter in [0, 1].
  for (size_t i = 1; i + 2 < p.size(); ++i) {
    const Vec3 &p0 = p[i - 1], &p1 = p[i], &p2 = p[i + 1], &p3 = p[i + 2];
    const float d01 = KnotStep(p0, p1), d12 = KnotStep(p1, p2), d23 = KnotStep(p2, p3);
    const Vec3 m1 = ((p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12) * d12;
    const Vec3 m2 = ((p2 - p1) / d12 - (p3 - p1) / (d12 + d23) + (p3 - p2) / d23) * d12;
    segments_.push_back(Segment{p1, m1, 3.0f * (p2 - p1) - 2.0f * m1 - m2, 2.0f * (p1 - p2) + m1 + m2});
  }
}

// ---- queries -----------------------------------------------------------------------

float Spline::Length() const {
  BuildIfStale();
  return length_;
}

void Spline::Locate(float distance, int& entry, int& segment, float& u) const {
  // The last sample at or before the distance, then linear between it and the next:
  // samples are close enough that the error is far below a millimetre of road.
  const int last = static_cast<int>(distances_.size()) - 2;
  auto holds = [&](int k) { return k >= 0 && k <= last && distances_[k] <= distance && distance < distances_[k + 1]; };
  int k = entry;
  if (!holds(k) && !holds(++k)) {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    k = std::clamp(static_cast<int>(it - distances_.begin()) - 1, 0, last);
  }
  entry = k;
  const float span = distances_[k + 1] - distances_[k];
  const float fraction = span > 0.0f ? std::clamp((distance - distances_[k]) / span, 0.0f, 1.0f) : 0.0f;
  segment = k / kSamplesPerSegment;
  u = (static_cast<float>(k % kSamplesPerSegment) + fraction) / kSamplesPerSegment;
}

Spline::Sample Spline::Evaluate(float percent) const {
  int hint = 0;
  return Evaluate(percent, hint);
}

Spline::Sample Spline::Evaluate(float percent, int& hint) const {
  BuildIfStale();
  const Transform& transform = GetTransform();
  if (segments_.empty()) {
    const Vec3 position = hasSinglePoint_ ? Apply(builtFor_, singlePoint_) : transform.Position();
    return Sample{position, transform.Forward()};
  }
  if (!(percent > 0.0f)) percent = 0.0f;  // NaN too
  percent = std::min(percent, 1.0f);

  int index;
  float u;
  Locate(percent * length_, hint, index, u);
  const Segment& segment = segments_[index];
  Sample sample;
  sample.position = Apply(builtFor_, segment.Position(u));
  Vec3 direction = LinearPart(builtFor_, segment.Derivative(u));
  if (glm::dot(direction, direction) < 1e-12f) {
    // A flat spot of the parameter: take the chord of the table instead.
    const int k = std::min(index * kSamplesPerSegment + static_cast<int>(u * kSamplesPerSegment),
                           static_cast<int>(samples_.size()) - 2);
    direction = samples_[k + 1] - samples_[k];
  }
  sample.direction = glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : transform.Forward();
  return sample;
}

float Spline::Project(const Vec3& world) const {
  BuildIfStale();
  if (distances_.empty() || distances_.back() <= 0.0f) return 0.0f;
  float bestDistanceSq = std::numeric_limits<float>::max();
  float bestAlong = 0.0f;
  for (size_t k = 0; k + 1 < samples_.size(); ++k) {
    const Vec3 chord = samples_[k + 1] - samples_[k];
    const float lengthSq = glm::dot(chord, chord);
    const float t = lengthSq > 0.0f ? std::clamp(glm::dot(world - samples_[k], chord) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vec3 nearest = samples_[k] + t * chord;
    const float distanceSq = glm::dot(world - nearest, world - nearest);
    if (distanceSq < bestDistanceSq) {
      bestDistanceSq = distanceSq;
      bestAlong = distances_[k] + t * (distances_[k + 1] - distances_[k]);
    }
  }
  return std::clamp(bestAlong / distances_.back(), 0.0f, 1.0f);
}

}  // namespace engine
