#include "board/road_spline.h"

#include <algorithm>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {

int ActiveSplineCount(const std::vector<RoadSpline>& splines) {
  return static_cast<int>(
      std::count_if(splines.begin(), splines.end(), [](const RoadSpline& s) { return s.IsActive; }));
}

engine::Spline* EnsureCurve(RoadSpline& lane, engine::Transform& parent, CurvePlacement placement) {
  if (engine::Spline* existing = lane.Spline.Get()) return existing;
  if (!lane.prefab) return nullptr;
  const engine::ObjectTemplate& prefab = *lane.prefab;
  engine::Scene& scene = parent.Owner().GetScene();
  const bool templatePose = placement == CurvePlacement::TemplatePose;
  // Placed in world space at the parent's position first, then moved to the template's
  // local position: the clone of a curve keeps the world orientation it was authored in.
  engine::GameObject& clone =
      scene.Instantiate(prefab, parent.Position(), templatePose ? prefab.localRotation : engine::kIdentity, &parent);
  clone.GetTransform().SetLocalPosition(templatePose ? prefab.localPosition : engine::Vec3(0.0f));
  // The template keeps its curve on the first child (the loader checks this), so the
  // first curve in the clone is that one.
  lane.Spline = clone.GetComponentInChildren<engine::Spline>(true);
  return lane.Spline.Get();
}

void ActivateLane(RoadSpline& lane, engine::Transform& parent) {
  engine::Spline* curve = EnsureCurve(lane, parent, CurvePlacement::TemplatePose);
  if (curve) {
    // The clone's root is what the template authored hidden; the curve sits below it.
    engine::GameObject* root = &curve->Owner();
    while (root->ParentObject() && &root->ParentObject()->GetTransform() != &parent) root = root->ParentObject();
    root->SetActive(true);
    curve->Owner().SetActive(true);
    // The arc-length table now, while the road is laid, rather than under the first
    // vehicle that drives the lane in the middle of play.
    curve->Length();
  }
  lane.IsActive = true;
  ++GridManager::LaneVersion;
  if (GridBase* cell = parent.Owner().GetComponent<GridBase>()) ReadyTrafficRoom(*cell);
}

void ReadyTrafficRoom(GridBase& cell) {
  // Lists keep their room when vehicles leave, so a cell that has had this many
  // vehicles at once never grows them again.
  constexpr size_t kBusyCell = 8;
  cell.JunctionPools.reserve(kBusyCell);
  cell.JunctionCornerPools.reserve(kBusyCell);
  if (PathNode* node = cell.GetPathNode()) node->CarsOnTheNode.reserve(kBusyCell);
}

}  // namespace town
