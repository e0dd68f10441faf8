// Lane choice at a junction point: which lane of the cell ahead leads on along the
// route, the corner-road fallback, the passing-queue entry and the switch of the
// follower onto the chosen lane.
#include <algorithm>
#include <optional>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/junction_point.h"
#include "board/point_types.h"
#include "board/road_spline.h"
#include "traffic/car_controller_new.h"
#include "traffic/junction_traffic_controller.h"
#include "traffic/path_node.h"
#include "traffic/scene_random.h"

namespace town {
namespace {

// The cell at node coordinates (x, y), or null off the board.
GridBase* CellAtNode(int x, int y) {
  const GridManager* grid = GridManager::Instance;
  return grid ? grid->GetGridBaseAtIndex(engine::Vec2(static_cast<float>(y), static_cast<float>(x))) : nullptr;
}

int NodeX(const GridBase& cell) { return static_cast<int>(cell.GridRowColumn.y); }
int NodeY(const GridBase& cell) { return static_cast<int>(cell.GridRowColumn.x); }

// The corner lanes a step by (dX, dY) may use: which cells hold them, relative to
// the current one in node coordinates, and which (enter, exit) pairs count.
struct CornerStep {
  int dX, dY;
  struct Cell {
    int offsetX, offsetY;
  };
  std::vector<Cell> cells;
  std::vector<std::pair<PointType, PointType>> lanes;
};

const std::vector<CornerStep>& CornerSteps() {
  using P = PointType;
  static const std::vector<CornerStep> steps = {
      {0, 1, {{-1, 0}, {0, 0}}, {{P::topRightCorner, P::bottomRightCorner}, {P::topLeftCorner, P::bottomLeftCorner}}},
      {1, 1, {{0, 0}}, {{P::topRightCorner, P::bottomLeftCorner}}},
      {1, 0, {{0, -1}, {0, 0}}, {{P::topRightCorner, P::topLeftCorner}, {P::bottomRightCorner, P::bottomLeftCorner}}},
      {1, -1, {{0, -1}}, {{P::bottomRightCorner, P::topLeftCorner}}},
      {0, -1, {{0, -1}, {-1, -1}}, {{P::bottomRightCorner, P::topRightCorner}, {P::bottomLeftCorner, P::topLeftCorner}}},
      {-1, -1, {{-1, -1}}, {{P::bottomLeftCorner, P::topRightCorner}}},
      {-1, 0, {{-1, 0}, {-1, -1}}, {{P::topLeftCorner, P::topRightCorner}, {P::bottomLeftCorner, P::bottomRightCorner}}},
      {-1, 1, {{-1, 0}}, {{P::topLeftCorner, P::bottomRightCorner}}},
  };
  return steps;
}

// The corner name, in the next cell, of the corner road entered at `enterPoint`.
PointType CornerExitToward(int dX, int dY, PointType enterPoint) {
  using P = PointType;
  if (dX == 0 && dY == 1) return enterPoint == P::topRightCorner ? P::bottomRightCorner : P::bottomLeftCorner;
  if (dX == 1 && dY == 1) return P::bottomLeftCorner;
  if (dX == 1 && dY == 0) return enterPoint == P::topRightCorner ? P::topLeftCorner : P::bottomLeftCorner;
  if (dX == 1 && dY == -1) return P::topLeftCorner;
  if (dX == 0 && dY == -1) return enterPoint == P::bottomRightCorner ? P::topRightCorner : P::topLeftCorner;
  if (dX == -1 && dY == -1) return P::topRightCorner;
  if (dX == -1 && dY == 0) return enterPoint == P::topLeftCorner ? P::topRightCorner : P::bottomRightCorner;
  if (dX == -1 && dY == 1) return P::bottomRightCorner;
  return P::none;
}

void AddCarOnTheTile(PathNode& node, CarControllerNew& car) {
  const engine::Ref<CarControllerNew> handle(&car);
  if (std::find(node.CarsOnTheNode.begin(), node.CarsOnTheNode.end(), handle) == node.CarsOnTheNode.end())
    node.CarsOnTheNode.push_back(handle);
}

void RemoveCarOnTheTile(PathNode& node, const CarControllerNew& car) {
  const engine::Ref<CarControllerNew> handle(const_cast<CarControllerNew*>(&car));
  std::erase(node.CarsOnTheNode, handle);
}

int NextCarIndex(const std::vector<JunctionPool>& pools) { return pools.empty() ? 1 : pools.back().CarIndex + 1; }

// A cell with nothing queued sleeps out of the frame; from the vehicle's entry on its
// permission step has work again, from its next turn in this frame.
void QueueAt(GridBase& cell, std::vector<JunctionPool>& queue, const JunctionPool& entry) {
  queue.push_back(entry);
  cell.WakeUp();
}

}  // namespace

GridBase* CarControllerNew::GetNextGrid(const GridBase& currentGrid) const {
  const uint64_t releases = GetScene().ReleasedCount();
  const NextGridAnswer& last = nextGridAnswer_;
  if (last.cell == &currentGrid && last.routeVersion == MyPath.Version() && last.sceneReleases == releases)
    return last.next;
  // A cell and its path node are one object's, so the route names the cell exactly
  // where it holds that node's handle: the route is searched without reading any node
  // on it. The two find each other once, when they wake, so only the handles and the
  // route can change the answer.
  if (PathNode* own = currentGrid.GetPathNode(); own && own->GridBase() == &currentGrid) {
    const std::optional<size_t> at = MyPath.FirstIndexOf(engine::Ref<PathNode>(own));
    const PathNode* nextNode = at && *at + 1 < MyPath.size() ? MyPath[*at + 1].Get() : nullptr;
    GridBase* next = nextNode ? nextNode->GridBase() : nullptr;
    // A node that has not woken yet does not know its cell, and learns it later.
    if (next || !nextNode) nextGridAnswer_ = {&currentGrid, MyPath.Version(), releases, next};
    return next;
  }
  for (size_t i = 0; i < MyPath.size(); ++i) {
    const PathNode* node = MyPath[i].Get();
    if (!node || node->GridBase() != &currentGrid) continue;
    if (i + 1 >= MyPath.size()) return nullptr;
    const PathNode* next = MyPath[i + 1].Get();
    return next ? next->GridBase() : nullptr;
  }
  return nullptr;
}

PointType CarControllerNew::FindNextGridBaseEnterPoint(const GridBase& currentGridBase, bool IsCorner,
                                                       PointType enterPoint) const {
  const GridBase* next = GetNextGrid(currentGridBase);
  if (!next) {
    const PathNode* node = currentGridBase.GetPathNode();
    return node ? node->NodeExitPoint : PointType::none;
  }
  const int dX = NodeX(*next) - NodeX(currentGridBase);
  const int dY = NodeY(*next) - NodeY(currentGridBase);
  if (IsCorner) return CornerExitToward(dX, dY, enterPoint);
  // A side names the neighbour that lies that way: SideToward takes first-index steps
  // (node Y) before second-index ones (node X).
  return SideToward(dY, dX);
}

std::vector<const RoadSpline*> CarControllerNew::CornerEnterPoints(const GridBase& current,
                                                                   const GridBase& target) const {
  std::vector<const RoadSpline*> lanes;
  CollectCornerEnterPoints(current, target, lanes);
  return lanes;
}

void CarControllerNew::CollectCornerEnterPoints(const GridBase& current, const GridBase& target,
                                                std::vector<const RoadSpline*>& lanes) const {
  lanes.clear();
  const int dX = NodeX(target) - NodeX(current);
  const int dY = NodeY(target) - NodeY(current);
  for (const CornerStep& step : CornerSteps()) {
    if (step.dX != dX || step.dY != dY) continue;
    for (const CornerStep::Cell& offset : step.cells) {
      const GridBase* cell = CellAtNode(NodeX(current) + offset.offsetX, NodeY(current) + offset.offsetY);
      if (!cell) continue;
      for (const RoadSpline& lane : cell->CornerRoadSplines)
        for (const auto& [enter, exit] : step.lanes)
          if (lane.IsActive && lane.EnterPoint == enter && lane.ExitPoint == exit) lanes.push_back(&lane);
    }
  }
}

void CarControllerNew::SetNewJunction(const VehicleRayHit& hit) {
  // The vehicle's own state first: the point's object is read only at the end of a lane.
  if (!AtCurveEnd()) return;
  engine::GameObject* point = hit.Object();
  if (!point || point == lastCollisionPoint.Get()) return;

  if (carModel.Get() != rightCar.Get()) {
    if (engine::GameObject* left = leftCar.Get()) left->SetActive(false);
    carModel = rightCar;
  }
  const JunctionPoint* junction = point->GetComponent<JunctionPoint>();
  GridBase* cell = point->GetComponentInParent<GridBase>(true);
  if (!junction || !cell) return;

  LeaveStandingCell();
  if (point->CompareTag("junctionPoint"))
    EnterRegularJunction(*cell, junction->JunctionType, hit);
  else if (point->CompareTag("junctionPointCorner"))
    EnterCornerJunction(*cell, junction->JunctionType, hit);
}

void CarControllerNew::ReleasePermissions(bool cornerFirst) {
  JunctionTrafficController* control = JunctionTrafficController::Instance;
  auto releaseRegular = [&] {
    if (!isInJunctionStep2) return;
    if (control) control->RemovePool(*this, _selectedGridBase.Get(), false);
    isInJunctionStep2 = false;
  };
  auto releaseCorner = [&] {
    if (!isInCornerJunctionStep2) return;
    if (control) control->RemovePool(*this, _selectedCornerGridBase.Get(), true);
    isInCornerJunctionStep2 = false;
  };
  if (cornerFirst) {
    releaseCorner();
    releaseRegular();
  } else {
    releaseRegular();
    releaseCorner();
  }
}

void CarControllerNew::EnterRegularJunction(GridBase& cell, PointType pointType, const VehicleRayHit& hit) {
  ReleasePermissions(false);
  _selectedGridBase = &cell;
  isInJunction = true;

  const PointType exit = FindNextGridBaseEnterPoint(cell, false, PointType::none);
  std::vector<const RoadSpline*>& candidates = laneCandidates_;
  candidates.clear();
  for (const RoadSpline& lane : cell.RoadSplines)
    if (lane.IsActive && lane.EnterPoint == pointType && lane.ExitPoint == exit) candidates.push_back(&lane);

  if (candidates.empty())
    if (const GridBase* next = GetNextGrid(cell)) {
      std::vector<const RoadSpline*>& corners = cornerLanes_;
      CollectCornerEnterPoints(cell, *next, corners);
      for (const RoadSpline& lane : cell.RoadSplines) {
        if (!lane.IsActive || lane.EnterPoint != pointType) continue;
        const PointType leadsInto = CornerOf(lane.ExitPoint);
        const bool joins = std::any_of(corners.begin(), corners.end(), [leadsInto](const RoadSpline* corner) {
          return leadsInto != PointType::none && corner->EnterPoint == leadsInto;
        });
        if (joins) candidates.push_back(&lane);
      }
    }

  const RoadSpline* chosen = PickLane(candidates);
  if (!chosen) {
    HandleNoRoad(cell, hit, true);
    return;
  }
  JunctionPool entry;
  entry.Car = this;
  entry.SelectedRoad = chosen;
  entry.GridBase = &cell;
  entry.CarIndex = NextCarIndex(cell.JunctionPools);
  if (GridBase* current = CurrentGridBase.Get()) BeforeGridBase = current;
  CurrentGridBase = &cell;
  const JunctionTrafficController* control = JunctionTrafficController::Instance;
  if (!control || !control->IsInPool(*this, &cell, false)) QueueAt(cell, cell.JunctionPools, entry);

  ClearNoRoadState();
  RestoreModelAfterTurn();
  if (PathNode* node = cell.GetPathNode()) {
    AddCarOnTheTile(*node, *this);
    _selectedPathNode = node;
  }
  TakeLane(*chosen, hit);
}

void CarControllerNew::EnterCornerJunction(GridBase& cell, PointType pointType, const VehicleRayHit& hit) {
  ReleasePermissions(true);
  isInCornerJunction = true;
  GridBase* base = _selectedGridBase.Get();
  GridBase* corner = base ? base->FindGridBase(pointType) : nullptr;
  _selectedCornerGridBase = corner;

  std::vector<const RoadSpline*>& candidates = laneCandidates_;
  candidates.clear();
  if (corner) {
    const PointType exit = FindNextGridBaseEnterPoint(cell, true, pointType);
    for (const RoadSpline& lane : corner->CornerRoadSplines)
      if (lane.IsActive && lane.EnterPoint == pointType && lane.ExitPoint == exit) candidates.push_back(&lane);
  }
  const RoadSpline* chosen = PickLane(candidates);
  if (!chosen) {
    if (stopTimeLeft_ > kCornerNoRoadStopLimit) {
      DestroyCar(true);
      return;
    }
    HandleNoRoad(cell, hit, false);
    return;
  }
  JunctionPool entry;
  entry.Car = this;
  entry.SelectedRoad = chosen;
  entry.GridBase = corner;
  entry.CarIndex = NextCarIndex(corner->JunctionCornerPools);
  const JunctionTrafficController* control = JunctionTrafficController::Instance;
  if (!control || !control->IsInPool(*this, corner, true)) QueueAt(*corner, corner->JunctionCornerPools, entry);
  if (GridBase* current = CurrentGridBase.Get()) BeforeGridBase = current;
  CurrentGridBase = _selectedGridBase;

  ClearNoRoadState();
  if (engine::SplineFollower* f = follower.Get(); f && !f->Follow()) isInJunction = false;
  RestoreModelAfterTurn();
  // A vehicle in a corner road stands on the road's lowest cell, so that cell is not
  // reset under it and junction control still sees it there.
  if (PathNode* node = corner->GetPathNode()) {
    AddCarOnTheTile(*node, *this);
    _selectedCornerPathNode = node;
  }
  TakeLane(*chosen, hit);
}

const RoadSpline* CarControllerNew::PickLane(const std::vector<const RoadSpline*>& candidates) {
  if (candidates.empty()) return nullptr;
  const int index = SceneRandom::Of(GetScene()).Range(0, static_cast<int>(candidates.size()));
  return candidates[static_cast<size_t>(index)];
}

void CarControllerNew::TakeLane(const RoadSpline& lane, const VehicleRayHit& hit) {
  BeforeSpline = CurrentSpline;
  CurrentSpline = lane.Spline;
  if (engine::SplineFollower* f = follower.Get()) {
    f->SetDirection(engine::SplineFollower::Direction::Forward);
    f->SetSpline(lane.Spline, 0.0f);
  }
  lastCollisionPoint = hit.Object();
  if (engine::GameObject* model = rightCar.Get()) model->SetActive(true);
}

void CarControllerNew::ClearNoRoadState() {
  if (engine::GameObject* icon = NoRoadIcon.Get()) icon->SetActive(false);
  _waitForNewRouteTimeLeft = 0.0f;
  IsNoRoadCar = false;
}

void CarControllerNew::RestoreModelAfterTurn() {
  engine::SplineFollower* f = follower.Get();
  if (!f || f->Follow()) return;
  if (engine::GameObject* model = rightCar.Get())
    model->GetTransform().SetLocalPose(kRightCarPosition, engine::kIdentity);
  f->SetFollow(true);
}

void CarControllerNew::LeaveStandingCell() {
  if (PathNode* node = _selectedPathNode.Get()) RemoveCarOnTheTile(*node, *this);
  if (GridBase* cell = _selectedGridBase.Get())
    if (PathNode* node = cell->GetPathNode()) RemoveCarOnTheTile(*node, *this);
  if (PathNode* node = _selectedCornerPathNode.Get()) RemoveCarOnTheTile(*node, *this);
  _selectedCornerPathNode = {};
}

}  // namespace town
