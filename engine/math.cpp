#include "engine/math.h"

#include <cmath>

namespace engine {

Quat EulerDegrees(const Vec3& degrees) {
  const Vec3 r = degrees * kDegToRad;
  const Quat yaw = glm::angleAxis(r.y, kUp);
  const Quat pitch = glm::angleAxis(r.x, kRight);
  const Quat roll = glm::angleAxis(r.z, kForward);
  return yaw * pitch * roll;
}

Quat EulerDegrees(float x, float y, float z) { return EulerDegrees(Vec3{x, y, z}); }

Vec3 ToEulerDegrees(const Quat& q) {
  // Inverse of yaw * pitch * roll: read the rotated axes back.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; the rotated forward is column 2, the rotated right is column 0.
  const float sinPitch = -m[2][1];
  float pitch, yaw, roll;
  if (std::abs(sinPitch) < 0.9999f) {
    pitch = std::asin(sinPitch);
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {  // looking straight up or down: yaw and roll share one axis
    pitch = sinPitch > 0 ? kPi / 2 : -kPi / 2;
    yaw = std::atan2(-m[0][2], m[0][0]);
    roll = 0.0f;
  }
  auto wrap = [](float radians) {
    float d = std::fmod(radians * kRadToDeg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Quat LookRotation(const Vec3& forward, const Vec3& upHint) {
  const float length = glm::length(forward);
  if (length < 1e-6f) return kIdentity;
  const Vec3 f = forward / length;
  Vec3 right = glm::cross(upHint, f);
  if (glm::dot(right, right) < 1e-12f) right = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
  right = glm::normalize(right);
  const Vec3 up = glm::cross(f, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, up, f)));
}

bool NearlyEqual(const Vec2& a, const Vec2& b) {
  const Vec2 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

bool NearlyEqual(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float distance = glm::length(d);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + d / distance * maxDelta;
}

}  // namespace engine
