#pragma once
// The two-way road cell. A road has no model per shape: the cell's visible shape
// (dead end, straight, corner, T or cross junction, diagonal) is the set of its lanes
// that are active. Linking two cells while a road is drawn decides each cell's entry
// and exit sides and switches on the lanes that join the new side to the sides
// already in use, in both directions. A diagonal step also switches on lanes across
// the shared corner of the 2 by 2 block around it, which live on the block's
// lowest-index cell; two crossing diagonals make that corner a full crossing.
#include "board/grid_base.h"

namespace town {

class GridDoubleRoad : public GridBase {
 public:
  void SetRoad(GridBase& connectedRoad) override;
  void ConnectRoadFirst(PointType enterPoint, PointType exitPoint) override;
  void ConnectRoad(PointType enterPoint) override;
  void ConnectRoadHalf(PointType enterPoint, PointType exitPoint) override;
  GridBase* FindGridBase(PointType pointType) override;
  GridBase* FindCornerGridBase(const GridBase* currentGridBase) override;
  void SetHalRoad(const engine::Vec3& position) override;
  // As the base, but a new curve takes its template's own rotation and local position.
  engine::Spline* GetOriginalSpline(PointType enterPoint) override;

  // Switches on every lane joining a and b, in both directions.
  void ActivateSpline(PointType enterPoint, PointType exitPoint);
  // The same on `cornerGrid`'s corner lanes, then CompleteCornerConnect.
  void ActivateCornerSpline(PointType enterPoint, PointType exitPoint, GridBase* cornerGrid);
  // With at least four corner lanes active, switches on all of them: two crossing
  // diagonals become a full crossing.
  static void CompleteCornerConnect(GridBase& cornerGrid);
  // The guide nearest to a world position (guides 500 units away or more do not
  // count); the zero vector when none counts.
  engine::Vec3 GetHalfWayLastPosition(const engine::Vec3& hitPosition) const;

  PointType HalfWayEnterPoint() const { return _halfWayEnterPoint; }
  PointType HalfWayExitPoint() const { return _halfWayExitPoint; }

 private:
  // Entry side of the half-way cell the last link reached.
  PointType _halfWayEnterPoint = PointType::bottom;
  // The entry side that half-way cell had before the link: towards its building or
  // its earlier road.
  PointType _halfWayExitPoint = PointType::bottom;
};

}  // namespace town
