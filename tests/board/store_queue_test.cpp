// A store's queue and parking decoration: arrivals are taken while there is room,
// trucks go to the head and restock without parking, customers park on the spots
// of the current size level, and a size upgrade makes room and moves the held cars
// to the new level's park area.
#include "tests/board/store_fixture.h"
#include "traffic/path_calculation_controller.h"

namespace town::testing {
namespace {

// Drives a started store directly through AddIncomingCar, LeaveTheCar and UpgradeStore, then
// compares the queue lists with the parking decoration that ParkedCars counts. NewStore runs the
// store's first frame and the tests here step no further one, so no car leaves on a timer and each
// change comes from a call in the test. HeldCustomers counts the queue entries whose truck flag is
// false.
int HeldCustomers(const Store& store) {
  int customers = 0;
  for (bool truck : store.IncomingCarsStock) customers += !truck;
  return customers;
}

TEST_F(StoreTest, QueueListsStayParallel) {
  Store& store = NewStore(StoreTypes::GROCERY);
  store.AddIncomingCar(nullptr, {}, false);
  store.AddIncomingCar(nullptr, {}, true);
  store.AddIncomingCar(nullptr, {}, false);
  EXPECT_EQ(store.IncomingCarsSpawnPoints.size(), 3u);
  EXPECT_EQ(store.IncomingCarsPath.size(), 3u);
  // The flags were added as false, true, false: the truck goes in front of the customer already
  // waiting, and the later customer goes behind both.
  EXPECT_EQ(store.IncomingCarsStock, (std::vector<bool>{true, false, false}));
}

TEST_F(StoreTest, SeventhCarWaitsUntilASizeUpgradeMakesRoom) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  EXPECT_EQ(store.StoreCapacity(), 6);
  EXPECT_EQ(store.MaxStoreCapacity(), 24);
  for (int car = 0; car < 6; ++car) {
    ASSERT_TRUE(store.CheckForFreeSpace()) << car;
    store.AddIncomingCar(nullptr, {}, false);
  }
  EXPECT_FALSE(store.CheckForFreeSpace());
  EXPECT_EQ(ParkedCars(store, 0), 6);

  store.UpgradeStore();
  EXPECT_EQ(store.StoreLevel, 1);
  EXPECT_EQ(store.StoreCapacity(), 12);
  EXPECT_TRUE(store.CheckForFreeSpace());
  EXPECT_EQ(ParkedCars(store, 1), 6) << "the held cars are redrawn on the level-1 park area";
  EXPECT_FALSE(store.UpgradeModels[0]->ActiveInHierarchy()) << "the old area is hidden with its model";
  EXPECT_TRUE(store.UpgradeModels[1]->ActiveInHierarchy());
}

TEST_F(StoreTest, SizeUpgradeParksOnlyTheHeldCustomers) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  store.AddIncomingCar(nullptr, {}, false);
  store.AddIncomingCar(nullptr, {}, true);
  store.AddIncomingCar(nullptr, {}, false);
  store.UpgradeStore();
  EXPECT_EQ(ParkedCars(store, 1), 2);
  // The flag says whether a truck leaves. Both customers' spots were taken by the redraw on the
  // level-1 area, not by an arrival there, and still have to come free.
  store.LeaveTheCar(true);
  store.LeaveTheCar(false);
  store.LeaveTheCar(false);
  EXPECT_EQ(ParkedCars(store, 1), 0) << "no spot is left taken once everyone has gone";
}

TEST_F(StoreTest, CapacityGrowsBySixPerSizeLevel) {
  Store& store = NewStore(StoreTypes::ELECTRONIC);
  for (int level = 1; level <= 3; ++level) {
    store.UpgradeStore();
    EXPECT_EQ(store.StoreCapacity(), 6 + 6 * level);
  }
}

