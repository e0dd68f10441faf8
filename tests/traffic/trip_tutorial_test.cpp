// The tutorial's step that asks for the first store to be connected to the house:
// while it lasts the house tries a departure every frame, and the first route ends
// the step and starts the day clock.
#include <gtest/gtest.h>

#include "economy/day_management.h"
#include "tests/traffic/route_fixture.h"
#include "traffic/trip_tutorial_gate.h"

namespace town::testing {
namespace {

class FakeTutorial : public engine::Component, public TripTutorialGate {
 public:
  bool AtDrawStoreToHouseStep() const override { return atStep; }
  bool FirstStoreSet() const override { return firstStore; }
  void FirstRouteFound() override {
    ++routesFound;
    atStep = false;
  }
  bool atStep = true;
  bool firstStore = true;
  int routesFound = 0;
};

class TripTutorialTest : public RouteBoardTest {
 protected:
  TripTutorialTest() {
    tutorial = &scene.CreateObject("Tutorial").AddComponent<FakeTutorial>();
    day = &scene.CreateObject("Day").AddComponent<DayManagement>();
  }
  FakeTutorial* tutorial = nullptr;
  DayManagement* day = nullptr;
};

TEST_F(TripTutorialTest, FirstRouteEndsTheStepAndStartsTheDayClock) {
  Board(3, 7);
  Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
  SpawnPointController& house = AddHouse({1, 1}, {"G-1"});
  scene.Step(0.125f);
  EXPECT_EQ(tutorial->routesFound, 0);  // no store, no route
  EXPECT_FALSE(day->IsTimeActivate);

  AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  house.OnNewPathItemAction();
  house.CreateDictionary();
  scene.Step(0.125f);
  EXPECT_EQ(tutorial->routesFound, 1);
  EXPECT_TRUE(day->IsTimeActivate);
}

TEST_F(TripTutorialTest, WhileTheFirstStoreWaitsForItsRoadEveryFrameTriesADeparture) {
  Board(3, 7);
  Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
  AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  SpawnPointController& house = AddHouse({1, 1}, {"G-1", "G-2", "G-3"});
  scene.Step(0.125f);  // the first departure; the route found also ends the step
  ASSERT_EQ(house._currentTargetPatternIndex, 1);
  scene.Step(0.125f);
  EXPECT_EQ(house._currentTargetPatternIndex, 1);  // now the 20 s period holds

  // Back at the step (the scheduler runs before the route store in a frame).
  tutorial->atStep = true;
  scene.Step(0.125f);
  EXPECT_EQ(house._currentTargetPatternIndex, 2);
  tutorial->firstStore = false;
  tutorial->atStep = true;
  scene.Step(0.125f);
  EXPECT_EQ(house._currentTargetPatternIndex, 2);
}

}  // namespace
}  // namespace town::testing
