// A permitted vehicle that stands too long is taken off the road by its cell's
// permission step as if it had arrived: its store receives it, its spawner no longer
// counts it, and its queue entry goes. Others are left where they are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/store.h"
#include "tests/traffic/junction_fixture.h"
#include "traffic/car_spawner.h"

namespace town::testing {
namespace {

using P = PointType;

class StuckRemoval : public JunctionTest {
 protected:
  StuckRemoval() {
    engine::GameObject& storeObject = scene.CreateObject("Store");
    store = &storeObject.AddComponent<Store>();
    storeTarget = &scene.CreateObject("TargetPoint", &storeObject.GetTransform());
    spawner = &scene.CreateObject("House").AddComponent<CarSpawner>();
  }

  // A vehicle sent by the house to the store from `source`, standing still for
  // `stoodSeconds` with its entry in the cell's queue (the corner queue when isCorner).
  CarControllerNew& StandingCar(GridBase& cell, const std::string& source, float stoodSeconds, bool permitted,
                                bool isCorner = false) {
    CarControllerNew& car = NewCar("car from " + source);
    car.spawnPoint = spawner;
    car.SourceSpawnerTransform = &scene.CreateObject(source);
    car.TargetSpawner = storeTarget;
    car.SetStopTimeLeft(stoodSeconds);
    if (isCorner) {
      car.JunctionType = CarControllerNew::JunctionTypes::CORNER;
      car._selectedCornerGridBase = &cell;
      Enqueue(cell, &car, P::topRightCorner, P::bottomLeftCorner, true).CanPass = permitted;
    } else {
      car._selectedGridBase = &cell;
      Enqueue(cell, &car, P::left, P::right).CanPass = permitted;
    }
    spawner->cars.emplace_back(&car);
    return car;
  }

  bool SpawnerCounts(const CarControllerNew& car) const {
    for (const auto& ref : spawner->cars)
      if (ref.Get() == &car) return true;
    return false;
  }

  std::vector<std::string> DeliveredFrom() const {
    std::vector<std::string> sources;
    for (const auto& point : store->IncomingCarsSpawnPoints) sources.push_back(point ? point->Name() : "none");
    return sources;
  }

  Store* store = nullptr;
  engine::GameObject* storeTarget = nullptr;
  CarSpawner* spawner = nullptr;
};

struct StandingCase {
  std::string name;
  float stoodSeconds;
  bool permitted;
  bool takenOff;
};

std::ostream& operator<<(std::ostream& out, const StandingCase& c) { return out << c.name; }

class StuckRule : public StuckRemoval, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(StuckRule, TakesOffOnlyPermittedVehiclesStandingOver45Seconds) {
  const StandingCase& c = GetParam();
  GridBase& cell = Make(Shape::Straight);
  CarControllerNew& car = StandingCar(cell, "home", c.stoodSeconds, c.permitted);
  control->JunctionPassingControl(cell);
  EXPECT_EQ(SpawnerCounts(car), !c.takenOff);
  EXPECT_EQ(control->IsInPool(car, &cell, false), !c.takenOff);
  EXPECT_EQ(DeliveredFrom(), c.takenOff ? std::vector<std::string>{"home"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Standing, StuckRule,
    ::testing::Values(StandingCase{"PermittedFor46Seconds", 46.0f, true, true},
                      StandingCase{"PermittedForExactly45Seconds", 45.0f, true, false},
                      // Without permission a vehicle is waiting its turn, not stuck.
                      StandingCase{"WaitingFor46SecondsWithoutPermission", 46.0f, false, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(StuckRemoval, StuckVehiclesLeaveInArrivalOrderAndTheRestStay) {
  GridBase& cell = Make(Shape::Straight);
  CarControllerNew& first = StandingCar(cell, "first", 50.0f, true);
  CarControllerNew& moving = StandingCar(cell, "moving", 0.0f, true);
  CarControllerNew& second = StandingCar(cell, "second", 47.0f, true);
  // The list out of arrival order: the rule goes by arrival numbers.
  std::swap(cell.JunctionPools[0].CarIndex, cell.JunctionPools[2].CarIndex);
  control->JunctionPassingControl(cell);
  EXPECT_EQ(DeliveredFrom(), (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(SpawnerCounts(first));
  EXPECT_FALSE(SpawnerCounts(second));
  EXPECT_TRUE(SpawnerCounts(moving));
  ASSERT_EQ(cell.JunctionPools.size(), 1u);
  EXPECT_EQ(cell.JunctionPools[0].Car.Get(), &moving);
}

// A vehicle on a corner road is queued at the road's lowest cell; the rule reaches it
// there too, or a deleted cell under a jammed corner road would wait for ever.
TEST_F(StuckRemoval, AStuckVehicleOnACornerRoadIsTakenOffToo) {
  GridBase& cell = Make(Shape::Diagonal);
  CarControllerNew& car = StandingCar(cell, "home", 46.0f, true, true);
  control->JunctionPassingControl(cell);
  EXPECT_FALSE(SpawnerCounts(car));
  EXPECT_TRUE(cell.JunctionCornerPools.empty());
  EXPECT_EQ(DeliveredFrom(), std::vector<std::string>{"home"});
}

}  // namespace
}  // namespace town::testing
