// A road cell deleted under traffic. A car drives row 0 from the building at (0, 0)
// to the one at (0, 4) and a cell of its route is deleted while it is on its way:
// a car already on the cell drives on and arrives; a car before it finds no lane
// on, waits for a repaired route and either takes the detour (turning around when
// the detour starts behind it) or, with none, is taken off the road with the loss
// booked. Either way no car is left standing, and the cell is let go once no car is
// on it.
#include <gtest/gtest.h>

#include <ostream>

#include "board/delete_roads.h"
#include "economy/data_manager_wallet.h"
#include "tests/traffic/vehicle_fixture.h"
#include "traffic/pathfinding.h"

namespace town::testing {
namespace {

using Occ = GridOccuiedTypes;

// How the car's trip ends. A car already driving the lane into the hole may take
// the detour or be lost: the route repair is the vehicle's, and either keeps the
// board moving.
enum class Outcome { arrives, lost, arrivesOrLost };

struct UnderTraffic {
  const char* name;
  bool withDetour;  // row 1 joins (0, 1) to (0, 3) around (0, 2)
  int deleted;      // the column of row 0 deleted
  int carOn;        // the column of row 0 the car stands on then
  Outcome outcome;
};

void PrintTo(const UnderTraffic& c, std::ostream* os) { *os << c.name; }

const UnderTraffic kCases[] = {
    {"CarTwoCellsBefore", false, 3, 1, Outcome::lost},
    {"CarOnTheNeighbour", false, 3, 2, Outcome::lost},
    {"CarOnTheDeletedCell", false, 3, 3, Outcome::arrives},
    {"CarBeforeTheCellTakesTheDetour", true, 2, 0, Outcome::arrives},
    {"CarOnTheLaneIntoTheHoleWithADetour", true, 2, 1, Outcome::arrivesOrLost},
};

class RoadRemovalScenario : public VehicleTest, public ::testing::WithParamInterface<UnderTraffic> {
 protected:
  static constexpr float kGiveUpSeconds = 30.0f;

  RoadRemovalScenario() {
    search = &scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
    removal = &scene.CreateObject("DeleteRoads").AddComponent<DeleteRoads>();
    Build(6, 6);
    Frames(1);  // the cells start: their path nodes learn their cells
    Entrance(0, 0, P::left).GetPathNode()->NodeExitPoint = P::left;
    Entrance(0, 4, P::right).GetPathNode()->NodeExitPoint = P::right;
    Draw({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    if (GetParam().withDetour) Draw({{0, 1}, {1, 1}, {2, 1}, {2, 2}, {2, 3}, {1, 3}, {0, 3}});
    search->FillAllPathNodesList();
    BuildingsAtTheRowEnds();
  }

  CarControllerNew* Send() { return SendAlongTheRow(); }

  bool OnTheRoad(const CarControllerNew& car) const {
    return car.Owner().ActiveSelf() && !pools->HandedOut(PoolingManager::kCarKey).empty();
  }

  // Drives until the car stands on (0, column); false when it never does.
  bool Reaches(CarControllerNew& car, int column) {
    for (float t = 0.0f; t < kGiveUpSeconds && OnTheRoad(car); t += kFrame) {
      if (car.CurrentGridBase.Get() == &Cell(0, column)) return true;
      Frames(1);
    }
    return false;
  }

  Pathfinding* search = nullptr;
  DeleteRoads* removal = nullptr;
};

TEST_P(RoadRemovalScenario, NoCarIsLeftStandingAndTheCellGoesOnceEmpty) {
  const UnderTraffic& c = GetParam();
  const int32_t moneyBefore = DataManager::GetMoney();
  CarControllerNew* car = Send();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(Reaches(*car, c.carOn)) << "the car never got to its cell";
  removal->DeleteRoad(Cell(0, c.deleted));

  for (float t = 0.0f; t < kGiveUpSeconds && OnTheRoad(*car); t += kFrame) Frames(1);
  ASSERT_FALSE(OnTheRoad(*car)) << "the car is still on the road after " << kGiveUpSeconds << " s";
  Seconds(3.0f);  // the loss label finishes and books

  EXPECT_TRUE(spawner->cars.empty());
  for (const engine::Ref<GridBase>& ref : grid->AllList) {
    const GridBase& cell = *ref;
    EXPECT_TRUE(cell.GetPathNode()->CarsOnTheNode.empty()) << cell.Owner().Name();
    EXPECT_TRUE(cell.JunctionPools.empty()) << cell.Owner().Name();
  }
  EXPECT_EQ(Cell(0, c.deleted).OccupiedType, Occ::NONE);
  EXPECT_EQ(Cell(0, c.deleted).RoadType, RoadTypeEnum::NONE);
  // Once free of the car, no neighbour has a lane into the hole.
  EXPECT_TRUE(DeleteRoads::GetAllConnectedNeighBor(Cell(0, c.deleted)).empty());
  // A lost customer is booked as a loss; an arrival home costs nothing.
  const int32_t lostMoney = moneyBefore - GlobalVariables::RemoteConfig->DeleteorNoRoadCarCost;
  const int32_t money = DataManager::GetMoney();
  switch (c.outcome) {
    case Outcome::arrives:
      EXPECT_EQ(money, moneyBefore);
      break;
    case Outcome::lost:
      EXPECT_EQ(money, lostMoney);
      break;
    case Outcome::arrivesOrLost:
      EXPECT_TRUE(money == moneyBefore || money == lostMoney) << money;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(RoadRemoval, RoadRemovalScenario, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace town::testing
