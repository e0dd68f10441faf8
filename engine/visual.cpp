#include "engine/visual.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene.h"

namespace engine {

void CollectVisuals(const Scene& scene, VisualBatches& out) {
  for (auto& group : out.byMesh) group.clear();
  for (const Visual* visual : scene.FindAll<Visual>()) {
    if (!visual->visible || !visual->IsLive()) continue;
    const auto kind = static_cast<size_t>(visual->mesh);
    if (kind >= out.byMesh.size()) continue;  // a value cast in from bad data draws nothing
    const Mat4 model = visual->GetTransform().LocalToWorld() * glm::scale(Mat4(1.0f), visual->size);
    out.byMesh[kind].push_back({model, visual->color});
  }
}

namespace {

// Low-poly on purpose: the game's look is faceted, and software renderers in CI
// draw thousands of these.
constexpr int kRoundSegments = 12;
constexpr int kSphereStacks = 8;

void AddTriangle(std::vector<MeshVertex>& out, const MeshVertex& a, const MeshVertex& b, const MeshVertex& c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// A flat square at `centre` spanning +-u and +-v; u x v is its outward normal.
void AddQuad(std::vector<MeshVertex>& out, const Vec3& centre, const Vec3& u, const Vec3& v) {
  const Vec3 n = glm::normalize(glm::cross(u, v));
  const MeshVertex a{centre - u - v, n}, b{centre + u - v, n}, c{centre + u + v, n}, d{centre - u + v, n};
  AddTriangle(out, a, b, c);
  AddTriangle(out, a, c, d);
}

// The unit direction at `angle` radians round the vertical axis, the same way a yaw
// turns +z: 0 is +z, a quarter turn is +x.
Vec3 Around(float angle) { return {std::sin(angle), 0.0f, std::cos(angle)}; }

std::vector<MeshVertex> Box() {
  std::vector<MeshVertex> out;
  const Vec3 x{0.5f, 0, 0}, y{0, 0.5f, 0}, z{0, 0, 0.5f};
  AddQuad(out, x, y, z);
  AddQuad(out, -x, z, y);
  AddQuad(out, y, z, x);
  AddQuad(out, -y, x, z);
  AddQuad(out, z, x, y);
  AddQuad(out, -z, y, x);
  return out;
}

std::vector<MeshVertex> Plane() {
  std::vector<MeshVertex> out;
  AddQuad(out, Vec3(0.0f), {0, 0, 0.5f}, {0.5f, 0, 0});
  return out;
}

std::vector<MeshVertex> Cylinder() {
  std::vector<MeshVertex> out;
  const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
  for (int k = 0; k < kRoundSegments; ++k) {
    const Vec3 r0 = Around(2.0f * kPi * static_cast<float>(k) / kRoundSegments);
    const Vec3 r1 = Around(2.0f * kPi * static_cast<float>(k + 1) / kRoundSegments);
    const MeshVertex a{r0 * 0.5f + bottom, r0}, b{r1 * 0.5f + bottom, r1};
    const MeshVertex c{r1 * 0.5f + top, r1}, d{r0 * 0.5f + top, r0};
    AddTriangle(out, a, b, c);
    AddTriangle(out, a, c, d);
    AddTriangle(out, {top, kUp}, {d.position, kUp}, {c.position, kUp});
    AddTriangle(out, {bottom, -kUp}, {b.position, -kUp}, {a.position, -kUp});
  }
  return out;
}

std::vector<MeshVertex> Sphere() {
  std::vector<MeshVertex> out;
  // Latitude goes from the bottom pole (0) to the top pole (pi).
  auto at = [](int stack, int segment) {
    const float latitude = kPi * static_cast<float>(stack) / kSphereStacks;
    const Vec3 around = Around(2.0f * kPi * static_cast<float>(segment) / kRoundSegments);
    const Vec3 n = around * std::sin(latitude) + Vec3(0, -std::cos(latitude), 0);
    return MeshVertex{n * 0.5f, n};
  };
  for (int s = 0; s < kSphereStacks; ++s) {
    for (int k = 0; k < kRoundSegments; ++k) {
      const MeshVertex a = at(s, k), b = at(s, k + 1), c = at(s + 1, k + 1), d = at(s + 1, k);
      // At a pole two corners meet and that half of the quad has no area.
      if (s > 0) AddTriangle(out, a, b, c);
      if (s + 1 < kSphereStacks) AddTriangle(out, a, c, d);
    }
  }
  return out;
}

}  // namespace

std::vector<MeshVertex> UnitMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return Box();
    case MeshKind::Plane: return Plane();
    case MeshKind::Cylinder: return Cylinder();
    case MeshKind::Sphere: return Sphere();
  }
  return {};
}

}  // namespace engine
