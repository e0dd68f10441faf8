#include "traffic/junction_passing_control.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "board/grid_base.h"
#include "board/road_spline.h"
#include "core/global_variables.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "services/remote_config_manager.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"

namespace town {
namespace {

// At most this many permitted entries of the regular queue (corner queue) before a
// step still grants more: a crowded crossing first lets its permitted vehicles clear.
constexpr int kMaxPassingBeforeStep = 4;
constexpr int kMaxCornerPassingBeforeStep = 3;
// Fewer active lanes than this and the cell is a plain road or a simple bend, where
// lanes never cross: everyone may pass at once.
constexpr int kCrossingLaneCount = 3;
// From this many active lanes on, the cell is so busy that vehicles on one lane no
// longer follow each other through.
constexpr int kFollowLaneLimit = 7;
// Two entries with one exit side make a conflict.
constexpr int kSharedExitCount = 2;
// A corner road lets a shared-exit vehicle go only while fewer than this many hold
// permission there.
constexpr int kCornerSharedExitPassing = 2;

const std::vector<JunctionPool>& Queue(const GridBase& cell, bool isCorner) {
  return isCorner ? cell.JunctionCornerPools : cell.JunctionPools;
}

PointType ExitOf(const JunctionPool& entry) {
  return entry.SelectedRoad ? entry.SelectedRoad->ExitPoint : PointType::none;
}

bool LeavesBy(const JunctionPool& entry, PointType exit) {
  return entry.SelectedRoad && entry.SelectedRoad->ExitPoint == exit;
}

bool ArrivedBefore(const JunctionPool& a, const JunctionPool& b) { return a.CarIndex < b.CarIndex; }

// Calls visit(position) for the queue's entries by ascending CarIndex, equal numbers
// in queue order. Lane choice numbers arrivals in order, so the queue is almost always
// sorted already and the walk, run for every cell every frame, needs no copy.
template <class Visit>
void ForEachByArrival(const std::vector<JunctionPool>& queue, Visit&& visit) {
  if (std::is_sorted(queue.begin(), queue.end(), ArrivedBefore)) {
    for (size_t k = 0; k < queue.size(); ++k) visit(k);
    return;
  }
  std::vector<size_t> order(queue.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ArrivedBefore(queue[a], queue[b]); });
  for (size_t k : order) visit(k);
}

// An entry is in turn when nothing still queued arrived more than the fairness limit
// before it.
bool IsInTurn(const std::vector<JunctionPool>& queue, const JunctionPool& entry) {
  const int64_t limit = int64_t{entry.CarIndex} - JunctionOncePassCount();
  return std::none_of(queue.begin(), queue.end(), [&](const JunctionPool& other) {
    return &other != &entry && int64_t{other.CarIndex} < limit;
  });
}

// Permitted vehicles of the queue that have stood too long, by arrival, into `stuck`
// (emptied first). Gathered first: taking one off the road removes its entry from the queue.
void StuckPermittedCars(const std::vector<JunctionPool>& queue, std::vector<engine::Ref<CarControllerNew>>& stuck) {
  stuck.clear();
  auto mayBeStuck = [](const JunctionPool& entry) {
    return entry.CanPass && CarControllerNew::MayStandPastStuckLimit(entry.Car.Id());
  };
  // Most queues hold none, and need not be put in arrival order for nothing.
  if (std::none_of(queue.begin(), queue.end(), mayBeStuck)) return;
  ForEachByArrival(queue, [&](size_t k) {
    const JunctionPool& entry = queue[k];
    if (!mayBeStuck(entry)) return;
    const CarControllerNew* car = entry.Car.Get();
    if (car && car->StopTimeLeft() > kStuckPermittedSeconds) stuck.push_back(entry.Car);
  });
}

void RemoveEntriesOf(std::vector<JunctionPool>& queue, const CarControllerNew& car) {
  std::erase_if(queue, [&](const JunctionPool& entry) { return entry.Car.Id() == car.Id(); });
}

// A stuck vehicle is delivered as if it had arrived, so a jam that never clears costs
// the player a customer rather than the whole network.
void TakeOffStuckCars(GridBase& cell, bool isCorner) {
  std::vector<JunctionPool>& queue = isCorner ? cell.JunctionCornerPools : cell.JunctionPools;
  // Its room is kept from call to call: a jam's removals allocate nothing.
  static std::vector<engine::Ref<CarControllerNew>> stuck;
  StuckPermittedCars(queue, stuck);
  for (const engine::Ref<CarControllerNew>& ref : stuck) {
    CarControllerNew* car = ref.Get();
    if (!car) continue;
    if (CarSpawner* spawner = car->spawnPoint.Get()) spawner->RemoveCar(*car);
    car->DestroyCar(false);
    // The vehicle clears its entry at the cell it chose last; one on a corner road is
    // queued here instead, and its entry must not keep permission for a pooled vehicle.
    RemoveEntriesOf(queue, *car);
  }
  stuck.clear();  // no handle outlives the frame (or the scene)
}

bool AnyRegularPassingExit(const GridBase& cell, const JunctionPool& poolObject) {
  const std::vector<JunctionPool>& queue = cell.JunctionPools;
  const PointType exit = ExitOf(poolObject);
  const bool skipOwnLane = IsInTurn(queue, poolObject) && cell.ActiveLaneCount(false) < kFollowLaneLimit;
  return std::any_of(queue.begin(), queue.end(), [&](const JunctionPool& other) {
    if (!other.CanPass || !LeavesBy(other, exit)) return false;
    return !(skipOwnLane && other.SelectedRoad == poolObject.SelectedRoad);
  });
}

bool AnyCornerPassingExit(const GridBase& cell, const JunctionPool& poolObject) {
  const PointType exit = ExitOf(poolObject);
  return std::any_of(cell.JunctionCornerPools.begin(), cell.JunctionCornerPools.end(),
                     [&](const JunctionPool& other) { return other.CanPass && LeavesBy(other, exit); });
}

// What the grant rules count over a queue, counted once and kept up to date as the
// walk grants: a crowded crossing asks each waiting entry about the whole queue, and
// counting again for each would cost the square of the queue's length every frame.
class QueueTally {
 public:
  explicit QueueTally(const std::vector<JunctionPool>& queue) {
    for (size_t k = 0; k < queue.size(); ++k) {
      const JunctionPool& entry = queue[k];
      if (entry.SelectedRoad) ++leaving_[Index(entry.SelectedRoad->ExitPoint)];
      if (entry.CanPass) Count(entry);
      const int64_t index = entry.CarIndex;
      if (index < lowest_) {
        secondLowest_ = lowest_;
        lowest_ = index;
        lowestAt_ = k;
      } else if (index < secondLowest_) {
        secondLowest_ = index;
      }
    }
  }

