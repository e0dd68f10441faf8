// The release step: one queued vehicle leaves per interval through the store's own
// scheduler and vehicle spawner, trucks first; a blocked exit delays the release, a
// refused vehicle keeps its customer queued, and nothing leaves while the game is
// paused or the day clock is off. The sale is settled as the customer leaves.
#include "board/store_links.h"
#include "economy/happines_controller.h"
#include "tests/board/store_fixture.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/vehicle_template_loader.h"

namespace town::testing {
namespace {

class StoreReleaseTest : public StoreTest {
 protected:
  StoreReleaseTest() {
    // Fresh clones of the car template instead of the pools.
    GlobalVariables::RemoteConfig->PoolingActive = 0;
    happiness = &scene.CreateObject("Happiness").AddComponent<HappinesController>();
    store = &NewStore(StoreTypes::CLOTHES);
    spawner = store->MySpawnPointController ? store->MySpawnPointController->CarSpawner() : nullptr;
    if (!spawner) throw std::runtime_error("the store template has no vehicle spawner");
    std::vector<ContentError> errors;
    spawner->carModel = LoadVehicleTemplate(ShippedCellTemplatePath().parent_path() / "car.json", errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
    // A home far off the store, with no scheduler of its own: its cars are BLUE.
    home = &scene.CreateObject("Home");
    home->GetTransform().SetPosition(engine::Vec3(400.0f, 0.0f, 400.0f));
  }

  void QueueCustomers(int count) {
    for (int i = 0; i < count; ++i) store->AddIncomingCar(home, {}, false);
  }

  // The vehicles that left so far wait out of the exit's way. They have no route
  // here, so they stop: the store alone decides what happens.
  void ClearExit() {
    for (const auto& car : spawner->cars)
      if (car) {
        car->SetEnabled(false);
        car->GetTransform().SetPosition(engine::Vec3(-300.0f, 0.0f, -300.0f));
      }
  }

  // Frames of `seconds` with the exit cleared after each one.
  void RunClear(float seconds) {
    for (int frames = static_cast<int>(seconds / kFrame + 0.5f); frames > 0; --frames) {
      scene.Step(kFrame);
      ClearExit();
    }
  }

  int Sent() const { return static_cast<int>(spawner->cars.size()); }

  HappinesController* happiness = nullptr;
  Store* store = nullptr;
  CarSpawner* spawner = nullptr;
  engine::GameObject* home = nullptr;
};

TEST_F(StoreReleaseTest, OneCustomerLeavesPerIntervalAndPays) {
  QueueCustomers(2);
  RunClear(5.9f);
  EXPECT_EQ(store->QueueLength(), 2);
  RunClear(0.2f);
  EXPECT_EQ(store->QueueLength(), 1);
  EXPECT_EQ(ParkedCars(*store, 0), 1);
  EXPECT_EQ(store->StockCount, 14);
  EXPECT_EQ(store->StoreDailyProfit, 60) << "a clothes customer at earning level 0";
  ASSERT_EQ(Sent(), 1);
  const CarControllerNew& car = *spawner->cars.front();
  EXPECT_EQ(car.TargetSpawner.Get(), home);
  EXPECT_FALSE(car.IsStockCar);
  RunClear(6.0f);
  EXPECT_EQ(store->QueueLength(), 0);
  EXPECT_EQ(store->StockCount, 13);
}

TEST_F(StoreReleaseTest, SpeedUpMakesSixSecondsPassInFour) {
  prefs.SetInt(TrafficController::kSpeedUpKey, 1);
  QueueCustomers(1);
  RunClear(3.9f);
  EXPECT_EQ(store->QueueLength(), 1);
  RunClear(0.2f);
  EXPECT_EQ(store->QueueLength(), 0);
}

struct HoldCase {
  const char* name;
  bool playing;
  bool dayClock;
};

class StoreReleaseHold : public StoreReleaseTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(StoreReleaseHold, NothingLeavesAndTheTimerWaits) {
  QueueCustomers(1);
  RunClear(3.0f);
  traffic->playerState =
      GetParam().playing ? TrafficController::PlayerState::play : TrafficController::PlayerState::pause;
  day->IsTimeActivate = GetParam().dayClock;
  RunClear(20.0f);
  EXPECT_EQ(store->QueueLength(), 1);
  traffic->playerState = TrafficController::PlayerState::play;
  day->IsTimeActivate = true;
  RunClear(2.9f);
  EXPECT_EQ(store->QueueLength(), 1);
  RunClear(0.2f);
  EXPECT_EQ(store->QueueLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Holds, StoreReleaseHold,
                         ::testing::Values(HoldCase{"WeeklyReportPause", false, true},
                                           HoldCase{"DayClockOff", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreReleaseTest, TruckArrivingBehindFiveCustomersLeavesFirst) {
  QueueCustomers(5);
  for (int sold = 0; sold < 10; ++sold) store->DecreaseStock();
  engine::GameObject& street = scene.CreateObject("MainStreet");
  store->AddIncomingCar(&street, {}, true);
  RunClear(6.1f);
  ASSERT_EQ(Sent(), 1);
  EXPECT_TRUE(spawner->cars.front()->IsStockCar);
  EXPECT_EQ(spawner->cars.front()->TargetSpawner.Get(), &street);
  EXPECT_EQ(store->QueueLength(), 5);
  EXPECT_EQ(ParkedCars(*store, 0), 5) << "the truck held no spot";
  EXPECT_EQ(store->StockCount, 15) << "trucks are never charged";
}

TEST_F(StoreReleaseTest, BlockedExitDelaysTheReleaseUntilItClears) {
  QueueCustomers(2);
  RunClear(6.1f);
  ASSERT_EQ(store->QueueLength(), 1);
  // The car that just left stands in the exit.
  spawner->CheckCarSpawnDistance();
  spawner->cars.back()->GetTransform().SetPosition(spawner->_spawnerPointPosition);
  Run(9.0f);
  EXPECT_EQ(store->QueueLength(), 1);
  ClearExit();
  scene.Step(kFrame);
  EXPECT_EQ(store->QueueLength(), 0) << "released on the first frame the exit is clear";
}

// The colour cap of the store's spawner (CarCountGrocery cars of one colour out at
// once) refuses the third car: the customer stays, unserved, until the next release.
TEST_F(StoreReleaseTest, RefusedVehicleKeepsItsCustomerQueued) {
  const int cap = GlobalVariables::RemoteConfig->CarCountGrocery;
  QueueCustomers(cap + 1);
  RunClear(6.0f * static_cast<float>(cap) + 0.1f);
  ASSERT_EQ(Sent(), cap);
  const int stock = store->StockCount;
  RunClear(6.1f);
  EXPECT_EQ(store->QueueLength(), 1);
  EXPECT_EQ(ParkedCars(*store, 0), 1);
  EXPECT_EQ(store->StockCount, stock) << "no sale without a vehicle";

  scene.Destroy(spawner->cars.front()->Owner());
  spawner->RemoveCar(*spawner->cars.front());
  RunClear(3.0f);
  EXPECT_EQ(store->QueueLength(), 1) << "the retry waits for the next release";
  RunClear(3.2f);
  EXPECT_EQ(store->QueueLength(), 0);
  EXPECT_EQ(store->StockCount, stock - 1);
}

// A customer whose home is gone has nowhere to drive: it leaves the queue unserved
// instead of blocking everyone behind it.
TEST_F(StoreReleaseTest, CustomerWithoutAHomeLeavesTheQueueUnserved) {
  engine::GameObject& lost = scene.CreateObject("LostHome");
  store->AddIncomingCar(&lost, {}, false);
  QueueCustomers(1);
  scene.Destroy(lost);
  RunClear(6.1f);
  EXPECT_EQ(store->QueueLength(), 1);
  EXPECT_EQ(Sent(), 0);
  EXPECT_EQ(store->StockCount, 15);
  EXPECT_EQ(ParkedCars(*store, 0), 1);
  RunClear(6.0f);
  EXPECT_EQ(Sent(), 1);
  EXPECT_EQ(spawner->cars.front()->TargetSpawner.Get(), home);
}

TEST_F(StoreReleaseTest, EmptyShelvesSendEachCustomerHomeUnhappy) {
  spawner->_carMaxCountsAccordingToColor[SpawnerColors::BLUE] = 3;
  while (store->StockCount > 0) store->DecreaseStock();
  QueueCustomers(3);
  const float start = happiness->FillBarCurrentCount = 100.0f;
  for (int released = 1; released <= 3; ++released) {
    RunClear(6.05f);
    EXPECT_EQ(store->QueueLength(), 3 - released);
    EXPECT_FLOAT_EQ(happiness->FillBarCurrentCount, start - HappinesController::kCountPerUnit * released);
  }
  EXPECT_EQ(store->StockCount, 0);
  EXPECT_EQ(store->StoreDailyProfit, 0);
}

TEST_F(StoreReleaseTest, ServedCustomerRaisesHappiness) {
  QueueCustomers(1);
  const float start = happiness->FillBarCurrentCount = 100.0f;
  RunClear(6.1f);
  EXPECT_FLOAT_EQ(happiness->FillBarCurrentCount, start + HappinesController::kCountPerUnit);
}

class ScriptedTutorial : public engine::Component, public StoreTutorial {
 public:
  Step CurrentStep() const override { return step; }
  void SetStep(Step next) override { step = next; }
  void SetCanAddHouse(bool canAdd) override { canAddHouse = canAdd; }
  Step step = Step::DRAW_STORE_TO_HOUSE;
  bool canAddHouse = false;
};

TEST_F(StoreReleaseTest, TutorialMovesOnAtTheFirstWaitingCustomerAndTheFirstTruck) {
  PlayTutorialLevel();
  auto& tutorial = scene.CreateObject("Tutorial").AddComponent<ScriptedTutorial>();
  scene.Step(kFrame);
  EXPECT_EQ(tutorial.step, StoreTutorial::Step::DRAW_STORE_TO_HOUSE) << "an empty queue changes nothing";
  QueueCustomers(1);
  scene.Step(kFrame);
  EXPECT_EQ(tutorial.step, StoreTutorial::Step::WAIT_STOCK_TRUCK);
  store->AddIncomingCar(home, {}, true);
  EXPECT_EQ(tutorial.step, StoreTutorial::Step::DRAW_HOUSE_TO_STORE);
  EXPECT_TRUE(tutorial.canAddHouse);
}

}  // namespace
}  // namespace town::testing
