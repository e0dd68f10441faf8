#include "board/grid_double_road.h"

#include <utility>

#include "board/board_services.h"
#include "board/grid_manager.h"
#include "board/point_types.h"
#include "engine/spline.h"

namespace town {
namespace {

// Inside this distance of the cell's centre the preview is a stub to the middle;
// beyond it the preview bends towards the guide on the finger's side.
constexpr float kPreviewBendDistance = 10.0f;
// Guides this far from the finger or farther are not candidates.
constexpr float kGuideReach = 500.0f;
// A corner road with this many active lanes becomes a full crossing.
constexpr int kCornerCrossingLanes = 4;

// The corner lanes a diagonal step switches on, by the side the next cell is entered.
std::pair<PointType, PointType> CornerPairFor(PointType diagonalEnterPoint) {
  switch (diagonalEnterPoint) {
    case PointType::bottomRight:
      return {PointType::topLeftCorner, PointType::bottomRightCorner};
    case PointType::topRight:
      return {PointType::bottomLeftCorner, PointType::topRightCorner};
    case PointType::topLeft:
      return {PointType::bottomRightCorner, PointType::topLeftCorner};
    default:
      return {PointType::topRightCorner, PointType::bottomLeftCorner};  // bottomLeft
  }
}

void ActivateMatching(std::vector<RoadSpline>& lanes, PointType a, PointType b, engine::Transform& holder) {
  for (RoadSpline& lane : lanes)
    if (lane.Joins(a, b)) ActivateLane(lane, holder);
}

GridBase* CellAt(float x, float y) {
  GridManager* grid = GridManager::Instance;
  return grid ? grid->GetGridBaseAtIndex(engine::Vec2(x, y)) : nullptr;
}

}  // namespace

void GridDoubleRoad::SetRoad(GridBase& connectedRoad) {
  GridBase& c = connectedRoad;
  const engine::Vec2 step = c.GridRowColumn - GridRowColumn;
  const PointType exitSide = SideToward(static_cast<int>(step.x), static_cast<int>(step.y));
  // Only a neighbour can be linked; the drawing tool never asks for anything else.
  if (exitSide == PointType::none || !engine::NearlyEqual(SideOffset(exitSide), step)) return;

  if (c.OccupiedType == GridOccuiedTypes::HALF_WAY_ROAD) _halfWayExitPoint = c.EnterPoint;
  c.EnterPoint = OppositeSide(exitSide);
  ExitPoint = exitSide;

  ConnectRoadFirst(c.EnterPoint, ExitPoint);
  if (IsDiagonalSide(exitSide))
    if (GridManager* grid = GridManager::Instance)
      if (RoadDrawing* drawing = grid->Services().Drawing()) drawing->RaiseNewRoadCreated();

  switch (c.OccupiedType) {
    case GridOccuiedTypes::NONE:
      // The open end of the road; it gets lanes when the road goes on from it.
      c.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
      break;
    case GridOccuiedTypes::HALF_WAY_ROAD:
      _halfWayEnterPoint = c.EnterPoint;
      c.ConnectRoadHalf(c.EnterPoint, _halfWayExitPoint);
      break;
    case GridOccuiedTypes::TWO_WAY_ROAD:
    case GridOccuiedTypes::ONE_WAY_ROAD:
      c.ConnectRoad(c.EnterPoint);
      break;
    default:  // a building: the road ends at it
      break;
  }
}

void GridDoubleRoad::ConnectRoadFirst(PointType enterPoint, PointType exitPoint) {
  // The road goes on from the side it came in by...
  ActivateSpline(EnterPoint, exitPoint);
  // ...and every side in use joins the new exit, while the entry side joins every
  // side in use: a straight road grows into a T or a cross. Lanes switched on by this
  // loop count once the loop reaches them.
  for (size_t i = 0; i < RoadSplines.size(); ++i) {
    if (!RoadSplines[i].IsActive) continue;
    const PointType laneEnter = RoadSplines[i].EnterPoint;
    const PointType laneExit = RoadSplines[i].ExitPoint;
    ActivateSpline(laneEnter, exitPoint);
    ActivateSpline(EnterPoint, laneExit);
  }
  if (IsDiagonalSide(enterPoint)) {
    const auto [a, b] = CornerPairFor(enterPoint);
    ActivateCornerSpline(a, b, FindGridBase(enterPoint));
  }
}

void GridDoubleRoad::ConnectRoad(PointType enterPoint) {
  for (size_t i = 0; i < RoadSplines.size(); ++i)
    if (RoadSplines[i].IsActive) ActivateSpline(enterPoint, RoadSplines[i].ExitPoint);
}

void GridDoubleRoad::ConnectRoadHalf(PointType enterPoint, PointType exitPoint) {
  ActivateSpline(enterPoint, exitPoint);
  OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
}

void GridDoubleRoad::ActivateSpline(PointType enterPoint, PointType exitPoint) {
  ActivateMatching(RoadSplines, enterPoint, exitPoint, GetTransform());
}

void GridDoubleRoad::ActivateCornerSpline(PointType enterPoint, PointType exitPoint, GridBase* cornerGrid) {
  if (!cornerGrid) return;
  ActivateMatching(cornerGrid->CornerRoadSplines, enterPoint, exitPoint, cornerGrid->GetTransform());
  CompleteCornerConnect(*cornerGrid);
}

void GridDoubleRoad::CompleteCornerConnect(GridBase& cornerGrid) {
  if (ActiveSplineCount(cornerGrid.CornerRoadSplines) < kCornerCrossingLanes) return;
  for (RoadSpline& lane : cornerGrid.CornerRoadSplines) ActivateLane(lane, cornerGrid.GetTransform());
}

GridBase* GridDoubleRoad::FindGridBase(PointType pointType) {
  const float x = GridRowColumn.x, y = GridRowColumn.y;
  switch (pointType) {
    case PointType::bottomRight:
    case PointType::topLeftCorner:
      return CellAt(x, y - 1);
    case PointType::topRight:
    case PointType::bottomLeftCorner:
      return CellAt(x - 1, y - 1);
    case PointType::topLeft:
    case PointType::bottomRightCorner:
      return CellAt(x - 1, y);
    case PointType::bottomLeft:
      return CellAt(x, y);
    default:
      return this;
  }
}

GridBase* GridDoubleRoad::FindCornerGridBase(const GridBase* currentGridBase) {
  if (!currentGridBase) return nullptr;
  return CellAt(currentGridBase->GridRowColumn.x - 1, currentGridBase->GridRowColumn.y - 1);
}

engine::Spline* GridDoubleRoad::GetOriginalSpline(PointType enterPoint) {
  RoadSpline* lane = FirstLaneFrom(enterPoint);
  return lane ? EnsureCurve(*lane, GetTransform(), CurvePlacement::TemplatePose) : nullptr;
}

void GridDoubleRoad::SetHalRoad(const engine::Vec3& position) {
  engine::GameObject* previewObject = HalfWayRoad.Get();
  if (!previewObject) return;
  previewObject->SetActive(true);
  engine::Spline* preview = previewObject->GetComponentInChildren<engine::Spline>(true);
  engine::Spline* source = GetOriginalSpline(EnterPoint);
  const float distance = glm::length(position - GetTransform().Position());
  if (!source || !preview) return;
  const engine::Vec3 entry = source->ControlPointWorld(0);
  const engine::Vec3 middle = source->ControlPointWorld(1);
  if (distance > kPreviewBendDistance)
    SetWorldControlPoints(*preview, {entry, middle, GetHalfWayLastPosition(position)});
  else
    SetWorldControlPoints(*preview, {entry, middle, middle});
}

engine::Vec3 GridDoubleRoad::GetHalfWayLastPosition(const engine::Vec3& hitPosition) const {
  engine::Vec3 nearest(0.0f);
  float nearestDistance = kGuideReach;
  for (const engine::Ref<engine::GameObject>& guide : HalfWayGuides) {
    const engine::GameObject* object = guide.Get();
    if (!object) continue;
    const engine::Vec3 position = object->GetTransform().Position();
    const float distance = glm::length(position - hitPosition);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = position;
    }
  }
  return nearest;
}

}  // namespace town
