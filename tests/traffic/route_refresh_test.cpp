// The route controller's refresh in turn and what a refresh puts in an origin's
// candidate lists, on small drawn boards.
#include <gtest/gtest.h>

#include <functional>

#include "board/double_way.h"
#include "board/store_spawner.h"
#include "tests/traffic/route_fixture.h"

namespace town::testing {
namespace {

// An origin that counts its candidate refreshes.
class CountingOrigin : public SpawnPointController {
 public:
  // The count rises before the base call, so a refresh that finds nothing to do is counted too.
  // The base still runs, which keeps these origins working as real ones.
  void CreateDictionary() override {
    ++refreshes;
    SpawnPointController::CreateDictionary();
  }
  int refreshes = 0;
};

class RouteRefreshTest : public RouteBoardTest {
 protected:
  CountingOrigin& AddCountingOrigin(const std::string& name) {
    auto& origin = scene.CreateObject(name).AddComponent<CountingOrigin>();
    // The main street does not refresh when it starts, so every count is a turn.
    origin.SpawnerType = GridOccuiedTypes::MAIN_STREET;
    routes->AddNewSpawnPointController(origin);
    return origin;
  }

  std::vector<int> Counts(const std::vector<CountingOrigin*>& origins) {
    std::vector<int> counts;
    for (const CountingOrigin* origin : origins) counts.push_back(origin->refreshes);
    return counts;
  }

  // A straight road along row 1 from column 0 to `last`; its inner cells are roads.
  void StraightRoad(int last) {
    std::vector<std::pair<int, int>> cells;
    for (int j = 0; j <= last; ++j) cells.emplace_back(1, j);
    Draw(cells);
  }
};

// One origin is refreshed per half second, so a round of three takes 1.5 s. After 0.5 s A alone
// has had its turn, after 1.5 s one round is complete, and after 4.5 s three rounds.
TEST_F(RouteRefreshTest, ThreeOriginsAreRefreshedInTurnEveryOneAndAHalfSecondsOfPlay) {
  Board(3, 3);
  std::vector<CountingOrigin*> origins{&AddCountingOrigin("A"), &AddCountingOrigin("B"), &AddCountingOrigin("C")};
  routes->AddNewSpawnPointController(*origins[1]);  // never held twice
  ASSERT_EQ(routes->AllSpawnPointControllers.size(), 3u);

  Play(0.5f);
  EXPECT_EQ(Counts(origins), (std::vector<int>{1, 0, 0}));
  Play(1.0f);
  EXPECT_EQ(Counts(origins), (std::vector<int>{1, 1, 1}));
  Play(3.0f);
  EXPECT_EQ(Counts(origins), (std::vector<int>{3, 3, 3}));

  traffic->playerState = TrafficController::PlayerState::pause;
  Play(3.0f);
  EXPECT_EQ(Counts(origins), (std::vector<int>{3, 3, 3}));

  // The refresh runs on plain frame time: a faster game does not search more often.
  traffic->playerState = TrafficController::PlayerState::play;
  // 1.5 s of unscaled frames add one round, from 3 to 4. On scaled time the same frames would be
  // worth 6 s, or four rounds, and the counts would reach 7.
  scene.GetTime().SetTimeScale(4.0f);
  Play(1.5f);
  EXPECT_EQ(Counts(origins), (std::vector<int>{4, 4, 4}));
}

// Three seconds hold six turns. With B's slot kept, the order is A, a gap, C, twice over, so A and
// C get two refreshes. If the slot were closed up, they would get three.
TEST_F(RouteRefreshTest, DestroyedOriginUsesUpItsTurnWithoutARefresh) {
  Board(3, 3);
  CountingOrigin& a = AddCountingOrigin("A");
  CountingOrigin& b = AddCountingOrigin("B");
  CountingOrigin& c = AddCountingOrigin("C");
  scene.Destroy(b.Owner());
  Play(3.0f);
  EXPECT_EQ(a.refreshes, 2);
  EXPECT_EQ(c.refreshes, 2);
  EXPECT_EQ(routes->AllSpawnPointControllers.size(), 3u);
}

// Three refreshes in a row: the first searches and leaves out the store at (3, 3), the second
// takes known stores without a search and so brings it back, and the third searches again and
// drops it.
TEST_F(RouteRefreshTest, RefreshWithoutABoardEventKeepsEveryKnownStoreAsCandidate) {
  Board(5, 8);
  StraightRoad(7);
  AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  AddStore("GROCERYStore-2", StoreTypes::GROCERY, {3, 3});  // no road reaches it
  AddStore("CLOTHESStore-3", StoreTypes::CLOTHES, {1, 3});
  SpawnPointController& house = AddHouse({1, 1});
  scene.Step(0.0f);  // the house starts and refreshes: nothing searched yet, so it searches

  EXPECT_EQ(house._targetKeys, (std::vector<std::string>{"GROCERYStore-1", "GROCERYStore-2", "CLOTHESStore-3"}));
  EXPECT_EQ(house._groceryStores, (std::vector<std::string>{"GROCERYStore-1"}));
  EXPECT_EQ(house._clothesStores, (std::vector<std::string>{"CLOTHESStore-3"}));
  EXPECT_TRUE(house._electronicStores.empty());

  house.CreateDictionary();
  EXPECT_EQ(house._groceryStores, (std::vector<std::string>{"GROCERYStore-1", "GROCERYStore-2"}));

  // Sets the flag that a board event would set. The refresh after it searches and clears the flag,
  // so one event pays for one round of searches.
  house.OnNewPathItemAction();
  house.CreateDictionary();
  EXPECT_EQ(house._groceryStores, (std::vector<std::string>{"GROCERYStore-1"}));
  EXPECT_FALSE(house._newPathActionInvoked);
}

TEST_F(RouteRefreshTest, DestroyedStoreIsNeverACandidate) {
  Board(5, 8);
  StraightRoad(7);
  Store& gone = AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  AddStore("GROCERYStore-2", StoreTypes::GROCERY, {1, 3});
  SpawnPointController& house = AddHouse({1, 1});
  scene.Step(0.0f);
  // Both stores are reachable at first, so the loss below comes from the destruction and not from
  // a missing road.
  ASSERT_EQ(house._groceryStores.size(), 2u);

  scene.Destroy(gone.Owner());
  scene.Step(0.0f);
  house.CreateDictionary();  // no board event: known stores stay candidates, but not a gone one
  EXPECT_EQ(house._groceryStores, (std::vector<std::string>{"GROCERYStore-2"}));
  EXPECT_FALSE(house.CheckTargetHasRoute(house.Targets["GROCERYStore-1"]));
}

TEST_F(RouteRefreshTest, StoreCountByKindAndOriginByHalfWayCell) {
  Board(5, 8);
  AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  Store& second = AddStore("GROCERYStore-2", StoreTypes::GROCERY, {3, 3});
  AddStore("CLOTHESStore-3", StoreTypes::CLOTHES, {1, 3});
  // Adding a held store again must not count it twice: groceries stay at 2. No road is drawn here,
  // so the counts do not depend on a store being reachable.
  routes->AddNewStore(second);
  EXPECT_EQ(routes->GetStoreCount(StoreTypes::GROCERY), 2);
  EXPECT_EQ(routes->GetStoreCount(StoreTypes::CLOTHES), 1);
  EXPECT_EQ(routes->GetStoreCount(StoreTypes::ELECTRONIC), 0);

  SpawnPointController& house = AddHouse({2, 6});
  scene.Step(0.0f);
  // The match is on the exact half-way cell, which the fixture copies from the entrance: (2, 6)
  // finds the house and the neighbouring (2, 5) finds nothing.
  EXPECT_EQ(routes->GetFromHalfWayToSpawnPointController(engine::Vec2(2.0f, 6.0f)), &house);
  EXPECT_EQ(routes->GetFromHalfWayToSpawnPointController(engine::Vec2(2.0f, 5.0f)), nullptr);
}

TEST_F(RouteRefreshTest, StoresThatAreGoneLeaveTheListASecondAfterTheRequest) {
  Board(3, 3);
  Store& gone = AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 1});
  AddStore("CLOTHESStore-2", StoreTypes::CLOTHES, {1, 2});
  scene.Destroy(gone.Owner());
  routes->RemoveEmptyStoreRemote();
  // Seven frames of 0.125 s stop at 0.875 s, short of the full second, with the destroyed store
  // still in the list. The next two frames reach 1.125 s.
  Play(0.875f);
  EXPECT_EQ(routes->AllStoresInScene.size(), 2u);
  Play(0.25f);
  ASSERT_EQ(routes->AllStoresInScene.size(), 1u);
  EXPECT_EQ(routes->AllStoresInScene.front()->StoreType, StoreTypes::CLOTHES);
}

