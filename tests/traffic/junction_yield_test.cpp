// The yield rule: whether a vehicle must wait for the one its forward ray met, and
// the reason recorded, row by row, on a crossing and a corner crossing of real cells.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "tests/traffic/junction_fixture.h"
#include "traffic/path_node.h"

namespace town::testing {
namespace {

using P = PointType;
using Wait = CarControllerNew::CarWaitOtherCarTypes;
using Cells = std::initializer_list<std::pair<int, int>>;

class YieldTable;

// Arrival numbers: the main vehicle's, and the other's before or after it.
constexpr int32_t kMainIndex = 5;
constexpr int32_t kEarlier = 3;
constexpr int32_t kLater = 7;

struct YieldCase {
  std::string name;
  bool mainInCorner;
  void (*arrangeOther)(YieldTable&, CarControllerNew&);
  bool mustWait;
  Wait reason;
};

std::ostream& operator<<(std::ostream& out, const YieldCase& c) { return out << c.name; }

// The crossing at (2, 2) (X) with (2, 1) before it (W) and (2, 3) after it (E); the
// corner crossing of the block at (3, 3).
class YieldTable : public JunctionTest, public ::testing::WithParamInterface<YieldCase> {
 public:
  YieldTable() {
    Make(Shape::Cross);
    Make(Shape::XCorner);
  }

  // A vehicle that chose lane enter -> exit at `cell`, drives `route` and came from `before`.
  JunctionPool& InCell(CarControllerNew& car, std::pair<int, int> cell, P enter, P exit, Cells route,
                       std::pair<int, int> before, int32_t carIndex) {
    car.JunctionType = CarControllerNew::JunctionTypes::DEFAULT;
    car._selectedGridBase = &Cell(cell.first, cell.second);
    car.CurrentGridBase = &Cell(cell.first, cell.second);
    car.BeforeGridBase = &Cell(before.first, before.second);
    SetRoute(car, route);
    JunctionPool& entry = Enqueue(Cell(cell.first, cell.second), &car, enter, exit);
    entry.CarIndex = carIndex;
    return entry;
  }

  // A vehicle on the corner road of the block at (3, 3), entered from (3, 3).
  JunctionPool& InCorner(CarControllerNew& car, P enter, P exit, Cells route, int32_t carIndex) {
    car.JunctionType = CarControllerNew::JunctionTypes::CORNER;
    car._selectedGridBase = &Cell(3, 3);
    car._selectedCornerGridBase = &Cell(3, 3);
    car.CurrentGridBase = &Cell(3, 3);
    SetRoute(car, route);
    JunctionPool& entry = Enqueue(Cell(3, 3), &car, enter, exit, true);
    entry.CarIndex = carIndex;
    return entry;
  }

  void SetRoute(CarControllerNew& car, Cells route) {
    PathNodeList nodes;
    for (const auto& [i, j] : route) nodes.emplace_back(Cell(i, j).GetPathNode());
    car.MyPath = std::move(nodes);
  }
};

constexpr std::pair<int, int> X{2, 2}, W{2, 1}, E{2, 3}, F{2, 4}, S{1, 2}, N{3, 2};

TEST_P(YieldTable, DecidesAndRecordsTheReason) {
  const YieldCase& c = GetParam();
  CarControllerNew& main = NewCar("main");
  CarControllerNew& other = NewCar("other");
  if (c.mainInCorner)
    InCorner(main, P::topRightCorner, P::bottomLeftCorner, {{3, 3}, {4, 4}}, kMainIndex);
  else
    InCell(main, X, P::left, P::right, {W, X, E}, W, kMainIndex);
  c.arrangeOther(*this, other);
  // Anything but the answer: a row that records nothing must leave this alone.
  main.CarWaitOtherCarType = Wait::type9;
  EXPECT_EQ(control->IsCollisionThisCar(main, other), c.mustWait);
  EXPECT_EQ(main.CarWaitOtherCarType, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Regular, YieldTable,
    ::testing::Values(
        YieldCase{"SameJunctionOtherEnteringACorner", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, X, P::bottom, P::top, {S, X, N}, S, kLater);
                    o.isInCornerJunction = true;
                  },
                  true, Wait::type1},
        YieldCase{"SameJunctionOtherHasNoRoad", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, X, P::bottom, P::top, {S, X, N}, S, kLater);
                    o.IsNoRoadCar = true;
                  },
                  true, Wait::type2},
        YieldCase{"SameJunctionOtherPermittedSameNext", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, X, P::bottom, P::right, {S, X, E}, S, kLater).CanPass = true;
                  },
                  true, Wait::type3},
        // Same exit and next but not permitted: the earlier arrival does not hold
        // this one up until it has permission.
        YieldCase{"SameJunctionSameExitEarlierButNotPermitted", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, X, P::bottom, P::right, {S, X, E}, S, kEarlier);
                  },
                  false, Wait::type4},
        YieldCase{"SameJunctionSameExitLater", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, X, P::bottom, P::right, {S, X, E}, S, kLater);
                  },
                  false, Wait::type4},
        YieldCase{"SameJunctionPermittedElsewhere", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, X, P::bottom, P::top, {S, X, N}, S, kEarlier).CanPass = true;
                  },
                  false, Wait::type5},
        YieldCase{"OtherJunctionOtherHasNoRoad", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, E, P::left, P::right, {X, E, F}, W, kEarlier);
                    o.IsNoRoadCar = true;
                  },
                  true, Wait::type6},
        YieldCase{"OtherJunctionPermittedSameNext", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, N, P::bottom, P::top, {N, E}, S, kEarlier).CanPass = true;
                  },
                  true, Wait::type7},
        YieldCase{"OtherJunctionJustLeftThisCell", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, E, P::left, P::right, {X, E, F}, X, kEarlier);
                  },
                  true, Wait::type8},
        YieldCase{"OtherJunctionPermittedElsewhere", false,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCell(o, E, P::left, P::right, {W, E, F}, W, kEarlier).CanPass = true;
                  },
                  false, Wait::type10}),
    [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Corner, YieldTable,
    ::testing::Values(
        YieldCase{"OtherNotInACornerRoad", true,
                  [](YieldTable& t, CarControllerNew& o) { t.InCell(o, X, P::left, P::right, {W, X, E}, W, kLater); },
                  true, Wait::type11},
        YieldCase{"SameCornerSameExitEarlier", true,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCorner(o, P::bottomRightCorner, P::bottomLeftCorner, {{3, 3}, {4, 4}}, kEarlier);
                  },
                  true, Wait::type12},
        // In a corner road permission plays no part: only the arrival order does.
        YieldCase{"SameCornerSameExitLaterEvenPermitted", true,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCorner(o, P::bottomRightCorner, P::bottomLeftCorner, {{3, 3}, {4, 4}}, kLater).CanPass =
                        true;
                  },
                  false, Wait::type12},
        YieldCase{"SameCornerOtherExit", true,
                  [](YieldTable& t, CarControllerNew& o) {
                    t.InCorner(o, P::bottomLeftCorner, P::topRightCorner, {{3, 3}, {4, 4}}, kEarlier);
                  },
                  false, Wait::type9}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace town::testing
