// Taking a vehicle off the road: a car that finds no lane leading on waits up to
// 3 s for a repaired route, turns around when the repaired route starts behind it,
// or is removed as a lost customer with the loss booked when its label has risen.
// Removal takes it off every record of the board, and the reset readies it for the
// next trip.
#include "board/road_spline.h"
#include "tests/traffic/vehicle_fixture.h"
#include "traffic/pathfinding.h"

namespace town::testing {
namespace {

class VehicleNoRoadTest : public VehicleTest {
 protected:
  static constexpr int kLoss = 30;

  VehicleNoRoadTest() {
    tuning().DeleteorNoRoadCarCost = kLoss;
    StraightRoad();
    home = &scene.CreateObject("Home");
    origin = &scene.CreateObject("Origin");
    const engine::Vec3 entry = CellCentre(0, 0) + engine::Vec3(-10.0f, 0.0f, -5.0f);
    spawner = &NewSpawner(entry - engine::Vec3(10.0f, 0.0f, 0.0f), entry);
    NewArrival(CellCentre(0, 4) + engine::Vec3(8.0f, 0.0f, -5.0f));
    wallet->SetFixMoney(1000);
    level->EarneadMoney = 500;
    Frames(1);
  }

  CarControllerNew* Send(const std::vector<std::pair<int, int>>& cells) {
    return spawner->SpawnCar(Route(cells), origin, home, SpawnerColors::BLUE, false, false);
  }

  // Runs until the car has chosen a lane of cell (i, j).
  void DriveInto(CarControllerNew& car, int i, int j) {
    for (int frame = 0; frame < 60 * 10 && car.CurrentGridBase.Get() != &Cell(i, j); ++frame) Frames(1);
    ASSERT_EQ(car.CurrentGridBase.Get(), &Cell(i, j));
  }

  // What deleting a road leaves of the cell while cars still leave it: no lanes, an
  // open end, closed to path search.
  void DeleteRoad(int i, int j) {
    GridBase& cell = Cell(i, j);
    for (RoadSpline& lane : cell.RoadSplines) lane.IsActive = false;
    ++GridManager::LaneVersion;  // lanes switched by hand
    cell.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
    cell.RoadType = RoadTypeEnum::CLEANED;
  }

