// Departures: spacing at the exit, the colour caps (the main street's scaled by the
// number of stores), pooled vehicles or fresh clones, the configuration a vehicle
// leaves with, and the sale settled when a customer leaves a store.
#include "board/building_template_loader.h"
#include "board/store.h"
#include "board/store_links.h"
#include "economy/upgrade.h"
#include "tests/traffic/vehicle_fixture.h"
#include "traffic/path_calculation_controller.h"

namespace town::testing {
namespace {

// Each shipped template is parsed once and kept in a static map, so the tests of this program
// share one immutable object per file. A load that gives null leaves its slot empty, so the next
// call for that file tries again and reports the errors again.
std::shared_ptr<const engine::ObjectTemplate> Building(const std::string& file) {
  static std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>> loaded;
  // operator[] inserts a null entry for a new file, and the assignment below goes through this
  // reference into the cache. References into a std::map stay valid when later files are added.
  auto& slot = loaded[file];
  if (!slot) {
    std::vector<ContentError> errors;
    slot = LoadBuildingTemplate(TemplatePath(file), errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
  }
  return slot;
}

// Every test starts with one plain spawner and one object, home, that serves as both source and
// destination. The single frame at the end of the constructor lets the new components start before
// a test sends anything.
class VehicleSpawnerTest : public VehicleTest {
 protected:
  VehicleSpawnerTest() {
    Build(6, 6);
    upgrade = &scene.CreateObject("Upgrade").AddComponent<Upgrade>();
    home = &scene.CreateObject("Home");
    spawner = &NewSpawner({0, 0, 0}, {0, 0, 10});
    Frames(1);
  }

  // The defaults send an ordinary blue car with an empty route from the fixture's own spawner. A
  // null from or source falls back to spawner and home. The result is null when the departure is
  // refused, so a test that expects a vehicle must check it before use.
  CarControllerNew* Send(SpawnerColors color = SpawnerColors::BLUE, CarSpawner* from = nullptr, bool fromStore = false,
                         engine::GameObject* source = nullptr, bool stock = false) {
    return (from ? from : spawner)->SpawnCar({}, source ? source : home, home, color, fromStore, stock);
  }

  // A building from a shipped template, with its first frame run.
  engine::GameObject& NewBuilding(const std::string& file) {
    engine::GameObject& object = scene.Instantiate(*Building(file));
    Frames(1);
    return object;
  }
  // Throws instead of asserting, because the fatal ASSERT macros need a function returning void
  // and this one must return a reference. googletest reports the exception as a failure of the
  // running test.
  static CarSpawner& SpawnerOf(engine::GameObject& building) {
    CarSpawner* found = building.GetComponentInChildren<CarSpawner>(true);
    if (!found) throw std::runtime_error("the template has no vehicle spawner");
    return *found;
  }

  Upgrade* upgrade = nullptr;
  engine::GameObject* home = nullptr;
  CarSpawner* spawner = nullptr;
};

TEST_F(VehicleSpawnerTest, ACarLeavesOnlyOnceTheLastOneIsTwentyUnitsFromTheExit) {
  struct Case {
    float distance;
    bool leaves;
  };
  // The limit is inclusive: at 19.99 units the next car is held back, at exactly 20 it may go.
  for (const Case c : {Case{19.0f, false}, Case{19.99f, false}, Case{20.0f, true}, Case{35.0f, true}}) {
    // Without this the car left over from the previous case would decide whether the first
    // departure of this case is allowed.
    spawner->cars.clear();
    CarControllerNew* first = Send();
    ASSERT_NE(first, nullptr);
    // The car is placed by hand on the x axis, so its distance from the origin is exactly the
    // case's number. No frame runs before the checks, so it is not moved on along its curve.
    first->GetTransform().SetPosition({c.distance, 0.0f, 0.0f});
    // The query comes before the departure, since a successful Send would make a new car, standing
    // at the exit, the last one.
    EXPECT_EQ(spawner->CheckCarSpawnDistance(), c.leaves) << c.distance;
    EXPECT_EQ(Send() != nullptr, c.leaves) << c.distance;
  }
}

TEST_F(VehicleSpawnerTest, ColourCapsComeFromTheTuningValuesAndOtherColoursHaveNone) {
  // With no spacing required, vehicles can leave one after another without a frame in between, and
  // only the colour cap can refuse one.
  spawner->_carSpawnDistance = 0.0f;
  struct Case {
    SpawnerColors color;
    int cap;
  };
  // The 8 for red is no cap but a number of departures that must all succeed, well above the caps
  // of the others. The loop therefore skips the refusal check for red.
  for (const Case c : {Case{SpawnerColors::BLUE, 2}, Case{SpawnerColors::ORANGE, 1}, Case{SpawnerColors::BROWN, 1},
                       Case{SpawnerColors::RED, 8}}) {
    spawner->cars.clear();
    for (int k = 0; k < c.cap; ++k) ASSERT_NE(Send(c.color), nullptr) << SpawnerColorName(c.color) << " " << k;
    EXPECT_EQ(spawner->GetCarCount(c.color), c.cap);
    if (c.color == SpawnerColors::RED) continue;
    // The total is compared with a snapshot because it also holds the vehicles sent for the
    // earlier colours.
    const int total = traffic->TOTALCARCOUNT;
    EXPECT_EQ(Send(c.color), nullptr) << SpawnerColorName(c.color);
    EXPECT_EQ(traffic->TOTALCARCOUNT, total) << "a refused departure counts nothing";
  }
}

TEST_F(VehicleSpawnerTest, TheMainStreetSendsTrucksUpToStoresTimesCargoCountOfAColour) {
  auto& routes = scene.CreateObject("PathCalculationController").AddComponent<PathCalculationController>();
  // The cap is worked out from this list, so the stores are entered before the first departure.
  for (int k = 0; k < 3; ++k) routes.AllStoresInScene.emplace_back(NewBuilding("store2x2.json").GetComponent<Store>());
  CarSpawner& street = SpawnerOf(NewBuilding("main_street.json"));
  street._carSpawnDistance = 0.0f;
  // Three stores times a CargoCount of 2 allow six blue departures, where the fixture's plain
  // spawner stops at two.
  for (int k = 0; k < 6; ++k) {
    // The stock argument keeps its default of false, yet a truck must come out: the main street
    // decides this by itself.
    CarControllerNew* truck = Send(SpawnerColors::BLUE, &street);
    ASSERT_NE(truck, nullptr) << k;
    EXPECT_TRUE(truck->IsStockCar);
    EXPECT_EQ(truck->Owner().Name(), "Truck");
  }
  EXPECT_EQ(Send(SpawnerColors::BLUE, &street), nullptr) << "3 stores x CargoCount 2";
  // Exactly six trucks are out, so the refused seventh departure took nothing from the pool.
  EXPECT_EQ(pools->HandedOut(PoolingManager::kTruckKey).size(), 6u);
  EXPECT_TRUE(pools->HandedOut(PoolingManager::kCarKey).empty());
}

TEST_F(VehicleSpawnerTest, ADepartingCarIsConfiguredCountedAndPutOnTheExitCurve) {
  const PathNodeList route = Route({{0, 0}, {0, 1}});
  // SpawnCar is called directly because Send passes an empty route, and here the route must be
  // seen to arrive in MyPath.
  CarControllerNew* car = spawner->SpawnCar(route, home, home, SpawnerColors::ORANGE, false, false);
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->MyPath, route);
  EXPECT_EQ(car->CarCollor, SpawnerColors::ORANGE);
  EXPECT_EQ(car->defaultMat, SpawnerColorValue(SpawnerColors::ORANGE));
  EXPECT_EQ(car->carMesh->color, car->defaultMat);
  // carType tells a calm vehicle from an angry red one and is separate from the paint: an orange
  // car also starts as blue.
  EXPECT_EQ(car->carType, CarControllerNew::CarType::blue);
  EXPECT_EQ(car->spawnPoint.Get(), spawner);
  EXPECT_FALSE(car->IsStockCar);
  EXPECT_FLOAT_EQ(car->carSpeed, traffic->CarSpeed);
  EXPECT_EQ(car->follower->GetSpline(), spawner->spline.Get());
  EXPECT_EQ(car->direction, CarControllerNew::Direction::forward);
  EXPECT_TRUE(car->rightCar->ActiveSelf());
  EXPECT_FALSE(car->leftCar->ActiveSelf());
  EXPECT_EQ(traffic->TOTALCARCOUNT, 1);
  EXPECT_EQ(spawner->cars.size(), 1u);

  spawner->isForward = false;
  // The first car still stands at the exit, so the spacing rule would refuse the second one.
  spawner->_carSpawnDistance = 0.0f;
  CarControllerNew* backward = Send();
  ASSERT_NE(backward, nullptr);
  EXPECT_EQ(backward->direction, CarControllerNew::Direction::backward);
  // A backward vehicle uses the same curve but runs from 1 down to 0, and shows the left model in
  // place of the right.
  EXPECT_FLOAT_EQ(backward->follower->Percent(), 1.0f) << "from the end of the curve";
  EXPECT_EQ(backward->carModel.Get(), backward->leftCar.Get());
  EXPECT_TRUE(backward->leftCar->ActiveSelf());
}

TEST_F(VehicleSpawnerTest, WithPoolingOffVehiclesAreClonesOfTheSpawnersTemplate) {
  tuning().PoolingActive = 0;
  engine::ObjectTemplate model = ShippedVehicle("car.json");
  // The new name is set on a copy of the shipped template, so it shows that the vehicle came from
  // the spawner's carModel and not from the pool.
  model.name = "ClonedCar";
  spawner->carModel = std::make_shared<const engine::ObjectTemplate>(model);
  spawner->tempTransform = &scene.CreateObject("Clones");
  CarControllerNew* car = Send();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->Owner().Name(), "ClonedCar");
  EXPECT_EQ(car->Owner().ParentObject(), spawner->tempTransform.Get());
  EXPECT_TRUE(pools->HandedOut(PoolingManager::kCarKey).empty());

