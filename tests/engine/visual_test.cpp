#include "engine/visual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/scene.h"

namespace engine {
namespace {

Vec3 WorldOf(const VisualInstance& instance, const Vec3& unitPoint) {
  return Vec3(instance.model * Vec4(unitPoint, 1.0f));
}

TEST(CollectVisuals, ShowsOnlyLiveVisibleVisualsGroupedByShapeInCreationOrder) {
  Scene scene;
  auto add = [&](const char* name, MeshKind kind, float red, Transform* parent = nullptr) -> Visual& {
    return scene.CreateObject(name, parent).AddComponent<Visual>(kind, Vec3(1.0f), Vec4(red, 0, 0, 1));
  };
  add("box a", MeshKind::Box, 0.1f);
  add("sphere", MeshKind::Sphere, 0.2f);
  add("hidden", MeshKind::Box, 0.3f).visible = false;
  add("disabled", MeshKind::Box, 0.4f).SetEnabled(false);
  GameObject& folder = scene.CreateObject("inactive folder");
  add("under inactive", MeshKind::Box, 0.5f, &folder.GetTransform());
  folder.SetActive(false);
  Visual& doomed = add("destroyed", MeshKind::Box, 0.6f);
  scene.Destroy(doomed.Owner());  // gone from the picture at once, freed at the frame's end
  add("box b", MeshKind::Box, 0.7f);

  VisualBatches batches;
  CollectVisuals(scene, batches);
  ASSERT_EQ(batches.Of(MeshKind::Box).size(), 2u);
  EXPECT_FLOAT_EQ(batches.Of(MeshKind::Box)[0].color.r, 0.1f);
  EXPECT_FLOAT_EQ(batches.Of(MeshKind::Box)[1].color.r, 0.7f);
  ASSERT_EQ(batches.Of(MeshKind::Sphere).size(), 1u);
  EXPECT_TRUE(batches.Of(MeshKind::Plane).empty());

  // Collecting again replaces last frame's lists instead of appending to them.
  folder.SetActive(true);
  CollectVisuals(scene, batches);
  EXPECT_EQ(batches.Of(MeshKind::Box).size(), 3u);
}

TEST(CollectVisuals, ModelMatrixAppliesTheSizeThenTheWorldPose) {
  Scene scene;
  GameObject& parent = scene.CreateObject("parent");
  parent.GetTransform().SetPose({100, 0, 0}, EulerDegrees(0, 90, 0));
  GameObject& child = scene.CreateObject("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 10});
  child.AddComponent<Visual>(MeshKind::Box, Vec3(2, 4, 6), Vec4(1));

  VisualBatches batches;
  CollectVisuals(scene, batches);
  ASSERT_EQ(batches.Of(MeshKind::Box).size(), 1u);
  const VisualInstance& box = batches.Of(MeshKind::Box)[0];
  // The child sits 10 ahead of a parent turned to face +x; the box's local +z half
  // extent (3) points along +x too, and its height stays vertical.
  const Vec3 centre = WorldOf(box, Vec3(0));
  const Vec3 front = WorldOf(box, Vec3(0, 0, 0.5f));
  const Vec3 top = WorldOf(box, Vec3(0, 0.5f, 0));
  EXPECT_NEAR(centre.x, 110, 1e-4);
  EXPECT_NEAR(centre.z, 0, 1e-4);
  EXPECT_NEAR(front.x, 113, 1e-4);
  EXPECT_NEAR(top.y, 2, 1e-4);
}

const char* ShapeName(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return "Box";
    case MeshKind::Plane: return "Plane";
    case MeshKind::Cylinder: return "Cylinder";
    case MeshKind::Sphere: return "Sphere";
  }
  return "Unknown";
}

struct ShapeCase {
  MeshKind kind;
  bool closed;
  Vec3 extent;  // half size along each axis
};
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << ShapeName(shape.kind); }

const ShapeCase kBox{MeshKind::Box, true, Vec3(0.5f)};
const ShapeCase kPlane{MeshKind::Plane, false, Vec3(0.5f, 0.0f, 0.5f)};
const ShapeCase kCylinder{MeshKind::Cylinder, true, Vec3(0.5f)};
const ShapeCase kSphere{MeshKind::Sphere, true, Vec3(0.5f)};
std::string NameOf(const ::testing::TestParamInfo<ShapeCase>& info) { return ShapeName(info.param.kind); }

class UnitMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(UnitMeshTest, TrianglesFaceOutwardAndFillTheUnitShape) {
  const ShapeCase shape = GetParam();
  const std::vector<MeshVertex> mesh = UnitMesh(shape.kind);
  ASSERT_FALSE(mesh.empty());
  ASSERT_EQ(mesh.size() % 3, 0u);

  Vec3 lo(1e9f), hi(-1e9f);
  for (size_t i = 0; i < mesh.size(); i += 3) {
    const Vec3 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
    const Vec3 cross = glm::cross(b - a, c - a);
    ASSERT_GT(glm::length(cross), 1e-6f) << "triangle " << i / 3 << " has no area";
    // Convex shapes round the origin: outward means away from the centre. The
    // open plane faces up.
    const Vec3 outward = shape.closed ? (a + b + c) / 3.0f : kUp;
    EXPECT_GT(glm::dot(cross, outward), 0.0f) << "triangle " << i / 3 << " faces inward";
    for (int k = 0; k < 3; ++k) {
      const MeshVertex& v = mesh[i + k];
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_GT(glm::dot(v.normal, cross), 0.0f) << "normal disagrees with winding at " << i + k;
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], shape.extent[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(lo[axis], -shape.extent[axis], 1e-4f) << "axis " << axis;
  }
}

// A closed shape has no holes: every edge is walked once each way by the two
// triangles that share it. A missing or flipped face breaks this.
class ClosedMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ClosedMeshTest, SharesEveryEdgeInOppositeDirections) {
  const std::vector<MeshVertex> mesh = UnitMesh(GetParam().kind);
  using Key = std::tuple<long, long, long>;
  auto key = [](const Vec3& p) {
    return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  std::map<std::pair<Key, Key>, int> directed;
  for (size_t i = 0; i < mesh.size(); i += 3)
    for (int k = 0; k < 3; ++k)
      ++directed[{key(mesh[i + k].position), key(mesh[i + (k + 1) % 3].position)}];
  for (const auto& [edge, count] : directed) {
    const auto reverse = directed.find({edge.second, edge.first});
    ASSERT_NE(reverse, directed.end()) << "an edge with no neighbour";
    EXPECT_EQ(reverse->second, count);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, UnitMeshTest, ::testing::Values(kBox, kPlane, kCylinder, kSphere), NameOf);
INSTANTIATE_TEST_SUITE_P(Shapes, ClosedMeshTest, ::testing::Values(kBox, kCylinder, kSphere), NameOf);

}  // namespace
}  // namespace engine
