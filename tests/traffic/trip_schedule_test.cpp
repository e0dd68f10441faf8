// Trip scheduling of houses and the main street on a small drawn board: when
// departures are attempted, which store of the pattern's kind they go to, how the
// pattern loops, and what periods the tuning, the day and the game speed give.
#include <gtest/gtest.h>

#include "economy/day_management.h"
#include "tests/traffic/route_fixture.h"

namespace town::testing {
namespace {

using SpawnStates = SpawnPointController::SpawnStates;

struct Departure {
  float time;
  std::string store;  // the store chosen for it
};

class TripScheduleTest : public RouteBoardTest {
 protected:
  // Row 1 is a road from column 0 to 8 with a grocery, an electronic and a clothes
  // store on it; the house's entrance is (1, 1).
  SpawnPointController& HouseWithThreeStores(std::vector<std::string> pattern) {
    Board(3, 9);
    Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}});
    AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 3});
    AddStore("ELECTRONICStore-2", StoreTypes::ELECTRONIC, {1, 5});
    AddStore("CLOTHESStore-3", StoreTypes::CLOTHES, {1, 7});
    SpawnPointController& house = AddHouse({1, 1}, std::move(pattern));
    house.LoopDelayTimeMin = house.LoopDelayTimeMax = 6.0f;
    return house;
  }

  // Plays and lists every departure attempt that moved the pattern on, with the time
  // at the end of its frame.
  std::vector<Departure> PlayAndLog(SpawnPointController& origin, float seconds, float frame = 0.125f) {
    std::vector<Departure> log;
    for (float t = 0.0f; t < seconds; t += frame) {
      const int index = origin._currentTargetPatternIndex;
      const SpawnStates state = origin.SpawnState;
      scene.Step(frame);
      const bool attempted =
          state != SpawnStates::WAITING_LOOP_DELAY &&
          (origin._currentTargetPatternIndex != index || origin.SpawnState == SpawnStates::WAITING_LOOP_DELAY);
      if (attempted) log.push_back({now_ + t + frame, origin._targetName});
    }
    now_ += seconds;
    return log;
  }

  static std::vector<std::string> Stores(const std::vector<Departure>& log) {
    std::vector<std::string> stores;
    for (const Departure& d : log) stores.push_back(d.store);
    return stores;
  }
  static std::vector<float> Gaps(const std::vector<Departure>& log) {
    std::vector<float> gaps;
    for (size_t i = 1; i < log.size(); ++i) gaps.push_back(log[i].time - log[i - 1].time);
    return gaps;
  }

  float now_ = 0.0f;
};

TEST_F(TripScheduleTest, FirstDepartureIsInTheFirstFrameAndARefusedOneStillCountsAsTheFirstCar) {
  // The house has no vehicle that could leave, so its spawner refuses every departure.
  SpawnPointController& house = HouseWithThreeStores({"G-1", "G-2"});
  const std::vector<Departure> log = PlayAndLog(house, 19.0f);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_FLOAT_EQ(log[0].time, 0.125f);
  EXPECT_EQ(log[0].store, "GROCERYStore-1");
  EXPECT_TRUE(house._firstCarCreated);
  EXPECT_EQ(PlayAndLog(house, 1.25f).size(), 1u);  // the second one after its 20 s
}

TEST_F(TripScheduleTest, EntriesBeforeTheEndMarkerArePlayedOnce) {
  SpawnPointController& house = HouseWithThreeStores({"G-1", "end", "E-1", "C-1"});
  const std::vector<Departure> log = PlayAndLog(house, 200.0f);
  std::vector<std::string> stores = Stores(log);
  ASSERT_GE(stores.size(), 6u);
  stores.resize(6);
  EXPECT_EQ(stores, (std::vector<std::string>{"GROCERYStore-1", "ELECTRONICStore-2", "CLOTHESStore-3",
                                              "ELECTRONICStore-2", "CLOTHESStore-3", "ELECTRONICStore-2"}));
  EXPECT_EQ(house._realPatternIndex, 2);
}

struct SpeedCase {
  bool speedUp;
  std::vector<float> gaps;
};

class TripSpeedTest : public TripScheduleTest, public ::testing::WithParamInterface<SpeedCase> {};

// Pattern G, C with 12 s and 8 s periods and a 6 s loop delay: C leaves 8 s after G;
// after the loop delay G waits the base period of the last entry read (C's 8 s),
// then C its own 8 s.
TEST_P(TripSpeedTest, SpeedUpHalvesEveryPeriodAndLoopDelay) {
  if (GetParam().speedUp) {
    prefs.SetInt(TrafficController::kSpeedUpKey, 1);
    tuning->SpeedUpMultipler = 2.0f;
  }
  tuning->CarSpawnTimeGrocery = 12.0f;
  tuning->CarSpawnTimeClothes = 8.0f;
  SpawnPointController& house = HouseWithThreeStores({"G-1", "C-1"});
  const std::vector<Departure> log = PlayAndLog(house, 60.0f);
  ASSERT_GE(log.size(), 4u);
  const std::vector<float> gaps = Gaps(log);
  for (size_t i = 0; i < GetParam().gaps.size(); ++i) EXPECT_NEAR(gaps[i], GetParam().gaps[i], 0.13f) << "gap " << i;
}

