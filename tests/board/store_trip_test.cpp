// A whole shopping trip on a small board, through the real placement, routes,
// vehicles and store: a house and a clothes store set by the player and joined by
// a road; the house's car drives to the store, queues, is released after the
// store's interval, pays the store's price and drives home.
#include <algorithm>

#include "economy/upgrade.h"
#include "tests/board/placement_fixture.h"
#include "tests/board/store_fixture.h"
#include "tests/traffic/vehicle_fixture.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/pathfinding.h"
#include "traffic/spawn_point_controller.h"

namespace town::testing {
namespace {

using Action = StoreSpawner::InputActionTypes;

class StoreTripTest : public PlacementTest {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  StoreTripTest() {
    GlobalVariables::RemoteConfig = TuningWithDefaults();
    GlobalVariables::GameData = std::make_shared<GameData>();
    scene.System<engine::PhysicsWorld>();
    scene.System<SceneRandom>().Use(random);
    traffic = &scene.CreateObject("TrafficController").AddComponent<TrafficController>(prefs);
    traffic->playerState = TrafficController::PlayerState::play;
    day = &scene.CreateObject("DayManagement").AddComponent<DayManagement>();
    scene.CreateObject("JunctionTrafficController").AddComponent<JunctionTrafficController>();
    happiness = &scene.CreateObject("Happiness").AddComponent<HappinesController>();
    happiness->FillBarCurrentCount = 100.0f;
    wallet = &scene.CreateObject("DataManager").AddComponent<DataManager>();
    scene.CreateObject("Upgrade").AddComponent<Upgrade>();
    scene.CreateObject("PoolingManager")
        .AddComponent<PoolingManager>(std::vector<PoolingManager::PoolObject>{
            {.key = PoolingManager::kCarKey, .objectTemplate = ShippedVehicle("car.json")},
            {.key = PoolingManager::kTruckKey, .objectTemplate = ShippedVehicle("truck.json")},
            {.key = PoolingManager::kEarnMoneyKey, .objectTemplate = ShippedVehicle("earn_money.json")}});
    routes = &scene.CreateObject("PathCalculationController").AddComponent<PathCalculationController>(&prefs);
    search = &scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
    scene.Step(0.0f);
    search->FillAllPathNodesList();
  }

  // Plays frame by frame until `done` holds or `limit` seconds have passed; the
  // seconds played.
  template <class Done>
  float PlayUntil(Done done, float limit) {
    float played = 0.0f;
    while (!done() && played < limit) {
      scene.Step(kFrame);
      played += kFrame;
    }
    return played;
  }

  engine::Random random{7};
  engine::Prefs prefs;
  TrafficController* traffic = nullptr;
  DayManagement* day = nullptr;
  HappinesController* happiness = nullptr;
  DataManager* wallet = nullptr;
  PathCalculationController* routes = nullptr;
  Pathfinding* search = nullptr;
};

TEST_F(StoreTripTest, CustomerDrivesQueuesPaysAndGoesHome) {
  // The store covers rows 5-6, columns 5-7; its entrance is (4, 7).
  Release(5, 5, Action::ADD_STORE_3X2, StoreTypes::CLOTHES);
  Store* store = Only<Store>();
  ASSERT_NE(store, nullptr);
  store->ActivateStore();
  // The house stands on (1, 10) with its entrance below it, on (0, 10).
  Release(1, 10, Action::ADD_HOUSE);
  House* house = Only<House>();
  ASSERT_NE(house, nullptr);
  house->ActivateStore();
  SpawnPointController& trips = *house->GetComponent<SpawnPointController>();
  trips.TargetPattern = {"C-1"};
  Draw({{0, 10}, {0, 9}, {0, 8}, {0, 7}, {1, 7}, {2, 7}, {3, 7}, {4, 7}});
  trips.OnNewPathItemAction();
  const int money = DataManager::GetMoney();
  CarSpawner& storeExit = *store->MySpawnPointController->CarSpawner();

  PlayUntil([&] { return store->QueueLength() == 1; }, 60.0f);
  ASSERT_EQ(store->QueueLength(), 1) << "the car reached the store and was taken in";
  EXPECT_EQ(ParkedCars(*store, 0), 1);
  const float waited = PlayUntil([&] { return store->QueueLength() == 0; }, 60.0f);
  EXPECT_NEAR(waited, store->StoreSendBackTime, 0.05f);

  EXPECT_EQ(store->StockCount, 14);
  EXPECT_EQ(ParkedCars(*store, 0), 0);
  EXPECT_FLOAT_EQ(happiness->FillBarCurrentCount, 100.0f + HappinesController::kCountPerUnit);
  ASSERT_EQ(storeExit.cars.size(), 1u);
  EXPECT_EQ(storeExit.cars.front()->TargetSpawner.Get(), trips.OwnTargetPoint());

  PlayUntil([&] { return storeExit.cars.empty(); }, 60.0f);
  EXPECT_TRUE(storeExit.cars.empty()) << "the customer got home";
  // The price is booked once its floating label has risen.
  EXPECT_EQ(DataManager::GetMoney(), money + 60);
  EXPECT_EQ(store->StoreDailyProfit, 60);
}

}  // namespace
}  // namespace town::testing