  int Passing() const { return passing_; }
  // Entries whose lane leaves by `exit` (GetExitPointCount).
  int LeavingBy(PointType exit) const { return leaving_[Index(exit)]; }
  // Permitted entries whose lane leaves by `exit`.
  int PassingBy(PointType exit) const { return passingBy_[Index(exit)]; }
  // IsInTurn for the entry at `position` of the queue: the lowest arrival number of
  // the others is the lowest of all, or the second lowest for the entry holding it.
  bool InTurn(size_t position, const JunctionPool& entry) const {
    const int64_t lowestOfOthers = position == lowestAt_ ? secondLowest_ : lowest_;
    return lowestOfOthers >= int64_t{entry.CarIndex} - JunctionOncePassCount();
  }
  void Granted(const JunctionPool& entry) { Count(entry); }

 private:
  static constexpr size_t kPointTypes = static_cast<size_t>(PointType::none) + 1;
  static size_t Index(PointType point) { return static_cast<size_t>(point); }
  void Count(const JunctionPool& entry) {
    ++passing_;
    if (entry.SelectedRoad) ++passingBy_[Index(entry.SelectedRoad->ExitPoint)];
  }

  std::array<int, kPointTypes> leaving_{};
  std::array<int, kPointTypes> passingBy_{};
  int passing_ = 0;
  int64_t lowest_ = std::numeric_limits<int64_t>::max();
  int64_t secondLowest_ = std::numeric_limits<int64_t>::max();
  size_t lowestAt_ = std::numeric_limits<size_t>::max();
};

// AnyRegularPassingExit, with the counts of the tally: the queue is walked again only
// for an entry in turn with permitted entries by its exit, to pass over its own lane.
bool AnyRegularPassingExit(const GridBase& cell, const QueueTally& tally, size_t position) {
  const JunctionPool& entry = cell.JunctionPools[position];
  const PointType exit = ExitOf(entry);
  if (tally.PassingBy(exit) == 0) return false;
  if (!(tally.InTurn(position, entry) && cell.ActiveLaneCount(false) < kFollowLaneLimit)) return true;
  return std::any_of(cell.JunctionPools.begin(), cell.JunctionPools.end(), [&](const JunctionPool& other) {
    return other.CanPass && LeavesBy(other, exit) && other.SelectedRoad != entry.SelectedRoad;
  });
}

// A plain road or simple bend: everyone not yet permitted may go. The lanes' exits
// are not read (they lie elsewhere in memory, and most busy cells are of this kind).
void GrantAll(std::vector<JunctionPool>& queue) {
  for (JunctionPool& entry : queue) entry.CanPass = true;
}

// Entries that hold permission already are passed over: permission is never taken back.
void GrantRegular(GridBase& cell) {
  std::vector<JunctionPool>& queue = cell.JunctionPools;
  if (queue.empty() || GetPassingCount(cell, false) > kMaxPassingBeforeStep) return;
  if (cell.ActiveLaneCount(false) < kCrossingLaneCount) return GrantAll(queue);
  QueueTally tally(queue);
  ForEachByArrival(queue, [&](size_t k) {
    JunctionPool& entry = queue[k];
    if (entry.CanPass) return;
    if (tally.LeavingBy(ExitOf(entry)) < kSharedExitCount || !AnyRegularPassingExit(cell, tally, k)) {
      entry.CanPass = true;
      tally.Granted(entry);
    }
  });
}

void GrantCorner(GridBase& cell) {
  std::vector<JunctionPool>& queue = cell.JunctionCornerPools;
  if (queue.empty() || GetPassingCount(cell, true) > kMaxCornerPassingBeforeStep) return;
  if (cell.ActiveLaneCount(true) < kCrossingLaneCount) return GrantAll(queue);
  QueueTally tally(queue);
  ForEachByArrival(queue, [&](size_t k) {
    JunctionPool& entry = queue[k];
    if (entry.CanPass) return;
    const PointType exit = ExitOf(entry);
    if (tally.LeavingBy(exit) < kSharedExitCount ||
        (tally.PassingBy(exit) == 0 && tally.Passing() < kCornerSharedExitPassing)) {
      entry.CanPass = true;
      tally.Granted(entry);
    }
  });
}

}  // namespace

