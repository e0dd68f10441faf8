#pragma once
// The route controller of the level: every trip origin (houses, the main street)
// and every store. While the level is played it refreshes one origin's store
// candidates every half second of plain (unscaled) frame time, in turn, so with n
// origins each is refreshed every 0.5 n seconds. Building placement reaches it as
// PlacementRoutes, road drawing as EntranceLookup. One per scene.
//
// Origins and stores are held by weak handle: a destroyed origin uses up its turn
// without a refresh, and destroyed stores leave the store list a second after
// the request.
#include <vector>

#include "board/drawing_links.h"
#include "board/placement_links.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "traffic/spawn_point_controller.h"

namespace engine {
class Prefs;
}

namespace town {

class House;
class Store;

class PathCalculationController : public engine::Component, public PlacementRoutes, public EntranceLookup {
 public:
  // The refresh period once the controller has started; it is longer before.
  static constexpr float kCheckNewPathTime = 0.5f;
  // Seconds between a store removal request and dropping the stores that are gone.
  static constexpr float kRemoveEmptyStoreDelay = 1.0f;

  // The preference key of the plain-colour setting: 1 sends every vehicle GREEN.
  static constexpr const char* kCarDefaultColorKey = "CarDefaultColor";

  static inline PathCalculationController* Instance = nullptr;

  // `prefs` (which outlives the scene) holds the plain-colour setting; without it
  // vehicles take their store's or building's colour.
  explicit PathCalculationController(const engine::Prefs* prefs = nullptr) : prefs_(prefs) {}

  std::vector<engine::Ref<SpawnPointController>> AllSpawnPointControllers;
  std::vector<engine::Ref<Store>> AllStoresInScene;
  float CheckNewPathTime = 10.0f;
  float _checkNewPathTimeElapsed = 0.0f;
  int _currentIndex = 0;

  // Level restore raises this once the restored buildings are in place: every
  // origin marks its routes for recomputation.
  engine::Event<> OnLoadingComplete;

  // ---- origins and stores ----
  void AddNewSpawnPointController(SpawnPointController& spawnPointController);
  void AddNewSpawnPointController(SpawnerPlacement& scheduler) override;
  void AddNewStore(Store& store) override;
  void RemoveStore(Store& store) override;
  // A second from now, the stores that no longer exist leave the list.
  void RemoveEmptyStoreRemote() override;
  int GetStoreCount(StoreTypes type) const;
  bool AnyStoreOfKind(StoreTypes kind) const override { return GetStoreCount(kind) > 0; }
  // The first origin whose half-way cell is `halfWayPosition`, or null.
  SpawnPointController* GetFromHalfWayToSpawnPointController(const engine::Vec2& halfWayPosition) override;

  // ---- the house's route store, for placement ----
  bool HasAnyPath(const House& house) const override;
  void SetIndicator(const House& house, bool isShown) override;

  // The settings screen's plain-colour switch is on.
  bool UsesDefaultCarColor() const;

  // The refresh of the origin at `index` (wrapping to 0 past the end).
  void CheckNewPaths(int index);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine RemoveEmptyStoresAfterDelay();

  const engine::Prefs* prefs_;
};

}  // namespace town
