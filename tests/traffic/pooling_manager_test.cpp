// The pool manager: prefilling, growth by fifty, hand-out and return, the level-start
// reset of the vehicle pools, surviving a scene load, and never handing out a clone
// that was destroyed.
#include "traffic/pooling_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "traffic/pooled_vehicle.h"

namespace town {
namespace {

// Where the vehicle controller's own reset leaves a car; the pool's parking place
// must win over it.
const engine::Vec3 kResetPosition{26.61392f, 0.0f, 143.7778f};

class FakeVehicle : public engine::Component, public PooledVehicle {
 public:
  int resets = 0;
  int awakes = 0;
  void ResetAllVariables() override {
    ++resets;
    Owner().GetTransform().SetPosition(kResetPosition);
  }

 protected:
  void Awake() override { ++awakes; }
};

engine::ObjectTemplate VehicleTemplate(std::string name) {
  engine::ObjectTemplate vehicle{.name = std::move(name)};
  vehicle.With([](engine::GameObject& o) { o.AddComponent<FakeVehicle>(); });
  vehicle.Child({.name = "Body"});
  return vehicle;
}

class PoolingManagerTest : public testing::Test {
 protected:
  PoolingManagerTest() { GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>(); }
  ~PoolingManagerTest() override {
    scene.reset();
    GlobalVariables::Reset();
  }

  // The game's four pools; vehicles carry a controller, labels do not.
  static std::vector<PoolingManager::PoolObject> GamePools() {
    return {{.key = "Car", .objectTemplate = VehicleTemplate("ShopperCar")},
            {.key = "Truck", .objectTemplate = VehicleTemplate("StockTruck")},
            {.key = "EarnMoney", .objectTemplate = {.name = "MoneyLabel"}},
            {.key = "HappinessPoint", .objectTemplate = {.name = "HappinessLabel"}}};
  }

  PoolingManager& MakeManager(int startCount, std::vector<PoolingManager::PoolObject> pools = GamePools(),
                              engine::Transform* parent = nullptr) {
    engine::GameObject& object = scene->CreateObject("PoolingManager", parent);
    object.SetActive(false);
    PoolingManager& manager = object.AddComponent<PoolingManager>(std::move(pools), &log);
    manager.StartCount = startCount;
    object.SetActive(true);
    scene->Step(kFrame);  // Start
    return manager;
  }

