// The no-road warning: once the last route of a house is gone the house shows its
// no-road icon and costs happiness every few seconds of (sped-up) play.
#include <gtest/gtest.h>

#include "economy/happines_controller.h"
#include "tests/traffic/route_fixture.h"

namespace town::testing {
namespace {

class RouteWarningTest : public RouteBoardTest {
 protected:
  RouteWarningTest() { happiness = &scene.CreateObject("Happiness").AddComponent<HappinesController>(); }
  HappinesController* happiness = nullptr;
};

struct PenaltyCase {
  float speedUpMultipler;
  int penaltiesIn20Seconds;
};

class RouteWarningPenaltyTest : public RouteWarningTest, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(RouteWarningPenaltyTest, DeletedLastRouteCostsTwoHappinessEveryFiveScaledSeconds) {
  if (GetParam().speedUpMultipler != 1.0f) {
    prefs.SetInt(TrafficController::kSpeedUpKey, 1);
    tuning->SpeedUpMultipler = GetParam().speedUpMultipler;
  }
  Board(3, 7);
  Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
  AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  SpawnPointController& origin = AddHouse({1, 1}, {"G-1"});
  House& house = *origin.GetComponent<House>();
  Play(8.0f);
  const float before = happiness->FillBarCurrentCount;
  EXPECT_NE(house.IconType, House::IconTypes::NO_ROAD);
  EXPECT_FALSE(house.HouseIcon->ActiveSelf());

  origin.GetPathManager()->DeletePathThatContainsGrid(Cell(1, 3));
  Cell(1, 3).RoadType = RoadTypeEnum::CLEANED;
  Play(20.0f);
  const float lost = before - happiness->FillBarCurrentCount;
  EXPECT_FLOAT_EQ(lost, static_cast<float>(GetParam().penaltiesIn20Seconds) * 2.0f * HappinesController::kCountPerUnit);
  EXPECT_EQ(house.IconType, House::IconTypes::NO_ROAD);
  EXPECT_TRUE(house.HouseIcon->ActiveSelf());
}

// 0.125 s frames: the timer must pass 5 s, so a penalty comes every 41 frames at
// normal speed (5.125 s) and every 21 frames with the speed doubled (2.625 s).
INSTANTIATE_TEST_SUITE_P(SpeedUp, RouteWarningPenaltyTest,
                         ::testing::Values(PenaltyCase{1.0f, 3}, PenaltyCase{2.0f, 7}));

TEST_F(RouteWarningTest, NoPenaltyWhilePausedAndTheIconGoesWhenARouteComesBack) {
  Board(3, 7);
  Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}});
  SpawnPointController& origin = AddHouse({1, 1}, {"G-1"});
  House& house = *origin.GetComponent<House>();
  traffic->playerState = TrafficController::PlayerState::pause;
  const float before = happiness->FillBarCurrentCount;
  Play(12.0f);
  EXPECT_FLOAT_EQ(happiness->FillBarCurrentCount, before);
  EXPECT_EQ(house.IconType, House::IconTypes::NO_ROAD);

  traffic->playerState = TrafficController::PlayerState::play;
  AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  origin.OnNewPathItemAction();
  origin.CreateDictionary();
  scene.Step(0.125f);
  EXPECT_EQ(house.IconType, House::IconTypes::NONE);
  EXPECT_FALSE(house.HouseIcon->ActiveSelf());
  EXPECT_FLOAT_EQ(happiness->FillBarCurrentCount, before);
}

}  // namespace
}  // namespace town::testing
