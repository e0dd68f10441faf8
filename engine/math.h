#pragma once
// Vector maths for the whole game. The world is y-up and left-handed: a yaw of
// theta degrees about the vertical axis takes local +z to (sin theta, 0, cos theta).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

inline const Vec3 kUp{0.0f, 1.0f, 0.0f};
inline const Vec3 kRight{1.0f, 0.0f, 0.0f};
inline const Vec3 kForward{0.0f, 0.0f, 1.0f};
inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 At(float distance) const { return origin + direction * distance; }
};

// Rotation from angles in degrees, applied about z, then x, then y (roll, pitch, yaw).
Quat EulerDegrees(const Vec3& degrees);
Quat EulerDegrees(float x, float y, float z);
// The angles EulerDegrees would take to give q, each in [0, 360).
Vec3 ToEulerDegrees(const Quat& q);

// The rotation that looks along forward with up as close to upHint as possible.
Quat LookRotation(const Vec3& forward, const Vec3& upHint = kUp);

// Cell indices and other small-integer vectors compare equal when their squared
// difference is below 1e-10, so values that went through float arithmetic still match.
bool NearlyEqual(const Vec2& a, const Vec2& b);
bool NearlyEqual(const Vec3& a, const Vec3& b);

float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

}  // namespace engine
