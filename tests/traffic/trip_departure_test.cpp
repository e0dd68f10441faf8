// Departures through the buildings' real vehicle spawners: the car a house sends,
// its colour and route, the cars remembered per store, a refused departure, the
// way home from a store, and newer routes offered to cars coming home.
#include <gtest/gtest.h>

#include "tests/traffic/route_fixture.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"
#include "traffic/pooling_manager.h"

namespace town::testing {
namespace {

std::shared_ptr<const engine::ObjectTemplate> CarTemplate() {
  auto car = std::make_shared<engine::ObjectTemplate>();
  car->name = "Car";
  car->With([](engine::GameObject& object) { object.AddComponent<CarControllerNew>(); });
  return car;
}

class TripDepartureTest : public RouteBoardTest {
 protected:
  // Row 1 is a road from column 0 to 6, the house's entrance at (1, 1), a grocery
  // store's at (1, 5); both buildings' spawners clone a plain car.
  void HouseAndStore(std::vector<std::string> pattern) {
    tuning->CarCountGrocery = tuning->CarCountClothes = tuning->CarCountElectronic = 5;
    tuning->PoolingActive = 0;  // the spawners clone their own car
    Board(3, 7);
    Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
    store = &AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
    store->Placement()->SpawnerColor = SpawnerColors::BLUE;
    house = &AddHouse({1, 1}, std::move(pattern));
    house->LoopDelayTimeMin = house->LoopDelayTimeMax = 1.0f;
    house->CarSpawner()->carModel = CarTemplate();
    store->GetComponent<SpawnPointController>()->CarSpawner()->carModel = CarTemplate();
  }

  std::vector<CarControllerNew*> CreatedCars() {
    std::vector<CarControllerNew*> cars;
    for (const auto& ref : house->createdCars["GROCERYStore-1"]) cars.push_back(ref.Get());
    return cars;
  }

  Store* store = nullptr;
  SpawnPointController* house = nullptr;
};

TEST_F(TripDepartureTest, HouseSendsACarToTheChosenStoreInTheStoresColour) {
  HouseAndStore({"G-1", "G-2"});
  scene.Step(0.125f);
  const std::vector<CarControllerNew*> cars = CreatedCars();
  ASSERT_EQ(cars.size(), 1u);
  const CarControllerNew& car = *cars.front();
  EXPECT_EQ(car.SourceSpawnerTransform.Get(), PointOf(*house));
  EXPECT_EQ(car.TargetSpawner.Get(), PointOf(*store));
  EXPECT_EQ(car.CarCollor, SpawnerColors::BLUE);
  EXPECT_FALSE(car.IsStockCar);
  ASSERT_TRUE(house->CurrentPath.has_value());
  EXPECT_EQ(car.MyPath, *house->CurrentPath);
  EXPECT_EQ(car.MyPath.front()->GridBase(), &Cell(1, 1));
  EXPECT_EQ(car.MyPath.back()->GridBase(), &Cell(1, 5));
}

TEST_F(TripDepartureTest, PlainColourSettingSendsGreenCars) {
  prefs.SetInt(PathCalculationController::kCarDefaultColorKey, 1);
  HouseAndStore({"G-1"});
  scene.Step(0.125f);
  ASSERT_EQ(CreatedCars().size(), 1u);
  EXPECT_EQ(CreatedCars().front()->CarCollor, SpawnerColors::GREEN);
}

TEST_F(TripDepartureTest, DepartureRefusedByTheSpawnerIsLostAndThePatternMovesOn) {
  HouseAndStore({"G-1", "G-2", "G-3"});
  tuning->CarSpawnTimeGrocery = 0.25f;
  scene.Step(0.125f);
  ASSERT_EQ(CreatedCars().size(), 1u);
  // The first car has not left the exit yet, so the spawner refuses the next one.
  Play(0.25f);
  EXPECT_EQ(CreatedCars().size(), 1u);
  EXPECT_EQ(house->_currentTargetPatternIndex, 2);
  EXPECT_TRUE(house->_firstCarCreated);
}

TEST_F(TripDepartureTest, CarLeavingAStoreTakesTheReverseOfTheHomeRoute) {
  HouseAndStore({"G-1"});
  scene.Step(0.125f);
  ASSERT_EQ(CreatedCars().size(), 1u);
  const PathNodeList outward = CreatedCars().front()->MyPath;
  auto& storeController = *store->GetComponent<SpawnPointController>();
  CarControllerNew* home = storeController.SpawnNewCarFromStore(PointOf(*house), {}, false);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->MyPath, PathNodeList(outward.rbegin(), outward.rend()));
  EXPECT_EQ(home->SourceSpawnerTransform.Get(), PointOf(*store));
  EXPECT_EQ(home->TargetSpawner.Get(), PointOf(*house));
  EXPECT_EQ(home->CarCollor, house->SpawnerColor);