  static const PoolingManager::PoolObject& Pool(const PoolingManager& manager, const std::string& key) {
    const auto& pools = manager.PoolLists();
    return *std::find_if(pools.begin(), pools.end(), [&](const auto& p) { return p.key == key; });
  }
  static bool Holds(const std::vector<engine::Ref<engine::GameObject>>& list, engine::GameObject* object) {
    return std::find(list.begin(), list.end(), engine::Ref<engine::GameObject>(object)) != list.end();
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  engine::Log log;
};

TEST_F(PoolingManagerTest, PrefillsEveryPoolOnlyWhenVehiclePoolingIsOn) {
  struct Case {
    const char* what;
    std::optional<int> poolingActive;  // nothing: no tuning object at all
    size_t expectedIdle;
  };
  const std::vector<Case> cases = {
      {"pooling on", 1, 3}, {"pooling off", 0, 0}, {"switch at 2", 2, 0}, {"no tuning", {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>();
    if (c.poolingActive) {
      GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
      GlobalVariables::RemoteConfig->PoolingActive = *c.poolingActive;
    } else {
      GlobalVariables::RemoteConfig.reset();
    }
    PoolingManager& manager = MakeManager(3);
    for (const PoolingManager::PoolObject& pool : manager.PoolLists()) {
      SCOPED_TRACE(pool.key);
      ASSERT_EQ(pool.poolList.size(), c.expectedIdle);
      for (const auto& clone : pool.poolList) {
        EXPECT_EQ(clone->Name(), pool.objectTemplate.name);
        EXPECT_FALSE(clone->ActiveSelf());
        EXPECT_EQ(clone->GetTransform().Parent(), &manager.GetTransform());
        // Built hidden: nothing in a clone wakes before it is first shown.
        if (const auto* vehicle = clone->GetComponent<FakeVehicle>()) {
          EXPECT_EQ(vehicle->awakes, 0);
        }
      }
    }
    // Labels come from their pools whatever the switch says, fifty at a time.
    EXPECT_NE(manager.GetObjectFromPool("HappinessPoint"), nullptr);
    EXPECT_EQ(Pool(manager, "HappinessPoint").poolList.size(), c.expectedIdle == 0 ? 49u : 2u);
  }
}

TEST_F(PoolingManagerTest, AnEmptyPoolGrowsByFiftyAndHandsOutTheLastNewClone) {
  PoolingManager& manager = MakeManager(0);
  const int objectsBefore = scene->ObjectCount();

  engine::GameObject* first = manager.GetObjectFromPool("Car");
  ASSERT_NE(first, nullptr);
  const auto& car = Pool(manager, "Car");
  EXPECT_EQ(car.poolList.size(), 49u);
  EXPECT_EQ(car.removedList.size(), 1u);
  EXPECT_FALSE(first->ActiveSelf()) << "the caller activates it";
  // Each vehicle clone is two objects (the car and its body).
  EXPECT_EQ(scene->ObjectCount(), objectsBefore + 2 * PoolingManager::kGrowthStep);
  // The last of the fifty: every other new clone was made before it.
  for (const auto& idle : car.poolList) EXPECT_LT(idle->Id().index, first->Id().index);

  // The next 49 need no new clone; the one after that grows the pool again.
  for (int i = 0; i < 49; ++i) ASSERT_NE(manager.GetObjectFromPool("Car"), nullptr);
  EXPECT_EQ(scene->ObjectCount(), objectsBefore + 2 * PoolingManager::kGrowthStep);
  EXPECT_NE(manager.GetObjectFromPool("Car"), nullptr);
  EXPECT_EQ(scene->ObjectCount(), objectsBefore + 4 * PoolingManager::kGrowthStep);
  EXPECT_EQ(car.poolList.size(), 49u);
  EXPECT_EQ(car.removedList.size(), 51u);
  EXPECT_TRUE(Pool(manager, "Truck").poolList.empty()) << "other pools are left alone";
}

TEST_F(PoolingManagerTest, AReturnedCloneIsHiddenPutUnderThePoolAndReusedFirst) {
  PoolingManager& manager = MakeManager(5);
  engine::GameObject& level = scene->CreateObject("Level");
  level.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});

  engine::GameObject* car = manager.GetObjectFromPool("Car");
  car->GetTransform().SetParent(&level.GetTransform());
  car->GetTransform().SetPosition({120.0f, 0.0f, 40.0f});
  car->SetActive(true);
  scene->Step(kFrame);
  EXPECT_EQ(car->GetComponent<FakeVehicle>()->awakes, 1);

  manager.SendObjectToPool(*car, "Car");
  EXPECT_FALSE(car->ActiveSelf());
  EXPECT_EQ(car->GetTransform().Parent(), &manager.GetTransform());
  EXPECT_EQ(car->GetTransform().Position(), (engine::Vec3{120.0f, 0.0f, 40.0f})) << "it stays where it was";
  const auto& pool = Pool(manager, "Car");
  EXPECT_TRUE(Holds(pool.poolList, car));
  EXPECT_FALSE(Holds(pool.removedList, car));

  // Sent back twice by mistake, it is still idle only once: two callers never share it.
  manager.SendObjectToPool(*car, "Car");
  EXPECT_EQ(std::count(pool.poolList.begin(), pool.poolList.end(), engine::Ref<engine::GameObject>(car)), 1);
  EXPECT_EQ(pool.poolList.size(), 5u);

  EXPECT_EQ(manager.GetObjectFromPool("Car"), car) << "the last idle clone goes out first";
  EXPECT_NE(manager.GetObjectFromPool("Car"), car);
}

TEST_F(PoolingManagerTest, AnUnknownKeyYieldsNothingAndChangesNothing) {
  PoolingManager& manager = MakeManager(2);
  engine::GameObject& level = scene->CreateObject("Level");
  engine::GameObject* car = manager.GetObjectFromPool("Car");
  car->GetTransform().SetParent(&level.GetTransform());
  car->SetActive(true);
  const int objects = scene->ObjectCount();

  EXPECT_EQ(manager.GetObjectFromPool("Bus"), nullptr);
  manager.SendObjectToPool(*car, "Bus");
  manager.InstantiateObjectForPool("Bus", 10);
  manager.ResetPoolForEveryLevelEnd("Bus");

  EXPECT_TRUE(car->ActiveSelf());
  EXPECT_EQ(car->GetTransform().Parent(), &level.GetTransform());
  EXPECT_EQ(scene->ObjectCount(), objects);
  EXPECT_TRUE(Holds(Pool(manager, "Car").removedList, car));
}

TEST_F(PoolingManagerTest, InstantiateAddsHiddenClonesToTheNamedPool) {
  PoolingManager& manager = MakeManager(0);
  manager.InstantiateObjectForPool("Truck", 7);
  const auto& trucks = Pool(manager, "Truck");
  ASSERT_EQ(trucks.poolList.size(), 7u);
  for (const auto& truck : trucks.poolList) {
    EXPECT_EQ(truck->Name(), "StockTruck");
    EXPECT_FALSE(truck->ActiveSelf());
  }
  EXPECT_TRUE(Pool(manager, "Car").poolList.empty());
}

TEST_F(PoolingManagerTest, TheManagerAndItsClonesOutliveASceneLoad) {
  // Authored inside the first scene's tree, it still becomes a root of its own.
  engine::GameObject& boot = scene->CreateObject("BootScene");
  PoolingManager& manager = MakeManager(4, GamePools(), &boot.GetTransform());
  EXPECT_EQ(PoolingManager::Instance, &manager);
  EXPECT_EQ(manager.GetTransform().Parent(), nullptr);
  EXPECT_TRUE(manager.Owner().Persistent());

  engine::GameObject& level = scene->CreateObject("Level");
  engine::GameObject* onTheRoad = manager.GetObjectFromPool("Car");
  onTheRoad->SetActive(true);
  engine::GameObject* boughtIntoTheLevel = manager.GetObjectFromPool("Car");
  boughtIntoTheLevel->GetTransform().SetParent(&level.GetTransform());
  const engine::Ref<engine::GameObject> levelHandle(&level);
  const engine::Ref<engine::GameObject> goneHandle(boughtIntoTheLevel);

  scene->UnloadAll();
  scene->Step(kFrame);

  EXPECT_FALSE(levelHandle) << "level objects go";
  EXPECT_FALSE(goneHandle) << "a clone parented under the level goes with it";
  EXPECT_EQ(PoolingManager::Instance, &manager);
  const auto& cars = Pool(manager, "Car");
  EXPECT_EQ(cars.poolList.size(), 2u);
  for (const auto& idle : cars.poolList) EXPECT_TRUE(idle);
  EXPECT_EQ(manager.HandedOut("Car"), std::vector<engine::GameObject*>{onTheRoad});
  EXPECT_EQ(Pool(manager, "Truck").poolList.size(), 4u);

  // The next level's manager finds one in place and removes itself.
  engine::GameObject& second = scene->CreateObject("PoolingManager");
  second.AddComponent<PoolingManager>(GamePools());
  const engine::Ref<engine::GameObject> secondHandle(&second);
  scene->Step(kFrame);
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(PoolingManager::Instance, &manager);
}

TEST_F(PoolingManagerTest, ALevelStartPutsEveryVehicleAwayAndParksIt) {
  PoolingManager& manager = MakeManager(4);
  std::vector<engine::GameObject*> cars;
  for (int i = 0; i < 3; ++i) {
    cars.push_back(manager.GetObjectFromPool("Car"));
    cars.back()->GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 5.0f});
    cars.back()->SetActive(true);
  }
  engine::GameObject* truck = manager.GetObjectFromPool("Truck");
  truck->SetActive(true);
  scene->Step(kFrame);