  // The handle turns false once its object is gone, whereas the raw pointer must not be touched
  // after the next frame.
  const engine::Ref<CarControllerNew> handle(car);
  car->DestroyCar(false);
  Frames(1);
  EXPECT_FALSE(handle) << "a clone is destroyed, not pooled";
}

class VehicleSaleTest : public VehicleSpawnerTest {
 protected:
  VehicleSaleTest() {
    store = NewBuilding("store2x2.json").GetComponent<Store>();
    // The type is set before the price is asked for, so that the expected price and the later sale
    // concern the same kind of store.
    store->StoreType = StoreTypes::GROCERY;
    storeSpawner = &SpawnerOf(store->Owner());
    wallet->SetFixMoney(100);
    level->EarneadMoney = 0;
    price = upgrade->GetStoreCarCost(*store);
  }

  // A customer's departure: the fromStore flag is set, the store is the source and the vehicle is
  // not a stock truck.
  CarControllerNew* Leave() { return Send(SpawnerColors::BLUE, storeSpawner, true, &store->Owner()); }

  // Reads the first label the pool has handed out. An empty result means that no label is out, or
  // that it has no text part.
  std::string LabelText() {
    const std::vector<engine::GameObject*> labels = pools->HandedOut(PoolingManager::kEarnMoneyKey);
    if (labels.empty()) return "";
    const engine::Label* text = labels.front()->GetComponentInChildren<engine::Label>(true);
    return text ? text->text : "";
  }

