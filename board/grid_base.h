#pragma once
// One board cell: what occupies it, how a road passes through it, the lane curves it
// can show, its driveway stub and road preview, and the passing queues of its
// junction. Every cell of the game is a GridDoubleRoad (the two-way road cell); this
// base holds the record, and its road operations default to "no road here".
#include <cstddef>
#include <string>
#include <vector>

#include "board/junction_pool.h"
#include "board/road_spline.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Spline;
}

namespace town {

class IdleCells;
class PathNode;

// The parts of a cell that the record points at, as '/'-separated paths below the
// cell's own object ("HalfWayRoad", "Guides/top"). The cell template names them; the
// cell resolves them when it wakes, once its whole tree exists.
struct CellParts {
  std::string halfWayRoad;
  std::string halfWayRoadFix;
  std::vector<std::string> halfWayGuides;
};

class GridBase : public engine::Component {
 public:
  using GridOccuiedTypes = town::GridOccuiedTypes;
  using RoadTypeEnum = town::RoadTypeEnum;
  using PointType = town::PointType;

  // The cell's indices: the first grows along world z, the second along world x.
  engine::Vec2 GridRowColumn{0.0f};
  // Straight, turning and through lanes, one per ordered pair of sides the template
  // provides. Filled once when the cell is made and never resized.
  std::vector<RoadSpline> RoadSplines;
  // Lanes across the centre of the 2 by 2 block whose lowest-index cell this is.
  std::vector<RoadSpline> CornerRoadSplines;
  // The road preview ends at the guide nearest to the finger.
  std::vector<engine::Ref<engine::GameObject>> HalfWayGuides;
  engine::Ref<engine::GameObject> HalfWayRoad;     // road preview
  engine::Ref<engine::GameObject> HalfWayRoadFix;  // driveway stub
  // A building being placed previews its entrance here, from EditEnterPoint.
  bool IsEditHalfWay = false;
  PointType EditEnterPoint = PointType::none;
  // The side the road came in by; on a building's half-way cell, the side facing it.
  PointType EnterPoint = PointType::none;
  // The side the road leaves by towards the next cell.
  PointType ExitPoint = PointType::none;
  std::vector<JunctionPool> JunctionPools;
  std::vector<JunctionPool> JunctionCornerPools;
  RoadTypeEnum RoadType = RoadTypeEnum::NONE;
  GridOccuiedTypes OccupiedType = GridOccuiedTypes::NONE;

  // The path-graph node on the same object.
  PathNode* GetPathNode() const;
  void SetParts(CellParts parts) { parts_ = std::move(parts); }

  // ---- road operations (a plain cell has no road: they do nothing) ----
  // Links this cell to `connectedRoad`, the next cell of a drawn road.
  virtual void SetRoad(GridBase& /*connectedRoad*/) {}
  // Switches on this cell's lanes towards its new exit side.
  virtual void ConnectRoadFirst(PointType /*enterPoint*/, PointType /*exitPoint*/) {}
  // Joins a new entry side to the lanes already in use.
  virtual void ConnectRoad(PointType /*enterPoint*/) {}
  // Turns a half-way cell into a road cell.
  virtual void ConnectRoadHalf(PointType /*enterPoint*/, PointType /*exitPoint*/) {}
  // The cell that holds the corner lanes for a diagonal step by `pointType`.
  virtual GridBase* FindGridBase(PointType /*pointType*/) { return nullptr; }
  // The cell at (x - 1, y - 1) of `currentGridBase`.
  virtual GridBase* FindCornerGridBase(const GridBase* /*currentGridBase*/) { return nullptr; }
  // The road preview inside the cell, bent towards a world position.
  virtual void SetHalRoad(const engine::Vec3& /*position*/) {}
  // The curve of the first lane entering by `enterPoint`, made (hidden) if missing;
  // null when no lane enters there. This base places a new curve at the cell's origin
  // with no rotation.
  virtual engine::Spline* GetOriginalSpline(PointType enterPoint);

  // After a touch: a half-way cell gets its driveway stub back; the preview goes.
  void CheckGridSituation();
  // Lays the driveway stub along the first lane entering by the entrance side
  // (EditEnterPoint while a building previews its entrance here) and shows it.
  void SetHalfWayFix(bool isEdit);
  // No vehicle stands on the cell.
  bool AllCarPassedFromThisGrid() const;
  // Nothing for the per-frame step to do: no vehicle queued at the junction and no
  // deleted road waiting for its vehicles. Such a cell sleeps (see board/idle_cells.h).
  bool HasNothingToDo() const;
  // How many lanes (corner lanes with isCorner) are active. Counted again only after a
  // lane was switched somewhere (GridManager::LaneVersion): junction control asks every
  // frame while vehicles wait, and a count reads all of the cell's lanes.
  int ActiveLaneCount(bool isCorner) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The first lane entering by `enterPoint`, or null.
  RoadSpline* FirstLaneFrom(PointType enterPoint);

 private:
  friend class IdleCells;
  // What Update does while the level is played: junction control, the touch-end
  // redraw and handing a deleted road to road removal.
  void RunStep();

  CellParts parts_;
  engine::Ref<PathNode> _pathNode;
  IdleCells* idleCells_ = nullptr;
  size_t idleIndex_ = kNotIdle;  // the place in IdleCells' list, kept by it
  struct LaneCount {
    uint64_t laneVersion = ~uint64_t{0};  // GridManager::LaneVersion when counted
    int count = 0;
  };
  mutable LaneCount laneCounts_[2];  // regular, corner
  static constexpr size_t kNotIdle = ~size_t{0};
};

// Writes a curve's control points from world positions.
void SetWorldControlPoints(engine::Spline& spline, const std::vector<engine::Vec3>& world);

// The object at a '/'-separated path below `root`; empty for an empty or unknown path.
engine::Ref<engine::GameObject> FindCellPart(const engine::Transform& root, const std::string& path);

}  // namespace town