  manager.ResetPoolForEveryLevelEnd("Car");

  const auto& pool = Pool(manager, "Car");
  EXPECT_TRUE(pool.removedList.empty());
  ASSERT_EQ(pool.poolList.size(), 4u);
  // Handed-out cars come back last to first, after the one that was idle.
  EXPECT_EQ(pool.poolList[1].Get(), cars[2]);
  EXPECT_EQ(pool.poolList[3].Get(), cars[0]);
  for (const auto& idle : pool.poolList) {
    EXPECT_FALSE(idle->ActiveSelf());
    EXPECT_EQ(idle->GetTransform().Parent(), &manager.GetTransform());
    EXPECT_EQ(idle->GetTransform().Position(), PoolingManager::kParkingPosition);
    const FakeVehicle* controller = idle->GetComponent<FakeVehicle>();
    EXPECT_FALSE(controller->Enabled());
    EXPECT_EQ(controller->resets, 1);
  }
  EXPECT_TRUE(truck->ActiveSelf()) << "only the pool that was named";
  EXPECT_EQ(manager.HandedOut("Truck"), std::vector<engine::GameObject*>{truck});

  // Labels have no vehicle controller and are simply put away.
  manager.GetObjectFromPool("EarnMoney")->SetActive(true);
  manager.ResetPoolForEveryLevelEnd("EarnMoney");
  EXPECT_TRUE(Pool(manager, "EarnMoney").removedList.empty());
}

TEST_F(PoolingManagerTest, ADestroyedCloneIsNeverHandedOut) {
  struct Case {
    const char* what;
    bool flushBeforeAsking;  // gone for good, or only marked for the end of the frame
  };
  for (const Case c : {Case{"destroyed this frame", false}, Case{"destroyed a frame ago", true}}) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>();
    PoolingManager& manager = MakeManager(3);
    const auto& pool = Pool(manager, "Car");
    engine::GameObject* keep = pool.poolList[0].Get();
    scene->Destroy(*pool.poolList[1]);
    scene->Destroy(*pool.poolList[2]);
    engine::GameObject* handedOut = manager.GetObjectFromPool("Truck");
    handedOut->SetActive(true);
    scene->Destroy(*handedOut);
    if (c.flushBeforeAsking) scene->Step(kFrame);

    EXPECT_EQ(manager.GetObjectFromPool("Car"), keep);
    engine::GameObject* next = manager.GetObjectFromPool("Car");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->DestroyPending()) << "a fresh clone, not a dead one";
    EXPECT_EQ(pool.poolList.size(), 49u);

    // The destroyed truck is dropped, not brought back.
    manager.ResetPoolForEveryLevelEnd("Truck");
    scene->Step(kFrame);
    for (const auto& idle : Pool(manager, "Truck").poolList) EXPECT_TRUE(idle);
    EXPECT_TRUE(manager.HandedOut("Truck").empty());
    for (int i = 0; i < 60; ++i) {
      engine::GameObject* truck = manager.GetObjectFromPool("Truck");
      ASSERT_NE(truck, nullptr);
      EXPECT_FALSE(truck->DestroyPending());
    }
  }
}

TEST_F(PoolingManagerTest, ARepeatedKeyIsReportedAndTheFirstPoolServes) {
  auto pools = GamePools();
  pools.push_back({.key = "Car", .objectTemplate = VehicleTemplate("OtherCar")});
  PoolingManager& manager = MakeManager(1, std::move(pools));
  EXPECT_TRUE(log.Contains("\"Car\" is given twice"));
  EXPECT_EQ(manager.GetObjectFromPool("Car")->Name(), "ShopperCar");
}

}  // namespace
}  // namespace town
