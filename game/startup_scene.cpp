#include "game/startup_scene.h"

#include "engine/visual.h"

namespace town {
namespace {

using engine::MeshKind;
using engine::Vec3;
using engine::Vec4;

// Tiles leave a thin gap of ground between them, which reads as the grid lines.
constexpr float kTileGap = 0.6f;
// Tiles float this far over the ground so the depth buffer keeps them apart at the
// camera's distance.
constexpr float kTileLift = 0.05f;

const Vec4 kGroundColour{0.30f, 0.52f, 0.30f, 1.0f};
const Vec4 kTileLight{0.62f, 0.80f, 0.52f, 1.0f};
const Vec4 kTileDark{0.55f, 0.74f, 0.47f, 1.0f};

Vec3 CellCentre(int i, int j) {
  return {static_cast<float>(j) * kStartupCellSize, 0.0f, static_cast<float>(i) * kStartupCellSize};
}

engine::GameObject& AddShape(engine::Scene& scene, engine::Transform& parent, const char* name, MeshKind mesh,
                             const Vec3& position, const Vec3& size, const Vec4& colour) {
  engine::GameObject& object = scene.CreateObject(name, &parent);
  object.GetTransform().SetLocalPosition(position);
  object.AddComponent<engine::Visual>(mesh, size, colour);
  return object;
}

void BuildBoard(engine::Scene& scene, engine::Transform& board) {
  const float span = kStartupBoardCells * kStartupCellSize;
  const Vec3 centre = CellCentre(kStartupBoardCells - 1, kStartupBoardCells - 1) * 0.5f;
  // The ground reaches well past the board so the horizon never shows a gap.
  AddShape(scene, board, "Ground", MeshKind::Plane, centre, {span * 6, 1, span * 6}, kGroundColour);
  const float tile = kStartupCellSize - kTileGap;
  for (int i = 0; i < kStartupBoardCells; ++i)
    for (int j = 0; j < kStartupBoardCells; ++j)
      AddShape(scene, board, "Tile", MeshKind::Plane, CellCentre(i, j) + Vec3(0, kTileLift, 0), {tile, 1, tile},
               (i + j) % 2 == 0 ? kTileLight : kTileDark);
}

// One of each shape in its own colour, spread over the board, so the lighting and
// the way each shape faces can be judged from a screenshot.
void BuildLandmarks(engine::Scene& scene, engine::Transform& board) {
  AddShape(scene, board, "House", MeshKind::Box, CellCentre(1, 1) + Vec3(0, 5, 0), {10, 10, 10},
           {0.86f, 0.32f, 0.28f, 1});
  engine::GameObject& store = AddShape(scene, board, "Store", MeshKind::Box, CellCentre(4, 3) + Vec3(0, 4, 0),
                                       {16, 8, 12}, {0.25f, 0.45f, 0.85f, 1});
  store.GetTransform().SetLocalEulerAngles({0, 30, 0});
  AddShape(scene, board, "Tower", MeshKind::Cylinder, CellCentre(2, 4) + Vec3(0, 9, 0), {8, 18, 8},
           {0.95f, 0.80f, 0.25f, 1});
  AddShape(scene, board, "Tree", MeshKind::Sphere, CellCentre(4, 0) + Vec3(0, 6, 0), {12, 12, 12},
           {0.20f, 0.60f, 0.30f, 1});
  AddShape(scene, board, "Road", MeshKind::Box, CellCentre(1, 3) + Vec3(0, 0.3f, 0),
           {kStartupCellSize * 3, 0.6f, 8}, {0.35f, 0.35f, 0.38f, 1});
}

}  // namespace

engine::Camera& BuildStartupScene(engine::Scene& scene) {
  engine::GameObject& board = scene.CreateObject("Board");
  BuildBoard(scene, board.GetTransform());
  BuildLandmarks(scene, board.GetTransform());

  engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  const Vec3 target = CellCentre(kStartupBoardCells - 1, kStartupBoardCells - 1) * 0.5f;
  // Pitch tips the camera's +z down; from the board's -z side it looks along +z,
  // so the rows (i) run away from the viewer.
  const engine::Quat rotation = engine::EulerDegrees(kStartupCameraPitch, 0, 0);
  cameraObject.GetTransform().SetPose(target - rotation * engine::kForward * kStartupCameraDistance, rotation);
  return cameraObject.AddComponent<engine::Camera>();
}

}  // namespace town