TEST_F(StoreTest, CustomersBeyondTheSpotsAreHeldButNotDrawn) {
  Store& store = NewStore(StoreTypes::GROCERY);
  store.UpgradeStore();
  const int spots = static_cast<int>(store.ParkAreas[1].ParkingArea.size());
  for (int car = 0; car < store.StoreCapacity(); ++car) store.AddIncomingCar(nullptr, {}, false);
  // Keeps the case meaningful: level 1 holds 6 + 6 * 1 = 12 cars, and with 12 or more spots in the
  // template no customer would be left undrawn.
  EXPECT_LT(spots, store.StoreCapacity());
  EXPECT_EQ(store.QueueLength(), store.StoreCapacity());
  EXPECT_EQ(ParkedCars(store, 1), spots);
}

TEST_F(StoreTest, TruckJumpsTheQueueRestocksAndTakesNoSpot) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  // Ten sales take the opening 15 down to 5, so the 15 expected below has to come from the truck,
  // which restocks on arrival and not when it leaves.
  for (int sold = 0; sold < 10; ++sold) store.DecreaseStock();
  for (int car = 0; car < 5; ++car) store.AddIncomingCar(nullptr, {}, false);
  engine::GameObject& mainStreet = scene.CreateObject("MainStreet");
  store.AddIncomingCar(&mainStreet, {}, true);
  EXPECT_TRUE(store.IncomingCarsStock.front());
  EXPECT_EQ(store.IncomingCarsSpawnPoints.front().Get(), &mainStreet);
  EXPECT_EQ(store.StockCount, 15);
  EXPECT_EQ(ParkedCars(store, 0), 5);
  EXPECT_EQ(HeldCustomers(store), 5);
}

TEST_F(StoreTest, LeavingCustomerFreesOneSpotAndATruckNone) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  for (int car = 0; car < 3; ++car) store.AddIncomingCar(nullptr, {}, false);
  store.LeaveTheCar(true);
  EXPECT_EQ(ParkedCars(store, 0), 3);
  store.LeaveTheCar(false);
  EXPECT_EQ(ParkedCars(store, 0), 2);
  // Two spots are still taken, so the last three of these five calls find nothing to free.
  for (int i = 0; i < 5; ++i) store.LeaveTheCar(false);
  EXPECT_EQ(ParkedCars(store, 0), 0);
}

TEST_F(StoreTest, PlainColourSettingPaintsParkedCars) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  scene.CreateObject("Routes").AddComponent<PathCalculationController>(&prefs);
  store._parkCarMaterial = engine::Vec4(0.1f, 0.2f, 0.3f, 1.0f);
  prefs.SetInt(PathCalculationController::kCarDefaultColorKey, 1);
  // One car arrives under each value of the setting and one car ends up in the store's park
  // colour, so the setting has to be read as each car parks, not once at the start.
  store.AddIncomingCar(nullptr, {}, false);
  prefs.SetInt(PathCalculationController::kCarDefaultColorKey, 0);
  store.AddIncomingCar(nullptr, {}, false);
  int plain = 0;
  for (const StorePark& spot : store.ParkAreas[0].ParkingArea)
    if (spot.Active) plain += spot.Car->GetComponent<engine::Visual>()->color == store._parkCarMaterial;
  EXPECT_EQ(plain, 1);
}

TEST_F(StoreTest, SizeUpgradeAtTheLimitOnlyRecomputesExpenseAndLabel) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  for (int i = 0; i < 3; ++i) store.UpgradeStore();
  ASSERT_EQ(store.StoreLevel, 3);
  EXPECT_EQ(store.StoreDailyExpence, 500 + 3 * 200);
  for (int car = 0; car < 4; ++car) store.AddIncomingCar(nullptr, {}, false);
  const int parked = ParkedCars(store, 2);
  // With the base cost at zero a recompute shows: 0 + 3 * 200 = 600 instead of 1100. The stock is
  // set by hand for the same reason, as the label reads 3/15 only if the call writes it again.
  store.StoreExpenceCost = 0;
  store.StockCount = 3;

  store.UpgradeStore();
  EXPECT_EQ(store.StoreLevel, 3);
  EXPECT_EQ(store.StoreCapacity(), 24);
  EXPECT_EQ(ParkedCars(store, 2), parked) << "nothing parks again";
  EXPECT_EQ(store.StoreDailyExpence, 600);
  EXPECT_EQ(Label(store), "3/15");
}

}  // namespace
}  // namespace town::testing
