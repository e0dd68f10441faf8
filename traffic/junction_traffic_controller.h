#pragma once
// The scene's junction control: answers the permission and queue questions of
// vehicles, decides whether a vehicle must yield to the one its forward ray meets, and
// runs every cell's permission step (the board's JunctionControl service, which each
// cell calls once per frame while the level is played).
//
// One per scene: the first published in Instance; a second one hides and destroys
// its own object.
#include "board/board_services.h"
#include "board/junction_pool.h"
#include "engine/component.h"
#include "traffic/junction_passing_control.h"

namespace town {

class CarControllerNew;
class GridBase;

class JunctionTrafficController : public engine::Component, public JunctionControl {
 public:
  static inline JunctionTrafficController* Instance = nullptr;

  // Whether `car` may drive through `gridBase` (always, without a cell). A vehicle with
  // no entry in the chosen queue, or with one not yet permitted, must wait; a permitted
  // one marks its entry as passing.
  bool IsJunctionSuitable(CarControllerNew& car, GridBase* gridBase, bool IsCorner);
  // The vehicle's first entry in the regular queue (corner queue when IsCorner), or null.
  JunctionPool* GetPool(const CarControllerNew& car, GridBase* gridBase, bool IsCorner) const;
  bool IsInPool(const CarControllerNew& car, GridBase* gridBase, bool IsCorner) const;
  // Removes that entry; nothing happens without a cell or an entry.
  void RemovePool(const CarControllerNew& car, GridBase* gridBase, bool IsCorner);

  // Whether `mainCar` must wait for `otherCar`, the vehicle its forward ray met. The
  // reason is recorded in mainCar.CarWaitOtherCarType.
  bool IsCollisionThisCar(CarControllerNew& mainCar, const CarControllerNew& otherCar) const;

  // The cell after the first appearance of `currentGrid` on the vehicle's route, or
  // null when it is absent or last.
  GridBase* FindNextGrid(const CarControllerNew& carScript, const GridBase* currentGrid) const;

  // JunctionControl: the cell's per-frame permission step.
  void JunctionPassingControl(GridBase& cell) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace town
