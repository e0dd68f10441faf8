#pragma once
// What road drawing hands on to the parts around it: building placement takes the
// touches of the placement actions, road removal deletes and repaints road cells, and
// the route side names the building whose entrance a cell is, so a drag that joins
// two entrances makes exactly those buildings recompute. Each is offered by the
// component that implements it (GetScene().System<DrawingLinks>().Offer(*this, it));
// while one is missing, drawing leaves out the step that needs it.
#include <optional>

#include "board/service_slot.h"
#include "engine/component.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics_world.h"
#include "engine/scene.h"

namespace town {

class GridBase;

// Placement of a bought house or store, driven by the touch phases.
class BuildingPlacement {
 public:
  virtual ~BuildingPlacement() = default;
  virtual void InputInterpretor(engine::TouchPhase phase, const std::optional<engine::RaycastHit>& hit) = 0;
};

// Road removal under the finger.
class RoadDeletion {
 public:
  virtual ~RoadDeletion() = default;
  virtual void DeleteRoad(GridBase& cell) = 0;
  // Gives a cell its normal road look back (isNormal) or the removal look.
  virtual void PaintRoad(GridBase& cell, bool isNormal) = 0;
};

// A building's trip scheduler as drawing sees it.
class EntranceBuilding {
 public:
  virtual ~EntranceBuilding() = default;
  // Marks the building's routes for recomputation.
  virtual void OnNewPathItemAction() = 0;
  // Rebuilds its tables of reachable stores.
  virtual void CreateDictionary() = 0;
};

// Which building has its entrance on a cell.
class EntranceLookup {
 public:
  virtual ~EntranceLookup() = default;
  virtual EntranceBuilding* GetFromHalfWayToSpawnPointController(const engine::Vec2& gridIndex) = 0;
};

class DrawingLinks final : public engine::SceneSystem {
 public:
  explicit DrawingLinks(engine::Scene&) {}

  void Offer(engine::Component& owner, BuildingPlacement& service) { placement_.Offer(owner, service); }
  void Offer(engine::Component& owner, RoadDeletion& service) { deletion_.Offer(owner, service); }
  void Offer(engine::Component& owner, EntranceLookup& service) { entrances_.Offer(owner, service); }

  BuildingPlacement* Placement() const { return placement_.Get(); }
  RoadDeletion* Deletion() const { return deletion_.Get(); }
  EntranceLookup* Entrances() const { return entrances_.Get(); }

 private:
  ServiceSlot<BuildingPlacement> placement_;
  ServiceSlot<RoadDeletion> deletion_;
  ServiceSlot<EntranceLookup> entrances_;
};

}  // namespace town
