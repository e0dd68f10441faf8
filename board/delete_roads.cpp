#include "board/delete_roads.h"

#include <algorithm>
#include <limits>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/point_types.h"
#include "board/store_spawner.h"
#include "core/scene_singleton.h"
#include "economy/tool_delete.h"
#include "economy/tools_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/spline.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_manager.h"
#include "traffic/path_node.h"
#include "traffic/spawn_point_controller.h"

namespace town {
namespace {

// A road cell with this many active lanes is a junction: it loses only the side
// facing a removed neighbour instead of becoming an open end.
constexpr int kJunctionLanes = 3;

// The order in which a cell's neighbours are looked at, by the side facing them.
constexpr PointType kNeighbourOrder[] = {
    PointType::top,    PointType::topRight,   PointType::right, PointType::bottomRight,
    PointType::bottom, PointType::bottomLeft, PointType::left,  PointType::topLeft,
};

GridBase* CellAt(const engine::Vec2& index) {
  const GridManager* grid = GridManager::Instance;
  return grid ? grid->GetGridBaseAtIndex(index) : nullptr;
}

GridBase* NeighbourOn(const GridBase& cell, PointType side) { return CellAt(cell.GridRowColumn + SideOffset(side)); }

bool HasEnd(const RoadSpline& lane, PointType point) { return lane.EnterPoint == point || lane.ExitPoint == point; }

// The active corner lanes with an end on the cell's side of the four 2 by 2 blocks
// it belongs to: each block keeps its corner lanes on its lowest-index cell, and
// names the end on this cell's side by where the cell sits in the block.
std::vector<RoadSpline*> CornerLanesTouching(GridBase& cell) {
  struct Block {
    engine::Vec2 lowestCell;
    PointType endOnThisCell;
  };
  const Block blocks[] = {{{0.0f, 0.0f}, PointType::topRightCorner},
                          {{0.0f, -1.0f}, PointType::topLeftCorner},
                          {{-1.0f, -1.0f}, PointType::bottomLeftCorner},
                          {{-1.0f, 0.0f}, PointType::bottomRightCorner}};
  std::vector<RoadSpline*> lanes;
  for (const Block& block : blocks) {
    GridBase* holder = CellAt(cell.GridRowColumn + block.lowestCell);
    if (!holder) continue;
    for (RoadSpline& lane : holder->CornerRoadSplines)
      if (lane.IsActive && HasEnd(lane, block.endOnThisCell)) lanes.push_back(&lane);
  }
  return lanes;
}

// The lane leaves the network; the clone that holds its curve (the template's root,
// a child of the cell that made it) goes.
void CleanLane(RoadSpline& lane) {
  if (!lane.IsActive) return;
  lane.IsActive = false;
  ++GridManager::LaneVersion;
  engine::Spline* curve = lane.Spline.Get();
  // Forgotten at once: the clone lasts to the end of the frame, and a lane switched
  // on again in this frame must make a new one rather than show the doomed one.
  lane.Spline = engine::Ref<engine::Spline>();
  if (!curve) return;
  engine::GameObject* clone = &curve->Owner();
  while (clone->ParentObject() && !clone->ParentObject()->GetComponent<GridBase>()) clone = clone->ParentObject();
  clone->GetScene().Destroy(*clone);
}

void SetStubShown(GridBase& cell, bool shown) {
  if (engine::GameObject* stub = cell.HalfWayRoadFix.Get()) stub->SetActive(shown);
}

PointType NodeExitOf(const GridBase& cell) {
  const PathNode* node = cell.GetPathNode();
  return node ? node->NodeExitPoint : PointType::none;
}

}  // namespace

void DeleteRoads::Awake() {
  if (!ClaimSceneInstance(Instance, *this)) return;
  GetScene().System<BoardServices>().Offer(*this, static_cast<RoadRemoval&>(*this));
  GetScene().System<DrawingLinks>().Offer(*this, static_cast<RoadDeletion&>(*this));
}

void DeleteRoads::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

// ---- deleting -----------------------------------------------------------------------------

void DeleteRoads::DeleteRoad(GridBase& gridBase) {
  // Only roads and half-way cells are deleted. A finger resting on a marked cell
  // asks again every frame: the cell is already closed, painted and counted.
  const bool road = gridBase.OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD ||
                    gridBase.OccupiedType == GridOccuiedTypes::HALF_WAY_ROAD;
  if (!road || gridBase.RoadType == RoadTypeEnum::CLEANED) return;
  if (!MayDelete(gridBase)) return NoDeletionsLeft();
  PaintRoad(gridBase.RoadSplines, false);
  PaintCornerRoad(gridBase);
  DropRoutesThrough(gridBase);
  gridBase.RoadType = RoadTypeEnum::CLEANED;
  // The cell's own step resets the road once its last vehicle has left.
  gridBase.WakeUp();
  RaiseStoreCreated();
}

bool DeleteRoads::MayDelete(const GridBase& gridBase) const {
  const ToolsManager* tools = ToolsManager::Instance;
  if (!tools) return true;
  // Nothing is deleted with the budget used up, not even a free entrance.
  if (tools->DeleteCount <= 0) return false;
  return IsEntrance(gridBase) || DeletionsLeft() > 0;
}

int32_t DeleteRoads::DeletionsLeft() const {
  const ToolsManager* tools = ToolsManager::Instance;
  if (!tools) return std::numeric_limits<int32_t>::max();
  int32_t pending = 0;
  if (const GridManager* grid = GridManager::Instance)
    for (const engine::Ref<GridBase>& ref : grid->AllList)
      if (const GridBase* cell = ref.Get())
        if (cell->RoadType == RoadTypeEnum::CLEANED && !IsEntrance(*cell)) ++pending;
  return std::max(0, tools->DeleteCount - pending);
}

bool DeleteRoads::IsEntrance(const GridBase& gridBase) { return NodeExitOf(gridBase) != PointType::none; }

void DeleteRoads::NoDeletionsLeft() const {
  ToolsManager* tools = ToolsManager::Instance;
  if (!tools) return;
  if (ToolDelete* tool = tools->DeleteTool()) tool->NoMoveLeft();
  tools->DeleteCount = std::max(0, tools->DeleteCount);
  tools->RebuildTools();
}

void DeleteRoads::DropRoutesThrough(const GridBase& gridBase) const {
  const PathCalculationController* routes = PathCalculationController::Instance;
  if (!routes) return;
  // Only trip origins keep routes: a store sends its customers home on the route
  // they came by.
  for (const engine::Ref<SpawnPointController>& ref : routes->AllSpawnPointControllers)
    if (const SpawnPointController* origin = ref.Get(); origin && origin->SchedulesTrips())
      if (PathManager* store = origin->GetPathManager()) store->DeletePathThatContainsGrid(gridBase);
}

void DeleteRoads::RaiseStoreCreated() const {
  if (StoreSpawner* spawner = StoreSpawner::Instance) spawner->NewStoreActivated();
}

// ---- paint --------------------------------------------------------------------------------

void DeleteRoads::PaintRoad(GridBase& cell, bool isNormal) {
  PaintRoad(cell.RoadSplines, isNormal);
  for (RoadSpline* lane : CornerLanesTouching(cell)) PaintLane(*lane, isNormal ? RoadMaterial : DestroyBg);
}

void DeleteRoads::PaintRoad(std::vector<RoadSpline>& splines, bool turntodefault) const {
  for (RoadSpline& lane : splines)
    if (lane.IsActive) PaintLane(lane, turntodefault ? RoadMaterial : DestroyBg);
}

void DeleteRoads::PaintCornerRoad(GridBase& gridBase) const {
  for (RoadSpline* lane : CornerLanesTouching(gridBase)) PaintLane(*lane, DestroyBg);
}

void DeleteRoads::PaintLane(RoadSpline& lane, const engine::Vec4& material) const {
  engine::Spline* curve = lane.Spline.Get();
  if (!curve) return;
  engine::GameObject& holder = curve->Owner();
  LanePaint* paint = holder.GetComponent<LanePaint>();
  if (!paint) paint = &holder.AddComponent<LanePaint>();
  paint->Material = material;
}

// ---- letting a cell go --------------------------------------------------------------------

void DeleteRoads::ResetRoad(GridBase& gridBase) {
  if (gridBase.RoadType != RoadTypeEnum::CLEANED) return;
  ResetCornerRoad(gridBase);
  // Either way the cell's own lanes go with it.
  if (IsEntrance(gridBase)) {
    MakeBareEntrance(gridBase);  // an entrance is free to delete
  } else {
    MakeEmpty(gridBase);
    TakeOneDeletion();
  }
  ReBuildNeighBorRoad(gridBase);
}

void DeleteRoads::TakeOneDeletion() const {
  ToolsManager* tools = ToolsManager::Instance;
  if (!tools) return;
  tools->DeleteCount = std::max(0, tools->DeleteCount - 1);
  tools->RebuildTools();
}

void DeleteRoads::ResetCornerRoad(GridBase& gridBase) {
  for (RoadSpline* lane : CornerLanesTouching(gridBase)) CleanLane(*lane);
}

void DeleteRoads::CleanSplines(std::vector<RoadSpline>& splines) {
  for (RoadSpline& lane : splines) CleanLane(lane);
}

void DeleteRoads::MakeEmpty(GridBase& cell) {
  CleanSplines(cell.RoadSplines);
  SetStubShown(cell, false);
  cell.OccupiedType = GridOccuiedTypes::NONE;
  cell.RoadType = RoadTypeEnum::NONE;
  cell.EnterPoint = PointType::none;
  cell.ExitPoint = PointType::none;
}

void DeleteRoads::MakeBareEntrance(GridBase& cell) {
  CleanSplines(cell.RoadSplines);
  cell.EnterPoint = NodeExitOf(cell);
  cell.RoadType = RoadTypeEnum::NONE;
  cell.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
  cell.SetHalfWayFix(false);
}

void DeleteRoads::MakeOpenEnd(GridBase& cell) {
  PointType side = FindHalfEnterPoint(cell);
  // An entrance that no road reaches any more still faces its building, so a drag
  // from it later joins the building again.
  if (side == PointType::none) side = NodeExitOf(cell);
  CleanSplines(cell.RoadSplines);
  cell.EnterPoint = cell.EditEnterPoint = side;
  cell.RoadType = RoadTypeEnum::NONE;
  cell.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
  cell.SetHalfWayFix(false);
}

void DeleteRoads::ReBuildNeighBorRoad(GridBase& gridBase) {
  for (GridBase* neighbour : GetAllConnectedNeighBor(gridBase)) {
    // Its lanes still carry the vehicles on it, and its own reset rebuilds around it.
    if (neighbour->RoadType == RoadTypeEnum::CLEANED) continue;
    // A vehicle drives on the lane that would go: it finds the hole at the lane's
    // end as it would any missing road, and the neighbour is rebuilt once it is free.
    if (!neighbour->AllCarPassedFromThisGrid()) {
      Postpone(*neighbour, gridBase);
      continue;
    }
    RebuildTowards(*neighbour, gridBase);
  }
}

void DeleteRoads::RebuildTowards(GridBase& neighbour, const GridBase& hole) {
  if (neighbour.OccupiedType == GridOccuiedTypes::HALF_WAY_ROAD) {
    // An open end pointing into the hole; on a building's entrance the entrance stays.
    if (IsEntrance(neighbour)) MakeBareEntrance(neighbour);
    else MakeEmpty(neighbour);
  } else if (ActiveSplineCount(neighbour.RoadSplines) < kJunctionLanes) {
    MakeOpenEnd(neighbour);
  } else {
    ResetDoubleWay(neighbour, FindEnterPoint(neighbour, hole));
  }
}

void DeleteRoads::Postpone(GridBase& neighbour, GridBase& hole) {
  for (const WaitingRebuild& waiting : _waitingRebuilds)
    if (waiting.neighbour.Get() == &neighbour && waiting.hole.Get() == &hole) return;
  _waitingRebuilds.push_back({&neighbour, &hole});
}

void DeleteRoads::Update() {
  if (_waitingRebuilds.empty()) return;
  const PlayStateSource* play = GetScene().System<BoardServices>().PlayState();
  if (!play || !play->IsPlaying()) return;
  std::erase_if(_waitingRebuilds, [](const WaitingRebuild& waiting) {
    GridBase* neighbour = waiting.neighbour.Get();
    const GridBase* hole = waiting.hole.Get();
    if (!neighbour || !hole) return true;
    if (!neighbour->AllCarPassedFromThisGrid()) return false;
    // Meanwhile the neighbour may have been deleted itself, or its way into the
    // hole drawn again (the hole then connects back to it).
    const bool stillLeadsIntoTheHole = neighbour->RoadType != RoadTypeEnum::CLEANED &&
                                       IsAnyConnect(FindEnterPoint(*neighbour, *hole), *neighbour) &&
                                       !IsAnyConnect(FindEnterPoint(*hole, *neighbour), *hole);
    if (stillLeadsIntoTheHole) RebuildTowards(*neighbour, *hole);
    return true;
  });
}

std::vector<GridBase*> DeleteRoads::GetAllConnectedNeighBor(const GridBase& gridBase) {
  std::vector<GridBase*> connected;
  for (PointType side : kNeighbourOrder)
    if (GridBase* neighbour = NeighbourOn(gridBase, side))
      if (IsAnyConnect(OppositeSide(side), *neighbour)) connected.push_back(neighbour);
  return connected;
}

bool DeleteRoads::IsAnyConnect(PointType pointType, const GridBase& gridBase) {
  for (const RoadSpline& lane : gridBase.RoadSplines)
    if (lane.IsActive && lane.ExitPoint == pointType) return true;
  return gridBase.OccupiedType == GridOccuiedTypes::HALF_WAY_ROAD && gridBase.EnterPoint == pointType;
}

PointType DeleteRoads::FindHalfEnterPoint(const GridBase& gridBase) {
  for (PointType side : kNeighbourOrder)
    if (const GridBase* neighbour = NeighbourOn(gridBase, side))
      if (IsAnyConnect(OppositeSide(side), *neighbour)) return side;
  return PointType::none;
}

PointType DeleteRoads::FindEnterPoint(const GridBase& neighBor, const GridBase& gridBase) {
  // Any cell, not only a neighbour, lies towards one of the eight sides.
  const engine::Vec2 d = gridBase.GridRowColumn - neighBor.GridRowColumn;
  const auto sign = [](float v) { return v > 0.0f ? 1 : v < 0.0f ? -1 : 0; };
  return SideToward(sign(d.x), sign(d.y));
}

void DeleteRoads::ResetDoubleWay(GridBase& gridBase, PointType pointType) {
  for (std::vector<RoadSpline>* lanes : {&gridBase.RoadSplines, &gridBase.CornerRoadSplines})
    for (RoadSpline& lane : *lanes)
      if (HasEnd(lane, pointType)) CleanLane(lane);
}

}  // namespace town
