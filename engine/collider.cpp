#include "engine/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics_world.h"
#include "engine/scene.h"

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Below this a ray counts as running parallel to a box face.
constexpr float kParallel = 1e-12f;

bool ShapeIsFinite(const WorldShape& s) {
  return IsFinite(s.center) && IsFinite(s.halfExtents) && std::isfinite(s.radius) && std::isfinite(s.rotation.w) &&
         std::isfinite(s.rotation.x) && std::isfinite(s.rotation.y) && std::isfinite(s.rotation.z);
}

ShapeHit StartsInside(const Ray& ray) { return {0.0f, ray.origin, -ray.direction}; }

// Slabs in the box's own frame: the ray enters at the latest entry over the three
// axes and leaves at the earliest exit.
std::optional<ShapeHit> IntersectBox(const WorldShape& box, const Ray& ray, float maxDistance) {
  const Quat toLocal = glm::conjugate(box.rotation);
  const Vec3 origin = toLocal * (ray.origin - box.center), direction = toLocal * ray.direction;
  float tEnter = -kInfinity, tLeave = kInfinity;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float o = origin[i], d = direction[i], h = box.halfExtents[i];
    if (std::abs(d) < kParallel) {
      if (o < -h || o > h) return std::nullopt;
      continue;
    }
    const float tMinus = (-h - o) / d, tPlus = (h - o) / d;
    const float enter = d > 0.0f ? tMinus : tPlus, leave = d > 0.0f ? tPlus : tMinus;
    if (enter > tEnter) {
      tEnter = enter;
      enterAxis = i;
      enterSign = d > 0.0f ? -1.0f : 1.0f;
    }
    tLeave = std::min(tLeave, leave);
  }
  if (enterAxis < 0 || tEnter > tLeave || tLeave < 0.0f) return std::nullopt;
  if (tEnter <= 0.0f) return StartsInside(ray);
  if (tEnter > maxDistance) return std::nullopt;
  Vec3 localNormal{0.0f};
  localNormal[enterAxis] = enterSign;
  return ShapeHit{tEnter, ray.At(tEnter), box.rotation * localNormal};
}

std::optional<ShapeHit> IntersectSphere(const WorldShape& sphere, const Ray& ray, float maxDistance) {
  const Vec3 relative = ray.origin - sphere.center;
  const float b = glm::dot(relative, ray.direction);
  const float c = glm::dot(relative, relative) - sphere.radius * sphere.radius;
  if (c <= 0.0f) return StartsInside(ray);
  if (b > 0.0f) return std::nullopt;  // outside and heading away
  const float discriminant = b * b - c;
  if (discriminant < 0.0f) return std::nullopt;
  const float t = -b - std::sqrt(discriminant);
  if (t > maxDistance) return std::nullopt;
  const Vec3 point = ray.At(t);
  const Vec3 normal = sphere.radius > 0.0f ? (point - sphere.center) / sphere.radius : -ray.direction;
  return ShapeHit{t, point, normal};
}

}  // namespace

Bounds WorldShape::WorldBounds() const {
  Vec3 extent{radius};
  if (kind == Kind::Box) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    extent = glm::abs(axes[0]) * halfExtents.x + glm::abs(axes[1]) * halfExtents.y + glm::abs(axes[2]) * halfExtents.z;
  }
  return {center - extent, center + extent};
}

std::optional<ShapeHit> IntersectRay(const WorldShape& shape, const Ray& ray, float maxDistance) {
  // An object sent to NaN by a bad pose must not read as "the ray starts inside".
  if (!ShapeIsFinite(shape)) return std::nullopt;
  return shape.kind == WorldShape::Kind::Box ? IntersectBox(shape, ray, maxDistance)
                                             : IntersectSphere(shape, ray, maxDistance);
}

// ---- collider ------------------------------------------------------------------

void Collider::OnEnable() { GetScene().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

void Collider::ShapeChanged() {
  if (world_) world_->MarkDirty(proxy_);
}

void BoxCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  WorldShape shape;
  shape.kind = WorldShape::Kind::Box;
  shape.center = t.TransformPoint(center_);
  shape.rotation = t.Rotation();
  shape.halfExtents = glm::abs(size_ * t.LossyScale()) * 0.5f;
  return shape;
}

void SphereCollider::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  const Vec3 scale = glm::abs(t.LossyScale());
  WorldShape shape;
  shape.kind = WorldShape::Kind::Sphere;
  shape.center = t.TransformPoint(center_);
  shape.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return shape;
}

}  // namespace engine