int32_t JunctionOncePassCount() {
  if (const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get()) return tuning->JunctionOncePassCount;
  static const int32_t builtIn = RemoteConfigManager().JunctionOncePassCount;
  return builtIn;
}

int GetPassingCount(const GridBase& cell, bool isCorner) {
  const std::vector<JunctionPool>& queue = Queue(cell, isCorner);
  return static_cast<int>(std::count_if(queue.begin(), queue.end(), [](const JunctionPool& e) { return e.CanPass; }));
}

int GetExitPointCount(const GridBase& cell, PointType pointType, bool isCorner) {
  const std::vector<JunctionPool>& queue = Queue(cell, isCorner);
  return static_cast<int>(
      std::count_if(queue.begin(), queue.end(), [&](const JunctionPool& e) { return LeavesBy(e, pointType); }));
}

bool IsAnyPassingExitPoint(const GridBase& cell, const JunctionPool& poolObject, bool isCorner) {
  return isCorner ? AnyCornerPassingExit(cell, poolObject) : AnyRegularPassingExit(cell, poolObject);
}

void GrantPassingPermissions(GridBase& cell) {
  GrantRegular(cell);
  GrantCorner(cell);
}

void JunctionPassingControl(GridBase& cell) {
  // Most cells of a board hold no vehicle: they cost one look each.
  if (cell.JunctionPools.empty() && cell.JunctionCornerPools.empty()) return;
  // Only a vehicle that has stood past the limit can be stuck: while none has, the
  // queues' vehicles need not be read.
  if (CarControllerNew::StoodPastStuckLimit() > 0) {
    TakeOffStuckCars(cell, false);
    // Vehicles on a corner road stand on its lowest cell; the rule reaches them there,
    // so a deleted cell waiting for its vehicles to leave never waits forever.
    TakeOffStuckCars(cell, true);
  }
  GrantPassingPermissions(cell);
}

}  // namespace town