  Store* store = nullptr;
  CarSpawner* storeSpawner = nullptr;
  int price = 0;
};

TEST_F(VehicleSaleTest, ACustomerLeavingWithStockSellsOneUnitAndPaysWhenItsLabelHasRisen) {
  ASSERT_GT(price, 0);
  store->StockCount = 2;
  const float happy = happiness->FillBarCurrentCount;
  ASSERT_NE(Leave(), nullptr);
  EXPECT_EQ(store->StockCount, 1);
  EXPECT_FLOAT_EQ(happiness->FillBarCurrentCount, happy + HappinesController::kCountPerUnit);
  EXPECT_EQ(LabelText(), "+" + std::to_string(price) + "$");
  // Stock and happiness change at once, but the money waits for the label. The two steps place the
  // booking between 0.4 and 0.6 seconds after the departure.
  Seconds(0.4f);
  EXPECT_EQ(DataManager::GetMoney(), 100) << "booked when the rise ends";
  Seconds(0.2f);
  EXPECT_EQ(DataManager::GetMoney(), 100 + price);
  EXPECT_EQ(level->EarneadMoney, price);
  EXPECT_EQ(store->StoreDailyProfit, price);
  EXPECT_TRUE(pools->HandedOut(PoolingManager::kEarnMoneyKey).empty());
}

TEST_F(VehicleSaleTest, ACustomerFindingEmptyShelvesCostsHappinessAndEarnsNothing) {
  store->StockCount = 0;
  const float happy = happiness->FillBarCurrentCount;
  ASSERT_NE(Leave(), nullptr);
  EXPECT_EQ(LabelText(), "NO STOCK!(-1)");
  EXPECT_FLOAT_EQ(happiness->FillBarCurrentCount, happy - HappinesController::kCountPerUnit);
  // A full second is longer than the 0.6 seconds within which a sale is booked, so a late payment
  // would show up here.
  Seconds(1.0f);
  EXPECT_EQ(DataManager::GetMoney(), 100);
  EXPECT_EQ(level->EarneadMoney, 0);
  EXPECT_EQ(store->StoreDailyProfit, 0);
  EXPECT_EQ(store->StockCount, 0);
}

TEST_F(VehicleSaleTest, ATruckLeavingAStoreSellsNothing) {
  store->StockCount = 2;
  // Only the last argument differs from Leave, so the stock flag alone is what prevents the sale.
  ASSERT_NE(Send(SpawnerColors::BLUE, storeSpawner, true, &store->Owner(), true), nullptr);
  EXPECT_EQ(store->StockCount, 2);
  EXPECT_EQ(LabelText(), "");
}

// The tutorial's step while it waits for the first restock.
class WaitingTutorial : public engine::Component, public StoreTutorial {
 public:
  Step CurrentStep() const override { return step; }
  void SetStep(Step next) override { step = next; }
  void SetCanAddHouse(bool) override {}
  Step step = Step::WAIT_STOCK_TRUCK;
};

TEST_F(VehicleSpawnerTest, InTheTutorialATruckSentWhileItWaitsForTheFirstRestockDrivesFiveTimesFaster) {
  WaitingTutorial& tutorial = scene.CreateObject("Tutorial").AddComponent<WaitingTutorial>();
  spawner->_carSpawnDistance = 0.0f;
  // Red has no cap and the spacing is off, so these three departures are not refused and their
  // results are used without a null check.
  EXPECT_FLOAT_EQ(Send(SpawnerColors::RED, nullptr, false, nullptr, true)->carSpeed, 5.0f * traffic->CarSpeed);
  EXPECT_FLOAT_EQ(Send(SpawnerColors::RED)->carSpeed, traffic->CarSpeed) << "a car is not hurried";
  // The same truck now gets the normal speed, so the hurry needs both the stock flag and the
  // waiting step.
  tutorial.step = StoreTutorial::Step::OTHER;
  EXPECT_FLOAT_EQ(Send(SpawnerColors::RED, nullptr, false, nullptr, true)->carSpeed, traffic->CarSpeed);
}

}  // namespace
}  // namespace town::testing
