#include "board/grid_base.h"

#include "board/board_services.h"
#include "board/grid_manager.h"
#include "board/idle_cells.h"
#include "board/primary_pointer.h"
#include "engine/scene.h"
#include "engine/spline.h"
#include "traffic/path_node.h"

namespace town {
namespace {

// The stub's middle point sits this far before the lane's second point, on the way
// back to its first: a short driveway ending just past it.
constexpr float kStubTaper = 5.0f;

}  // namespace

engine::Ref<engine::GameObject> FindCellPart(const engine::Transform& root, const std::string& path) {
  engine::Transform* part = path.empty() ? nullptr : root.Find(path);
  return part ? &part->Owner() : nullptr;
}

void SetWorldControlPoints(engine::Spline& spline, const std::vector<engine::Vec3>& world) {
  std::vector<engine::Vec3> local;
  local.reserve(world.size());
  for (const engine::Vec3& point : world) local.push_back(spline.GetTransform().InverseTransformPoint(point));
  spline.SetControlPoints(std::move(local));
}

PathNode* GridBase::GetPathNode() const { return _pathNode.Get(); }

void GridBase::Awake() {
  const engine::Transform& self = GetTransform();
  HalfWayRoad = FindCellPart(self, parts_.halfWayRoad);
  HalfWayRoadFix = FindCellPart(self, parts_.halfWayRoadFix);
  HalfWayGuides.clear();
  for (const std::string& path : parts_.halfWayGuides)
    if (engine::Ref<engine::GameObject> guide = FindCellPart(self, path)) HalfWayGuides.push_back(guide);
  // Looked up when the cell wakes rather than at its first frame: the grid build
  // lays the initial road, whose driveway stub reads the node, before that.
  _pathNode = GetComponent<PathNode>();
  idleCells_ = &GetScene().System<IdleCells>();
}

void GridBase::Start() { CheckGridSituation(); }

void GridBase::OnDestroy() { idleCells_->Remove(*this); }

void GridBase::Update() {
  RunStep();
  if (HasNothingToDo() && !idleCells_->Touched()) {
    Sleep();
    idleCells_->Add(*this);
  }
}

bool GridBase::HasNothingToDo() const {
  return JunctionPools.empty() && JunctionCornerPools.empty() && RoadType != RoadTypeEnum::CLEANED;
}

int GridBase::ActiveLaneCount(bool isCorner) const {
  LaneCount& counted = laneCounts_[isCorner ? 1 : 0];
  if (counted.laneVersion != GridManager::LaneVersion) {
    counted.count = ActiveSplineCount(isCorner ? CornerRoadSplines : RoadSplines);
    counted.laneVersion = GridManager::LaneVersion;
  }
  return counted.count;
}

void GridBase::RunStep() {
  GridManager* grid = GridManager::Instance;
  if (!grid) return;
  BoardServices& services = grid->Services();
  const PlayStateSource* play = services.PlayState();
  if (!play || !play->IsPlaying()) return;
  if (JunctionControl* junctions = services.Junctions()) junctions->JunctionPassingControl(*this);
  if (PrimaryPointerPhase(GetScene()) == engine::TouchPhase::Ended) CheckGridSituation();
  if (RoadType == RoadTypeEnum::CLEANED && AllCarPassedFromThisGrid())
    if (RoadRemoval* removal = services.Removal()) removal->ResetRoad(*this);
}

RoadSpline* GridBase::FirstLaneFrom(PointType enterPoint) {
  for (RoadSpline& lane : RoadSplines)
    if (lane.EnterPoint == enterPoint) return &lane;
  return nullptr;
}

engine::Spline* GridBase::GetOriginalSpline(PointType enterPoint) {
  RoadSpline* lane = FirstLaneFrom(enterPoint);
  return lane ? EnsureCurve(*lane, GetTransform(), CurvePlacement::ParentOrigin) : nullptr;
}

void GridBase::CheckGridSituation() {
  engine::GameObject* stub = HalfWayRoadFix.Get();
  if (OccupiedType == GridOccuiedTypes::HALF_WAY_ROAD && stub && !stub->ActiveSelf()) SetHalfWayFix(false);
  if (engine::GameObject* preview = HalfWayRoad.Get()) preview->SetActive(false);
}

void GridBase::SetHalfWayFix(bool isEdit) {
  if (EnterPoint == PointType::none)
    if (const PathNode* node = GetPathNode()) EnterPoint = node->NodeExitPoint;
  engine::Spline* source = GetOriginalSpline(isEdit ? EditEnterPoint : EnterPoint);
  engine::GameObject* stubObject = HalfWayRoadFix.Get();
  engine::Spline* stub = stubObject ? stubObject->GetComponentInChildren<engine::Spline>(true) : nullptr;
  if (!source || !stub) return;
  const engine::Vec3 p0 = source->ControlPointWorld(0);
  const engine::Vec3 p1 = source->ControlPointWorld(1);
  // Height taken as p0's own, not the difference: with the board at height 0 this is
  // the level direction from p1 back to p0.
  const engine::Vec3 back(p0.x - p1.x, p0.y, p0.z - p1.z);
  const float length = glm::length(back);
  const engine::Vec3 n = length > 0.0f ? back / length : engine::Vec3(0.0f);
  SetWorldControlPoints(*stub, {p0, p1 + kStubTaper * n, p1});
  stubObject->SetActive(true);
}

bool GridBase::AllCarPassedFromThisGrid() const {
  const PathNode* node = GetPathNode();
  return !node || node->CarsOnTheNode.empty();
}

}  // namespace town