INSTANTIATE_TEST_SUITE_P(Speeds, TripSpeedTest,
                         ::testing::Values(SpeedCase{false, {8.0f, 6.0f + 8.0f, 8.0f}},
                                           SpeedCase{true, {4.0f, 3.0f + 4.0f, 4.0f}}));

TEST_F(TripScheduleTest, HousePeriodShrinksWithTheDayWhenTheTuningAsksForIt) {
  SpawnPointController& house = HouseWithThreeStores({"G-1"});
  DayManagement& day = scene.CreateObject("Day").AddComponent<DayManagement>();
  tuning->CarSpawnTimeGrocery = 12.0f;
  struct Case {
    int day;
    bool moreCars;
    float period;
  };
  const std::vector<Case> cases{{1, true, 12.0f}, {2, true, 12.0f}, {3, true, 9.0f}, {5, true, 9.0f},
                                {6, true, 8.0f},  {7, true, 8.0f},  {9, true, 8.0f}, {10, true, 6.0f},
                                {40, true, 6.0f}, {7, false, 12.0f}};
  for (const Case& c : cases) {
    day.CurrentDay = c.day;
    tuning->IsMoreCarSpawnForTime = c.moreCars;
    house._currentTargetPatternIndex = 0;
    house.GetPatternTarget();
    EXPECT_FLOAT_EQ(house._spawnPeriod, c.period) << "day " << c.day;
    EXPECT_FLOAT_EQ(house._spawnPeriodMax, 12.0f);
  }
}

TEST_F(TripScheduleTest, MainStreetSharesItsPeriodAmongTheStores) {
  Board(3, 9);
  SpawnPointController& street = AddMainStreet({1, 1}, {"G-1"});
  scene.Step(0.0f);
  street.GetPatternTarget();
  EXPECT_FLOAT_EQ(street._spawnPeriod, 40.0f);
  for (int k = 0; k < 4; ++k) AddStore("GROCERYStore-" + std::to_string(k), StoreTypes::GROCERY, {2, k});
  street.GetPatternTarget();
  EXPECT_FLOAT_EQ(street._spawnPeriod, 10.0f);
}

TEST_F(TripScheduleTest, HouseSendsNothingWhileItsPlacementPanelIsOpen) {
  SpawnPointController& house = HouseWithThreeStores({"G-1", "E-1"});
  engine::GameObject& popup = *house.GetComponent<House>()->Popup;
  popup.SetActive(true);
  EXPECT_TRUE(PlayAndLog(house, 30.0f).empty());
  EXPECT_EQ(house._currentTargetPatternIndex, 0);
  popup.SetActive(false);
  const std::vector<Departure> log = PlayAndLog(house, 0.125f);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].store, "GROCERYStore-1");
}

TEST_F(TripScheduleTest, NothingRunsWhileTheLevelIsNotPlayed) {
  SpawnPointController& house = HouseWithThreeStores({"G-1", "E-1"});
  traffic->playerState = TrafficController::PlayerState::pause;
  EXPECT_TRUE(PlayAndLog(house, 30.0f).empty());
  EXPECT_FLOAT_EQ(house._spawnPeriodElapsed, 0.0f);
}

TEST_F(TripScheduleTest, EntryWithoutAReachableStoreIsSkippedAtOnceAndAskedForOnTheHouse) {
  Board(3, 9);
  Draw({{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}});
  AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 3});
  SpawnPointController& origin = AddHouse({1, 1}, {"G-1", "E-1"});
  origin.LoopDelayTimeMin = origin.LoopDelayTimeMax = 2.0f;
  House& house = *origin.GetComponent<House>();
  tuning->RequestElectronicMarketRequestMax = 2;  // the icon shows at the third report
  const std::vector<Departure> log = PlayAndLog(origin, 90.0f);
  // G, then the electronic entry a frame later (no store chosen), loop delay, G, ...
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0].store, "GROCERYStore-1");
  EXPECT_EQ(log[1].store, "");
  EXPECT_FLOAT_EQ(log[1].time - log[0].time, 0.125f);
  EXPECT_EQ(house.IconType, House::IconTypes::NO_ELECTRONIC);

  // An electronic store on the road: the next time the entry comes up the request goes.
  Draw({{1, 4}, {1, 5}, {1, 6}});
  AddStore("ELECTRONICStore-2", StoreTypes::ELECTRONIC, {1, 5});
  origin.OnNewPathItemAction();
  origin.CreateDictionary();
  PlayAndLog(origin, 40.0f);
  EXPECT_EQ(house.IconType, House::IconTypes::NONE);
}

}  // namespace
}  // namespace town::testing
