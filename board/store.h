#pragma once
// A store as a building on the board: placed by the player, turned, moved, deleted
// or set. Setting it occupies the cells under its footprint markers, opens its
// entrance, shows its arrival point, starts the day clock, opens its book in the
// day ledger and takes one from the budget of its kind. Its economy (stock, queue,
// upgrades, daily figures) joins this class later.
#include <cstdint>

#include "board/spawner_building.h"
#include "core/board_enums.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace town {

class Store : public SpawnerBuilding {
 public:
  using StoreTypes = town::StoreTypes;

  // Shown once the store is set: vehicles that touch it are taken in.
  engine::Ref<engine::GameObject> KillPoint;
  int Rotation = -360;
  StoreTypes StoreType = StoreTypes::GROCERY;

  void SetKillPointPath(std::string path) { killPointPath_ = std::move(path); }

  // ---- editing ----
  void Rotate() override { RotateStore(false); }
  void RotateStore(bool isFirst);
  void MoveStore() override;
  void DestoryStore() override;
  void ActivateStore() override;
  // The cells the turned store would cover are free.
  bool CheckRotateSpawnerPositionAvailability() const;
  // Marks the cell under each marker; markers off the board are skipped.
  static void SetSpawnerGridAsOccupiedWithTransform(const std::vector<engine::Ref<engine::GameObject>>& points,
                                                    GridOccuiedTypes occupiedType);

 protected:
  void Awake() override;

 private:
  std::string killPointPath_;
};

}  // namespace town