TEST_F(RouteRefreshTest, BoardEventsMarkEveryOriginForFreshSearches) {
  Board(3, 3);
  DoubleWay& drawing = scene.CreateObject("DoubleWay").AddComponent<DoubleWay>();
  StoreSpawner& placer = scene.CreateObject("StoreSpawner").AddComponent<StoreSpawner>();
  SpawnPointController& first = AddHouse({1, 1}, {"G-1"}, "House-BLUE-1");
  SpawnPointController& second = AddHouse({2, 2}, {"G-1"}, "House-BLUE-2");
  scene.Step(0.0f);
  const std::vector<std::pair<const char*, std::function<void()>>> events{
      {"new road", [&] { drawing.OnNewRoadCreated.Invoke(); }},
      {"new store", [&] { placer.NewStoreActivated(); }},
      {"loading complete", [&] { routes->OnLoadingComplete.Invoke(); }},
  };
  for (const auto& [name, raise] : events) {
    // Clearing both flags makes the events prove themselves one by one. Otherwise the mark left by
    // the first would hide a later event that reaches nobody.
    first._newPathActionInvoked = second._newPathActionInvoked = false;
    raise();
    EXPECT_TRUE(first._newPathActionInvoked) << name;
    EXPECT_TRUE(second._newPathActionInvoked) << name;
  }
  // A destroyed origin stops listening.
  scene.Destroy(second.Owner());
  scene.Step(0.0f);
  for (const auto& [name, raise] : events) raise();
  EXPECT_EQ(drawing.OnNewRoadCreated.Count(), 1);
  EXPECT_EQ(placer.OnNewStoreCreated.Count(), 1);
}

}  // namespace
}  // namespace town::testing
