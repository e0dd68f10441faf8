#pragma once
// What building placement asks of the parts around it: the construction tools
// (budgets, the tool bar, the waiting flag), the route controller (stores and
// schedulers it knows), the level stages (where a new building belongs), a house's
// route store (for its request icon) and the tutorial. Each is offered by the component that
// implements it (GetScene().System<PlacementLinks>().Offer(*this, it)); while one is
// missing, placement leaves out the step that needs it.
#include <cstdint>

#include "board/service_slot.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace town {

class House;
class SpawnerPlacement;
class Store;

// The construction tools.
class PlacementTools {
 public:
  virtual ~PlacementTools() = default;
  // A house or store tool was pressed and the next press of the primary button has
  // not come yet: taps on the board place nothing.
  virtual bool IsWaitForAddStore() const = 0;
  // One from the default-house budget (HouseDefaultCount).
  virtual void TakeDefaultHouse() = 0;
  // One from the budget of that kind (GroceriesCount, ElectronicsCount, ClothesCount).
  virtual void TakeStore(StoreTypes kind) = 0;
  // The touch interpreter and the tools go back to road drawing; the tool bar is rebuilt.
  virtual void ResetTools() = 0;
  virtual void RebuildTools() = 0;
};

// The route controller.
class PlacementRoutes {
 public:
  virtual ~PlacementRoutes() = default;
  virtual void AddNewStore(Store& store) = 0;
  virtual void RemoveStore(Store& store) = 0;
  // Drops the stores that no longer exist.
  virtual void RemoveEmptyStoreRemote() = 0;
  virtual void AddNewSpawnPointController(SpawnerPlacement& scheduler) = 0;
  // The board has a store of this kind (AllStoresInScene).
  virtual bool AnyStoreOfKind(StoreTypes kind) const = 0;
  // The house has at least one route (its route store's AllPathsFromHere).
  virtual bool HasAnyPath(const House& house) const = 0;
  // Shows or hides the house's route indicator.
  virtual void SetIndicator(const House& house, bool isShown) = 0;
};

// The level stages: new buildings hang under the stage manager and join the current
// stage's object list.
class PlacementStages {
 public:
  virtual ~PlacementStages() = default;
  virtual engine::Transform* BuildingParent() = 0;
  virtual void AddToCurrentStage(engine::GameObject& building) = 0;
};

// The scripted tutorial of the first level, at the steps that guide placement.
class PlacementTutorial {
 public:
  enum class Step : std::uint8_t { OTHER, ROTATE_STORE, SET_CLOTHES_STORE, SET_STORE, MOVE_STORE, APPLY_STORE };
  virtual ~PlacementTutorial() = default;
  // While the tutorial is not running every step reads OTHER.
  virtual bool IsTutorialRunning() const = 0;
  virtual Step CurrentStep() const = 0;
  virtual void SetStep(Step step) = 0;
  virtual void StartRotatePrompt() = 0;
  virtual void StartMovePrompt() = 0;
  virtual void HideDrawingHand() = 0;
  // After a store is set: the tutorial moves the screen on.
  virtual void StartScreenMove() = 0;
};

class PlacementLinks final : public engine::SceneSystem {
 public:
  explicit PlacementLinks(engine::Scene&) {}

  void Offer(engine::Component& owner, PlacementTools& service) { tools_.Offer(owner, service); }
  void Offer(engine::Component& owner, PlacementRoutes& service) { routes_.Offer(owner, service); }
  void Offer(engine::Component& owner, PlacementStages& service) { stages_.Offer(owner, service); }
  void Offer(engine::Component& owner, PlacementTutorial& service) { tutorial_.Offer(owner, service); }

  PlacementTools* Tools() const { return tools_.Get(); }
  PlacementRoutes* Routes() const { return routes_.Get(); }
  PlacementStages* Stages() const { return stages_.Get(); }
  PlacementTutorial* Tutorial() const { return tutorial_.Get(); }
  // The tutorial's step, OTHER when there is no tutorial running.
  PlacementTutorial::Step TutorialStep() const {
    const PlacementTutorial* tutorial = Tutorial();
    return tutorial && tutorial->IsTutorialRunning() ? tutorial->CurrentStep() : PlacementTutorial::Step::OTHER;
  }

 private:
  ServiceSlot<PlacementTools> tools_;
  ServiceSlot<PlacementRoutes> routes_;
  ServiceSlot<PlacementStages> stages_;
  ServiceSlot<PlacementTutorial> tutorial_;
};

}  // namespace town
