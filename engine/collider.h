#pragma once
// Box and sphere colliders: the shapes the physics ray casts hit. A collider takes
// its tag and layer from its object and is in the physics world while it is live
// (object active in the hierarchy and component enabled).
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class PhysicsWorld;

// Every component a finite number: shapes and rays sent to NaN or infinity by a bad
// pose are refused by the physics code instead of producing nonsense hits.
inline bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Axis-aligned bounds in world space.
struct Bounds {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
};

// A collider's shape as it stands in the world, read from its object's pose. The
// index and the ray tests work on this, never on the transform. Kept to 48 bytes, so
// the physics world's record of a collider fills one cache line.
struct WorldShape {
  enum class Kind : uint8_t { Box, Sphere };
  Kind kind = Kind::Box;
  Vec3 center{0.0f};
  Quat rotation = kIdentity;  // box
  Vec3 halfExtents{0.0f};     // box
  float radius = 0.0f;        // sphere

  Bounds WorldBounds() const;
};

struct ShapeHit {
  float distance = 0.0f;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
};

// Where a ray (unit direction) first meets the shape within maxDistance, surfaces
// included. A ray that starts inside (or on) the shape hits it at distance 0, at
// its own origin, with the normal pointing back along the ray: a short ray that
// starts inside a trigger zone still meets it, and the caller gets a usable normal.
std::optional<ShapeHit> IntersectRay(const WorldShape& shape, const Ray& ray, float maxDistance);

class Collider : public Component {
 public:
  // Triggers mark zones (an arrival area) rather than solid things; queries hit
  // them unless asked to skip them.
  bool isTrigger = false;

  // Stable order among colliders hit at the same distance: handed out by the
  // physics world when the collider first enters it, kept for its whole life.
  // 0 until then.
  uint32_t ColliderId() const { return colliderId_; }

  // The shape at the object's current world pose.
  virtual WorldShape ComputeWorldShape() const = 0;

 protected:
  void OnEnable() final;
  void OnDisable() final;
  // Subclasses call this when their own shape values change, so the index re-reads it.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  uint32_t proxy_ = 0;             // its record in world_
  uint32_t colliderId_ = 0;
};

// A box centred at center (object space) with edges size, turned with the object's
// world rotation and stretched by its lossy scale.
class BoxCollider final : public Collider {
 public:
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  const Vec3& Size() const { return size_; }
  // Negative edges count by their length.
  void SetSize(const Vec3& size);

  WorldShape ComputeWorldShape() const override;

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

// A sphere centred at center (object space); its radius grows with the largest axis
// of the object's lossy scale, so a stretched object never pokes out of it.
class SphereCollider final : public Collider {
 public:
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& center);
  float Radius() const { return radius_; }
  // A negative radius counts by its length.
  void SetRadius(float radius);

  WorldShape ComputeWorldShape() const override;

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
