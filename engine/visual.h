#pragma once
// What the renderer reads from the scene. A Visual says which low-poly shape an
// object shows, how big and in what colour; the game writes it and front ends only
// read it, through CollectVisuals, so the scene never knows a graphics API.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Scene;

// The shapes every front end builds for itself, each a unit shape centred on the
// object's origin: Box is the cube [-0.5, 0.5]^3; Plane is the square [-0.5, 0.5]^2
// in xz facing +y; Cylinder stands along y, 1 high and 1 across; Sphere is 1 across.
enum class MeshKind : uint8_t { Box, Plane, Cylinder, Sphere };
inline constexpr int kMeshKindCount = 4;

class Visual : public Component {
 public:
  Visual() = default;
  Visual(MeshKind mesh, const Vec3& size, const Vec4& color) : mesh(mesh), size(size), color(color) {}

  MeshKind mesh = MeshKind::Box;
  Vec3 size{1.0f};     // the unit shape's extent along the object's local axes
  Vec4 color{1.0f};    // RGBA in 0..1
  bool visible = true;  // drawn when visible and the component is live
};

// One drawn copy of a shape.
struct VisualInstance {
  Mat4 model{1.0f};  // unit shape to world: the object's world transform times the size
  Vec4 color{1.0f};
};

// Everything that shows this frame, grouped by shape so a front end draws each
// shape with one instanced call. Each group is in creation order.
struct VisualBatches {
  std::array<std::vector<VisualInstance>, kMeshKindCount> byMesh;

  const std::vector<VisualInstance>& Of(MeshKind kind) const { return byMesh[static_cast<size_t>(kind)]; }
};

// Fills `out` from the scene's shown visuals, reusing its storage from last frame.
void CollectVisuals(const Scene& scene, VisualBatches& out);

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

// A unit shape as a triangle list. Every triangle (a, b, c) has (b - a) x (c - a)
// pointing out of the shape, computed on the coordinates as given; normals are
// per face on flat sides and smooth on round ones.
std::vector<MeshVertex> UnitMesh(MeshKind kind);

}  // namespace engine