  bool OnTheRoad(const CarControllerNew& car) const { return car.Owner().ActiveSelf(); }

};

TEST_F(VehicleNoRoadTest, NoLaneAtTheFirstJunctionPointRemovesTheCarAtOnceAndBooksTheLossAsItsLabelEnds) {
  CarControllerNew* car = Send({{0, 0}, {1, 0}});  // no lane of (0, 0) leads to the top
  ASSERT_NE(car, nullptr);
  Seconds(0.75f);  // the exit curve is 10 units long
  EXPECT_FALSE(OnTheRoad(*car));
  EXPECT_TRUE(spawner->cars.empty());
  EXPECT_EQ(DataManager::GetMoney(), 1000) << "the loss is booked when the label has risen";
  Seconds(0.6f);
  EXPECT_EQ(DataManager::GetMoney(), 1000 - kLoss);
  EXPECT_EQ(level->EarneadMoney, 500 - kLoss);
  EXPECT_TRUE(Cell(0, 0).JunctionPools.empty());
  EXPECT_EQ(CarsOn(0, 0), 0);
  EXPECT_TRUE(pools->HandedOut(PoolingManager::kEarnMoneyKey).empty()) << "the label went back to its pool";
}

TEST_F(VehicleNoRoadTest, ARoadDeletedAheadMakesTheCarWaitThreeSecondsThenItIsRemovedWithTheLoss) {
  CarControllerNew* car = Send({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  ASSERT_NE(car, nullptr);
  DriveInto(*car, 0, 1);
  DeleteRoad(0, 2);
  for (int frame = 0; frame < 60 * 5 && !car->IsNoRoadCar; ++frame) Frames(1);
  ASSERT_TRUE(car->IsNoRoadCar);
  EXPECT_TRUE(car->NoRoadIcon->ActiveSelf());
  EXPECT_EQ(CarsOn(0, 1), 0) << "it left the cell it drove out of";
  Seconds(2.8f);
  EXPECT_TRUE(OnTheRoad(*car)) << "still waiting for a repaired route";
  Seconds(0.4f);
  EXPECT_FALSE(OnTheRoad(*car));
  Seconds(0.6f);
  EXPECT_EQ(DataManager::GetMoney(), 1000 - kLoss);
  for (int j = 0; j <= 4; ++j) {
    EXPECT_TRUE(Cell(0, j).JunctionPools.empty()) << j;
    EXPECT_EQ(CarsOn(0, j), 0) << j;
  }
}

// A second road joins (0, 1) to (0, 3) over the row above: when (0, 2) goes, the
// repaired route starts in the cell behind the car.
class VehicleDetourTest : public VehicleNoRoadTest {
 protected:
  VehicleDetourTest() {
    Draw({{0, 1}, {1, 1}, {1, 2}, {1, 3}, {0, 3}});
    scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
    Seconds(1.1f);  // the search lists the board's nodes a second after it starts
  }
};

TEST_F(VehicleDetourTest, ARepairedRouteBehindTheCarMakesItTurnAroundAndDriveTheDetourHome) {
  CarControllerNew* car = Send({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  ASSERT_NE(car, nullptr);
  DriveInto(*car, 0, 1);
  DeleteRoad(0, 2);
  bool turned = false;
  std::vector<std::string> cells;
  for (int frame = 0; frame < 60 * 20 && OnTheRoad(*car); ++frame) {
    Frames(1);
    turned = turned || car->IsNoRoadRotateActive;
    if (const GridBase* current = car->CurrentGridBase.Get(); current && OnTheRoad(*car))
      if (cells.empty() || cells.back() != current->Owner().Name()) cells.push_back(current->Owner().Name());
  }
  EXPECT_TRUE(turned);
  EXPECT_FALSE(OnTheRoad(*car)) << "it arrived";
  EXPECT_EQ(DataManager::GetMoney(), 1000) << "no loss";
  const std::vector<std::string> expected = {Cell(0, 1).Owner().Name(), Cell(0, 2).Owner().Name(), Cell(0, 1).Owner().Name(),
                                             Cell(1, 1).Owner().Name(), Cell(1, 2).Owner().Name(),
                                             Cell(1, 3).Owner().Name(), Cell(0, 3).Owner().Name(),
                                             Cell(0, 4).Owner().Name()};
  EXPECT_EQ(cells, expected);
}

TEST_F(VehicleNoRoadTest, RemovalTakesTheCarOffTheCellItStandsOnAndOutOfItsQueue) {
  CarControllerNew* car = Send({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  ASSERT_NE(car, nullptr);
  DriveInto(*car, 0, 2);
  ASSERT_EQ(CarsOn(0, 2), 1);
  ASSERT_EQ(Cell(0, 2).JunctionPools.size(), 1u);
  car->DestroyCar(false);  // as junction control removes a car stuck too long
  EXPECT_EQ(CarsOn(0, 2), 0);
  EXPECT_TRUE(Cell(0, 2).JunctionPools.empty());
  EXPECT_TRUE(spawner->cars.empty());
  EXPECT_TRUE(Cell(0, 2).AllCarPassedFromThisGrid()) << "so a deleted cell can be reset";
}

TEST_F(VehicleNoRoadTest, TheResetReadiesTheVehicleForItsNextTripWithALongerRay) {
  CarControllerNew& fresh = *scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
  EXPECT_FLOAT_EQ(fresh.collisionWidth, 5.0f);
  EXPECT_EQ(fresh.direction, CarControllerNew::Direction::none);

  CarControllerNew* car = Send({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
  ASSERT_NE(car, nullptr);
  DriveInto(*car, 0, 1);
  car->ResetAllVariables();
  EXPECT_FLOAT_EQ(car->collisionWidth, 6.0f);
  EXPECT_FALSE(car->CurrentGridBase);
  EXPECT_FALSE(car->CurrentSpline);
  EXPECT_FALSE(car->isInJunction || car->isInJunctionStep2 || car->isInCornerJunction || car->isInCornerJunctionStep2);
  EXPECT_FALSE(car->spawnPoint);
  EXPECT_EQ(car->direction, CarControllerNew::Direction::none);
  EXPECT_EQ(car->carModel.Get(), car->rightCar.Get());
  EXPECT_FLOAT_EQ(car->stopMaxTime, tuning().RemoteStopMaxTime);
  EXPECT_FLOAT_EQ(car->stopResetTimeMax, tuning().RemoteStopResetMaxTime);
  EXPECT_FLOAT_EQ(car->carSpeed, traffic->CarSpeed);
  EXPECT_TRUE(engine::NearlyEqual(car->GetTransform().Position(), CarControllerNew::kResetPosition));
  EXPECT_NEAR(car->GetTransform().EulerAngles().y, CarControllerNew::kResetYaw, 1e-3f);
  EXPECT_NEAR(car->leftCar->GetTransform().LocalEulerAngles().y, 180.0f, 1e-3f);
  EXPECT_FALSE(car->NoRoadIcon->ActiveSelf());
  EXPECT_EQ(car->follower->GetSpline(), nullptr);
}

// A diagonal road from (3, 4) to (4, 3): between them the car drives the corner road
// whose lowest cell is (3, 3), a cell of no lane it chose.
class VehicleCornerRoadTest : public VehicleTest {
 protected:
  VehicleCornerRoadTest() {
    Build(6, 6);
    Frames(1);
    Entrance(3, 4, P::bottom);
    Entrance(4, 3, P::top);
    Draw({{3, 4}, {4, 3}});
    Cell(4, 3).GetPathNode()->NodeExitPoint = P::top;
    const engine::Vec3 entry = CellCentre(3, 4) + engine::Vec3(5.0f, 0.0f, -10.0f);
    spawner = &NewSpawner(entry - engine::Vec3(0.0f, 0.0f, 10.0f), entry);
    NewArrival(CellCentre(4, 3) + engine::Vec3(5.0f, 0.0f, 8.0f));
    home = &scene.CreateObject("Home");
    Frames(1);
  }

};

TEST_F(VehicleCornerRoadTest, ACarOnACornerRoadStandsOnTheRoadsLowestCell) {
  CarControllerNew* car = spawner->SpawnCar(Route({{3, 4}, {4, 3}}), home, home, SpawnerColors::BLUE, false, false);
  ASSERT_NE(car, nullptr);
  bool wasOnCorner = false;
  for (int frame = 0; frame < 60 * 10 && car->Owner().ActiveSelf(); ++frame) {
    Frames(1);
    if (!car->Owner().ActiveSelf() || !(car->isInCornerJunction || car->isInCornerJunctionStep2)) continue;
    wasOnCorner = true;
    EXPECT_EQ(car->_selectedCornerGridBase.Get(), &Cell(3, 3));
    EXPECT_EQ(CarsOn(3, 3), 1) << "the corner road's lowest cell counts the car";
    EXPECT_FALSE(Cell(3, 3).AllCarPassedFromThisGrid());
  }
  EXPECT_TRUE(wasOnCorner);
  EXPECT_FALSE(car->Owner().ActiveSelf()) << "it arrived";
  for (const auto& [i, j] : std::vector<std::pair<int, int>>{{3, 3}, {3, 4}, {4, 3}}) {
    EXPECT_EQ(CarsOn(i, j), 0) << i << "," << j;
    EXPECT_TRUE(Cell(i, j).JunctionPools.empty()) << i << "," << j;
    EXPECT_TRUE(Cell(i, j).JunctionCornerPools.empty()) << i << "," << j;
  }
}

}  // namespace
}  // namespace town::testing
