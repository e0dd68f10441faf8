#pragma once
// A curve through indexed control points, held in the owning object's local space,
// so a moved, turned or scaled road cell carries its lane curves with it.
//
// The curve is a centripetal Catmull-Rom spline: it passes through every control
// point, and unlike the uniform kind it never loops or overshoots when points are
// unevenly spaced (a driveway stub whose middle point sits close to its end, a road
// preview whose last two points coincide). The ends are clamped: each end leaves
// along the line to its neighbour, so a two-point curve is a straight segment.
//
// Positions on the curve are given as a percent of its arc length in [0, 1]: equal
// steps of percent are equal distances along the road, whatever the spacing of the
// control points. The arc-length table is built in world space on first use after
// the control points or the object's world transform changed.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Spline : public Component {
 public:
  // A point on the curve in world space; direction is the unit tangent pointing
  // from the first control point towards the last.
  struct Sample {
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
  };

  int ControlPointCount() const { return static_cast<int>(points_.size()); }
  // Local space. An index out of range reads as the zero vector and writes nothing.
  Vec3 ControlPoint(int index) const;
  void SetControlPoint(int index, const Vec3& local);
  void AddControlPoint(const Vec3& local);
  void SetControlPoints(std::vector<Vec3> local);
  // The same in world space, through the object's current transform.
  Vec3 ControlPointWorld(int index) const;
  void SetControlPointWorld(int index, const Vec3& world);

  // Builds the arc-length table now instead of on the next query.
  void Rebuild() const;

  // World units; 0 for fewer than two distinct points.
  float Length() const;
  // The point at `percent` of the length (clamped to [0, 1]). A curve without
  // points gives the object's position and forward axis; one with a single
  // distinct point gives that point.
  Sample Evaluate(float percent) const;
  // The same, its search through the arc-length table started at `hint`, the entry a
  // call before left there (any value will do; the entry found is written back). A
  // follower moves a little each frame, so its point is nearly always in the same
  // entry or the next: on a big board, whose tables are not in the cache, that reads
  // one line of the table instead of several.
  Sample Evaluate(float percent, int& hint) const;
  Vec3 EvaluatePosition(float percent) const { return Evaluate(percent).position; }
  // The percent of the curve point nearest to a world point.
  float Project(const Vec3& world) const;

  // Table resolution: samples per curve segment.
  static constexpr int kSamplesPerSegment = 32;

 private:
  // One span between two neighbouring distinct points: p(u) = a + b u + c u^2 + d u^3,
  // u in [0, 1], local space.
  struct Segment {
    Vec3 a, b, c, d;
    Vec3 Position(float u) const { return a + u * (b + u * (c + u * d)); }
    Vec3 Derivative(float u) const { return b + u * (2.0f * c + u * 3.0f * d); }
  };

  void MarkChanged() { built_ = false; }
  void BuildIfStale() const;
  void BuildSegments() const;
  // Curve parameter (segment index + u) at a distance along the curve; `entry` is
  // the table entry to try first, and then the one found.
  void Locate(float distance, int& entry, int& segment, float& u) const;

  // Derived, rebuilt on demand. What every follower reads each frame comes first.
  mutable bool built_ = false;
  mutable float length_ = 0.0f;            // the table's last distance, kept beside the flag
  mutable PoseStamp builtStamp_;           // holds while the pose the table was built for holds
  mutable std::vector<float> distances_;   // world arc length from the start to each sample
  mutable std::vector<Segment> segments_;  // empty for fewer than two distinct points
  mutable Mat4 builtFor_{1.0f};            // the local-to-world matrix the table was built for
  mutable uint64_t builtVersion_ = 0;      // the transform's world version then
  mutable Vec3 singlePoint_{0.0f};         // the one distinct point, local, when there is one
  mutable bool hasSinglePoint_ = false;
  mutable std::vector<Vec3> samples_;      // world positions, kSamplesPerSegment per segment + 1
  mutable std::vector<Vec3> knots_;        // scratch of a build: the distinct points, padded at both ends

  std::vector<Vec3> points_;
};

}  // namespace engine
