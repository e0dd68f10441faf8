// Arrival at a store: a customer whose store has a free parking space is taken into
// the store's queue; at a full store it waits in front of it, counted off the road
// in every frame it waits there; a truck refills the store it arrives at.
#include "board/building_template_loader.h"
#include "board/store.h"
#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

class VehicleArrivalTest : public VehicleTest {
 protected:
  VehicleArrivalTest() {
    StraightRoad();
    std::vector<ContentError> errors;
    const auto tmpl = LoadBuildingTemplate(TemplatePath("store2x2.json"), errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
    if (!tmpl) throw std::runtime_error("no store template");
    // Off the board: only its queue and stock matter here.
    store = scene.Instantiate(*tmpl, {500.0f, 0.0f, 500.0f}, engine::kIdentity).GetComponent<Store>();
    origin = &scene.CreateObject("Origin");
    const engine::Vec3 entry = CellCentre(0, 0) + engine::Vec3(-10.0f, 0.0f, -5.0f);
    spawner = &NewSpawner(entry - engine::Vec3(10.0f, 0.0f, 0.0f), entry);
    NewArrival(CellCentre(0, 4) + engine::Vec3(9.5f, 0.0f, -5.0f));
    Frames(1);
    // Nobody leaves the store during these tests: it has no scheduler to send them.
    store->MySpawnPointController = {};
  }

  CarControllerNew* Send(bool truck) {
    return spawner->SpawnCar(Route({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}), origin, &store->Owner(),
                             SpawnerColors::RED, false, truck);
  }

  void UntilGoneOrWaiting(CarControllerNew& car) {
    for (int frame = 0; frame < 60 * 20 && car.Owner().ActiveSelf() && !car.isKill; ++frame) Frames(1);
  }

  Store* store = nullptr;
};

TEST_F(VehicleArrivalTest, ACustomerIsTakenIntoTheStoreWithRoom) {
  ASSERT_TRUE(store->CheckForFreeSpace());
  CarControllerNew* car = Send(false);
  ASSERT_NE(car, nullptr);
  UntilGoneOrWaiting(*car);
  EXPECT_FALSE(car->Owner().ActiveSelf());
  EXPECT_EQ(store->QueueLength(), 1);
  EXPECT_TRUE(spawner->cars.empty());
  EXPECT_EQ(traffic->TOTALCARCOUNT, 0);
}

TEST_F(VehicleArrivalTest, AtAFullStoreTheCustomerWaitsAndIsCountedOffTheRoadEachFrameUntilThereIsRoom) {
  while (store->CheckForFreeSpace()) store->AddIncomingCar(origin, {}, false);
  const int queued = store->QueueLength();
  CarControllerNew* car = Send(false);
  ASSERT_NE(car, nullptr);
  UntilGoneOrWaiting(*car);
  ASSERT_TRUE(car->Owner().ActiveSelf());
  EXPECT_EQ(traffic->TOTALCARCOUNT, 0) << "never below 0";
  traffic->TOTALCARCOUNT = 10;
  const engine::Vec3 waiting = car->GetTransform().Position();
  Frames(5);
  EXPECT_EQ(traffic->TOTALCARCOUNT, 5) << "one off in each frame it waits";
  EXPECT_EQ(car->GetTransform().Position(), waiting);
  EXPECT_EQ(car->CarStopType, CarControllerNew::CarStopTypes::type5);
  EXPECT_EQ(store->QueueLength(), queued);

  store->StoreCapacity(store->StoreCapacity() + 1);
  Frames(2);
  EXPECT_FALSE(car->Owner().ActiveSelf());
  EXPECT_EQ(store->QueueLength(), queued + 1);
}

TEST_F(VehicleArrivalTest, ATruckArrivingAtAStoreWithRoomRefillsIt) {
  store->StockCount = 1;
  CarControllerNew* truck = Send(true);
  ASSERT_NE(truck, nullptr);
  EXPECT_EQ(truck->Owner().Name(), "Truck");
  UntilGoneOrWaiting(*truck);
  EXPECT_FALSE(truck->Owner().ActiveSelf());
  EXPECT_EQ(store->StockCount, store->StockCountMax);
  EXPECT_EQ(pools->HandedOut(PoolingManager::kTruckKey).size(), 0u) << "back in the truck pool";
}

}  // namespace
}  // namespace town::testing
