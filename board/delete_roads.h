#pragma once
// Road removal, in two phases. Deleting a road cell under the finger marks it
// CLEANED: its lanes turn to the removal colour, every stored route through it is
// dropped and path search stops using it, but vehicles already on it drive on.
// Once no vehicle stands on it the cell lets go (the cell asks for that itself,
// every frame of play): its lanes vanish, it becomes empty ground again, or a bare
// entrance with its driveway stub when it is a building's entrance, one deletion is
// taken from the budget, and the neighbours are rebuilt so that no lane leads into
// the hole: an open end pointing at it goes, a plain road becomes an open end and a
// junction loses only the lanes on the side facing it.
//
// The budget: a cell marked and not yet reset is already spoken for, so deleting
// asks for a deletion left over after those; entrances cost nothing.
// One per scene: the first published in Instance; a second one switches off and goes.
#include <cstdint>
#include <vector>

#include "board/board_services.h"
#include "board/drawing_links.h"
#include "board/road_spline.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace town {

class GridBase;

// The paint of a lane's curve, kept on the curve's object: the colour the road is
// drawn in (the normal road, or the removal colour while the cell waits to go).
class LanePaint : public engine::Component {
 public:
  engine::Vec4 Material{1.0f};
};

class DeleteRoads : public engine::Component, public RoadRemoval, public RoadDeletion {
 public:
  static inline DeleteRoads* Instance = nullptr;

  // The look of lanes waiting to be removed, and of a normal road.
  engine::Vec4 DestroyBg{0.86f, 0.22f, 0.18f, 1.0f};
  engine::Vec4 RoadMaterial{0.32f, 0.33f, 0.36f, 1.0f};

  // ---- the deletion action (RoadDeletion) ----
  // Marks a road or half-way cell for removal: paints its lanes and the corner lanes
  // touching it with DestroyBg, drops every house's and main street's routes through
  // it and makes it CLEANED; then every trip scheduler is told to recompute (the
  // store-created event). Refused, with the delete tool's no-moves-left notice, when
  // no deletion is left for it. A cell already marked, or one that is no road or
  // half-way cell, is left as it is.
  void DeleteRoad(GridBase& gridBase) override;
  // A CLEANED cell drawn over again: its lanes and the corner lanes touching it get
  // the normal look back (isNormal), or the removal look.
  void PaintRoad(GridBase& cell, bool isNormal) override;

  // ---- letting a cell go (RoadRemoval) ----
  // Phase two for a CLEANED cell: its lanes and the corner lanes touching it go;
  // a building's entrance (its node has an exit side) becomes a bare entrance facing
  // the building with its stub, anything else empty ground at the cost of one
  // deletion; then the neighbours are rebuilt. Cells that are not CLEANED are left.
  void ResetRoad(GridBase& gridBase) override;

  // ---- the steps ----
  // Every active lane of the list takes RoadMaterial (turntodefault) or DestroyBg.
  void PaintRoad(std::vector<RoadSpline>& splines, bool turntodefault) const;
  // The corner lanes that touch the cell take DestroyBg; or they go.
  void PaintCornerRoad(GridBase& gridBase) const;
  static void ResetCornerRoad(GridBase& gridBase);
  // Every active lane leaves the network and the object holding its curve goes; the
  // lane makes a new one when it is switched on again.
  static void CleanSplines(std::vector<RoadSpline>& splines);
  // The neighbours that connect back to the cell: each open end pointing at it goes
  // (falling back to a bare entrance on a building's entrance), each road of fewer
  // than three lanes becomes an open end, each junction loses its lanes towards the
  // cell. A neighbour that is itself waiting to be removed is left to its own reset;
  // one with a vehicle on it is rebuilt once the vehicle has left (while it still
  // leads into the hole).
  void ReBuildNeighBorRoad(GridBase& gridBase);
  // The neighbours, in the order top, topRight, right, bottomRight, bottom,
  // bottomLeft, left, topLeft of the cell, that have a lane leaving towards it or
  // are an open end entered from it.
  static std::vector<GridBase*> GetAllConnectedNeighBor(const GridBase& gridBase);
  // One of the cell's active lanes leaves by `pointType`, or it is a half-way cell
  // entered by it.
  static bool IsAnyConnect(PointType pointType, const GridBase& gridBase);
  // The side of the cell facing its first neighbour (same order) that connects back
  // to it; none when no neighbour does.
  static PointType FindHalfEnterPoint(const GridBase& gridBase);
  // The side of `neighBor` that faces `gridBase`.
  static PointType FindEnterPoint(const GridBase& neighBor, const GridBase& gridBase);
  // The cell's lanes, then its corner lanes, that start or end on `pointType` go.
  static void ResetDoubleWay(GridBase& gridBase, PointType pointType);

  // ---- the budget ----
  // A building's entrance: its path node faces a building.
  static bool IsEntrance(const GridBase& gridBase);
  // Deletions left for cells that are not entrances: the tools' budget less the
  // cells marked and not yet reset. Unlimited (INT32_MAX) without the tools.
  int32_t DeletionsLeft() const;

 protected:
  void Awake() override;
  // Rebuilds the neighbours that were waiting for their vehicles to leave.
  void Update() override;
  void OnDestroy() override;

 private:
  // A neighbour of a removed cell whose rebuild waits for its vehicles to leave.
  struct WaitingRebuild {
    engine::Ref<GridBase> neighbour;
    engine::Ref<GridBase> hole;
  };

  // One neighbour of a removed cell made to lead no more into it.
  static void RebuildTowards(GridBase& neighbour, const GridBase& hole);
  void Postpone(GridBase& neighbour, GridBase& hole);
  bool MayDelete(const GridBase& gridBase) const;
  // The delete tool's no-moves-left notice; the budget never goes below 0.
  void NoDeletionsLeft() const;
  void DropRoutesThrough(const GridBase& gridBase) const;
  void RaiseStoreCreated() const;
  void TakeOneDeletion() const;
  void PaintLane(RoadSpline& lane, const engine::Vec4& material) const;
  // The half-way cell's stub goes with it: empty ground, no sides.
  static void MakeEmpty(GridBase& cell);
  // A building's entrance with no road: entered from its building, stub shown.
  static void MakeBareEntrance(GridBase& cell);
  // A road cell that keeps at most one way on: the open end of the road.
  static void MakeOpenEnd(GridBase& cell);

  std::vector<WaitingRebuild> _waitingRebuilds;
};

}  // namespace town