  // Without a stored home route the store's own route is used.
  house->GetPathManager()->AllPathsFromHere.clear();
  storeController.CarSpawner()->cars.clear();  // spacing: as if the last car had gone
  const PathNodeList given{outward.back(), outward.front()};
  CarControllerNew* other = storeController.SpawnNewCarFromStore(PointOf(*house), given, true);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->MyPath, given);
  EXPECT_TRUE(other->IsStockCar);
}

TEST_F(TripDepartureTest, NewerRouteIsOfferedOnlyToCarsComingHomeToThisBuilding) {
  HouseAndStore({"G-1"});
  scene.Step(0.125f);
  auto& pools = scene.CreateObject("Pools").AddComponent<PoolingManager>(
      std::vector<PoolingManager::PoolObject>{{PoolingManager::kCarKey, *CarTemplate()}});
  auto homeBound = [&](engine::GameObject* target, PathNodeList route) {
    CarControllerNew& car = *pools.GetObjectFromPool(PoolingManager::kCarKey)->GetComponent<CarControllerNew>();
    car.TargetSpawner = target;
    car.MyPath = std::move(route);
    car._selectedGridBase = car.MyPath.front()->GridBase();
    return &car;
  };
  // The reverse of the house's route runs (1,5) .. (1,1); the homecoming cars still
  // stand on its first cell, on a route that parts from it after the second.
  const PathNodeList outward = *house->CurrentPath;
  const PathNodeList reversed(outward.rbegin(), outward.rend());
  PathNode& aside = *search->FindPathNode(5, 2);
  const PathNodeList parting{reversed[0], reversed[1], &aside, reversed.back()};
  const PathNodeList elsewhere{reversed[1], reversed.back()};
  CarControllerNew* fits = homeBound(PointOf(*house), parting);
  CarControllerNew* startsElsewhere = homeBound(PointOf(*house), elsewhere);
  CarControllerNew* toAnother = homeBound(PointOf(*store), parting);

  house->GetPathManager()->ChangePathForTheReturningCars(outward, PointOf(*house));
  EXPECT_EQ(house->GetPathManager()->ReturningPath, reversed);
  EXPECT_EQ(fits->MyPath, reversed);
  EXPECT_EQ(startsElsewhere->MyPath, elsewhere);
  EXPECT_EQ(toAnother->MyPath, parting);
}

TEST_F(TripDepartureTest, CarsOnTheirWayToTheStoreAreOfferedTheNewestRoute) {
  HouseAndStore({"G-1", "G-2", "G-3"});
  scene.Step(0.125f);
  house->CarSpawner()->cars.clear();  // spacing: as if the first car had driven off
  house->_spawnPeriodElapsed = SpawnPointController::kRetryElapsed;
  scene.Step(0.125f);
  const std::vector<CarControllerNew*> cars = CreatedCars();
  ASSERT_EQ(cars.size(), 2u);
  house->AddCarToCreatedCars(cars[0], "GROCERYStore-1");
  EXPECT_EQ(CreatedCars().size(), 2u);  // each car listed once

  const PathNodeList route = cars[0]->MyPath;
  ASSERT_GE(route.size(), 3u);
  const PathNodeList newer{route[0], route[1], search->FindPathNode(3, 2), route.back()};
  for (CarControllerNew* car : cars) car->_selectedGridBase = route.front()->GridBase();
  cars[1]->HasDeletedRoadPath = true;  // its repaired route is kept
  house->ChangePathForExistanceCars = false;
  house->ChangePathForExistingCars("GROCERYStore-1", newer);
  EXPECT_EQ(cars[0]->MyPath, route);
  house->ChangePathForExistanceCars = true;
  house->ChangePathForExistingCars("GROCERYStore-1", newer);
  EXPECT_EQ(cars[0]->MyPath, newer);
  EXPECT_EQ(cars[1]->MyPath, route);
}

}  // namespace
}  // namespace town::testing
