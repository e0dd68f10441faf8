#pragma once
// One lane curve a cell can show. The cell template lists one per ordered pair of
// sides it provides (a two-way road is two lanes: a to b and b to a), each with the
// template of the object that holds its curve; the curve object itself is made the
// first time the lane is switched on or asked for, so an untouched cell carries none.
#include <memory>
#include <vector>

#include "core/board_enums.h"
#include "engine/object.h"
#include "engine/object_template.h"
#include "engine/spline.h"

namespace engine {
class Transform;
}

namespace town {

class GridBase;

struct RoadSpline {
  PointType EnterPoint = PointType::none;
  PointType ExitPoint = PointType::none;
  // The curve made from `prefab`; empty until first needed.
  engine::Ref<engine::Spline> Spline;
  // The object that holds the curve: a root whose first child carries the Spline.
  std::shared_ptr<const engine::ObjectTemplate> prefab;
  // Part of the road network now: shown and drivable.
  bool IsActive = false;

  // The lane joins a and b in either direction.
  bool Joins(PointType a, PointType b) const {
    return (EnterPoint == a && ExitPoint == b) || (EnterPoint == b && ExitPoint == a);
  }
};

// How many lanes of the list are part of the network. Junction control counts a
// cell's lanes this way, and a corner road turns into a full crossing at four.
int ActiveSplineCount(const std::vector<RoadSpline>& splines);

// Where a lane's curve object goes when it is made, as a child of `parent` placed at
// the parent's position.
enum class CurvePlacement {
  TemplatePose,  // the template's own rotation and local position
  ParentOrigin,  // no rotation, at the parent's origin
};

// The lane's curve, made from its template first when it has none yet; null when the
// lane has no template. Making it does not show it: a template is authored hidden.
engine::Spline* EnsureCurve(RoadSpline& lane, engine::Transform& parent, CurvePlacement placement);

// Makes the curve when needed, shows it and puts the lane in the network. Everything a
// vehicle driving it will need is made now: the curve's arc-length table, and room in
// the passing queues and the car list of the cell that holds it (when `parent` is a cell).
void ActivateLane(RoadSpline& lane, engine::Transform& parent);

// Room for a busy cell's worth of queued and standing vehicles.
void ReadyTrafficRoom(GridBase& cell);

}  // namespace town
