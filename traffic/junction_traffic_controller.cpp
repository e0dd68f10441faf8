#include "traffic/junction_traffic_controller.h"

#include <vector>

#include "board/grid_base.h"
#include "board/road_spline.h"
#include "core/scene_singleton.h"
#include "traffic/car_controller_new.h"

namespace town {
namespace {

using WaitType = CarControllerNew::CarWaitOtherCarTypes;
using JunctionTypes = CarControllerNew::JunctionTypes;

// What the yield rule reads of one vehicle: the cell whose queue it is in (its corner
// road's lowest cell while it drives one), its entry there and the cell after the one
// it stands on.
struct YieldView {
  const CarControllerNew& car;
  GridBase* cell = nullptr;
  const JunctionPool* entry = nullptr;
  GridBase* next = nullptr;

  bool IsCorner() const { return car.JunctionType == JunctionTypes::CORNER; }
  bool Permitted() const { return entry && entry->CanPass; }
};

YieldView ViewOf(const JunctionTrafficController& control, const CarControllerNew& car) {
  YieldView view{car};
  view.cell = view.IsCorner() ? car._selectedCornerGridBase.Get() : car._selectedGridBase.Get();
  if (view.cell) view.entry = control.GetPool(car, view.cell, view.IsCorner());
  view.next = control.FindNextGrid(car, car.CurrentGridBase.Get());
  return view;
}

bool SameExit(const YieldView& a, const YieldView& b) {
  return a.entry && b.entry && a.entry->SelectedRoad && b.entry->SelectedRoad &&
         a.entry->SelectedRoad->ExitPoint == b.entry->SelectedRoad->ExitPoint;
}

// `other` arrived at the shared queue before `main`.
bool ArrivedFirst(const YieldView& other, const YieldView& main) {
  return other.entry && main.entry && other.entry->CarIndex < main.entry->CarIndex;
}

struct YieldDecision {
  bool mustWait;
  WaitType reason;
};

YieldDecision DecideForRegular(const YieldView& main, const YieldView& other) {
  const bool sameJunction = main.cell == other.cell && main.car.JunctionType == other.car.JunctionType;
  // Two vehicles both leaving the route count as heading the same way.
  const bool sameNext = main.next == other.next;
  if (sameJunction) {
    if (other.car.isInCornerJunction) return {true, WaitType::type1};
    if (other.car.IsNoRoadCar) return {true, WaitType::type2};
    if (other.Permitted() && sameNext) return {true, WaitType::type3};
    if (SameExit(main, other) && sameNext) return {ArrivedFirst(other, main) && other.Permitted(), WaitType::type4};
    return {false, WaitType::type5};
  }
  if (other.car.IsNoRoadCar) return {true, WaitType::type6};
  if (other.Permitted() && sameNext) return {true, WaitType::type7};
  // The vehicle ahead has just come out of the cell this one stands in. A vehicle not
  // yet on any cell meets one on its first cell this way too, and waits for it.
  if (main.car.CurrentGridBase == other.car.BeforeGridBase) return {true, WaitType::type8};
  return {false, WaitType::type10};
}

}  // namespace

void JunctionTrafficController::Awake() {
  if (!ClaimSceneInstance(Instance, *this)) return;
  GetScene().System<BoardServices>().Offer(*this, static_cast<JunctionControl&>(*this));
}

void JunctionTrafficController::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

bool JunctionTrafficController::IsJunctionSuitable(CarControllerNew& car, GridBase* gridBase, bool IsCorner) {
  if (!gridBase) return true;
  JunctionPool* entry = GetPool(car, gridBase, IsCorner);
  if (!entry || !entry->CanPass) return false;
  entry->IsPassingJunction = true;
  return true;
}

JunctionPool* JunctionTrafficController::GetPool(const CarControllerNew& car, GridBase* gridBase,
                                                 bool IsCorner) const {
  if (!gridBase) return nullptr;
  std::vector<JunctionPool>& queue = IsCorner ? gridBase->JunctionCornerPools : gridBase->JunctionPools;
  // A live vehicle's entry holds its id (queues hold vehicles of the cell's own scene),
  // so comparing ids finds it without resolving every entry's vehicle.
  for (JunctionPool& entry : queue)
    if (entry.Car.Id() == car.Id()) return &entry;
  return nullptr;
}

bool JunctionTrafficController::IsInPool(const CarControllerNew& car, GridBase* gridBase, bool IsCorner) const {
  return GetPool(car, gridBase, IsCorner) != nullptr;
}

void JunctionTrafficController::RemovePool(const CarControllerNew& car, GridBase* gridBase, bool IsCorner) {
  const JunctionPool* entry = GetPool(car, gridBase, IsCorner);
  if (!entry) return;
  std::vector<JunctionPool>& queue = IsCorner ? gridBase->JunctionCornerPools : gridBase->JunctionPools;
  queue.erase(queue.begin() + (entry - queue.data()));
}

bool JunctionTrafficController::IsCollisionThisCar(CarControllerNew& mainCar, const CarControllerNew& otherCar) const {
  const YieldView main = ViewOf(*this, mainCar);
  const YieldView other = ViewOf(*this, otherCar);
  if (!main.IsCorner()) {
    const YieldDecision decision = DecideForRegular(main, other);
    mainCar.CarWaitOtherCarType = decision.reason;
    return decision.mustWait;
  }
  if (!other.IsCorner()) {
    mainCar.CarWaitOtherCarType = WaitType::type11;
    return true;
  }
  if (mainCar._selectedCornerGridBase == otherCar._selectedCornerGridBase && SameExit(main, other) &&
      main.next == other.next) {
    mainCar.CarWaitOtherCarType = WaitType::type12;
    return ArrivedFirst(other, main);
  }
  return false;  // the reason stays as it was
}

GridBase* JunctionTrafficController::FindNextGrid(const CarControllerNew& carScript,
                                                  const GridBase* currentGrid) const {
  return currentGrid ? carScript.GetNextGrid(*currentGrid) : nullptr;
}

void JunctionTrafficController::JunctionPassingControl(GridBase& cell) { town::JunctionPassingControl(cell); }

}  // namespace town
