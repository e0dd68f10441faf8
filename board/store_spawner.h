#pragma once
// Placement of bought houses and stores. While the finger is down on the board the
// cells the building would cover light green or red; when it lifts on a free place
// the building is made there in its editing state, turned to the placement rotation,
// with its pop-up above it and its entrance previewed. The touch interpreter hands
// over the placement touches. One per scene: a newer one takes over Instance.
#include <memory>
#include <optional>
#include <vector>

#include "board/double_way.h"
#include "board/drawing_links.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object_template.h"
#include "engine/physics_world.h"

namespace town {

class PathNode;
class SpawnerBuilding;

class StoreSpawner : public engine::Component, public BuildingPlacement {
 public:
  using InputActionTypes = DoubleWay::InputActionTypes;

  struct StorePrefabs {
    std::shared_ptr<const engine::ObjectTemplate> StorePrefab;
    StoreTypes StoreType = StoreTypes::GROCERY;
  };

  // A new store stands this many cells along the second index from its placement cell.
  static constexpr float kStoreCentreColumn = 1.0f;

  static inline StoreSpawner* Instance = nullptr;

  std::vector<StorePrefabs> StorePrefabList;
  std::shared_ptr<const engine::ObjectTemplate> HousePrefab;
  // A store was set or a road deleted: every trip scheduler recomputes its routes.
  engine::Event<> OnNewStoreCreated;

  // The touch interpreter's placement touch, for its current action and store kind.
  void InputInterpretor(engine::TouchPhase phase, const std::optional<engine::RaycastHit>& hit) override;
  void InputInterpretor(const std::optional<engine::RaycastHit>& hit, engine::TouchPhase phase,
                        InputActionTypes inputActionType, StoreTypes storeType);

  // Lights each footprint cell and the entrance cell green or red and returns their
  // nodes (footprint first, entrance last); nothing when a cell is off the board.
  std::optional<std::vector<PathNode*>> CheckStoreAreaAvailability(const engine::Vec2& position,
                                                                   const engine::Vec2& occupiedArea,
                                                                   const engine::Vec2& halfWayOffset);
  // The new building in its editing state, or null when there is no template or cell.
  SpawnerBuilding* CreateStore(const engine::Vec2& position, InputActionTypes inputActionType, StoreTypes storeType,
                               bool isAreaAvailable);
  std::shared_ptr<const engine::ObjectTemplate> FindStore(StoreTypes storeType) const;
  // Previews the new building's entrance; its set button works only where a
  // building may take that entrance.
  void SetHalfway(SpawnerBuilding& building);

  // The current footprints for a rotation (the first also does the second).
  static void SetStoreAreaForDegree(int degree);
  static void SetHouseAreaForDegree(int degree);
  void NewStoreActivated() { OnNewStoreCreated.Invoke(); }
  // The touch interpreter's action, when there is one.
  static void SetInputAction(engine::Scene& scene, InputActionTypes action);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The footprint and entrance offset the action checks; nothing for other actions.
  static std::optional<std::pair<engine::Vec2, engine::Vec2>> FootprintOf(InputActionTypes action);
};

}  // namespace town
