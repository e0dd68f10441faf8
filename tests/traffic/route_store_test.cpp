// The route store of an origin: stored routes and alternatives, route choice by the
// scores the last searches left, store choice, and routes through deleted cells.
#include <gtest/gtest.h>

#include "tests/traffic/route_fixture.h"

namespace town::testing {
namespace {

class RouteStoreTest : public RouteBoardTest {
 protected:
  // x is the second index of a cell and y the first: Node(2, 1) belongs to Cell(1, 2). The
  // coordinates must lie on the board, since the result is dereferenced at once.
  PathNode& Node(int x, int y) { return *search->FindPathNode(x, y); }
  // Builds a route by hand, so its cells need no road. It refers to the board's own nodes, which
  // is why a score written to a node later counts for the stored routes that hold it.
  PathNodeList Route(const std::vector<std::pair<int, int>>& xy) {
    PathNodeList route;
    for (const auto& [x, y] : xy) route.emplace_back(&Node(x, y));
    return route;
  }
  static size_t RouteCount(const PathManager& routesOfOrigin, const engine::GameObject* target) {
    for (const PathManager::Destination& destination : routesOfOrigin.AllPathsFromHere)
      if (destination.Target.Get() == target) return destination.Paths.size();
    return 0;
  }
};

TEST_F(RouteStoreTest, IdenticalRouteIsComparedWithTheFirstStoredRouteOfItsLength) {
  Board(4, 4);
  const PathNodeList a = Route({{0, 0}, {1, 0}, {2, 0}});
  const PathNodeList b = Route({{0, 0}, {1, 1}, {2, 0}});
  const PathNodeList shortRoute = Route({{0, 0}, {1, 0}});
  struct Case {
    std::vector<PathNodeList> stored;
    PathNodeList check;
    bool added;
  };
  // For {a, b} checked with b, a is the first route of length 3 and differs in its middle node, so
  // the answer is false although b is stored. For {shortRoute, a} the shorter route is passed over
  // and a is compared.
  const std::vector<Case> cases{
      {{}, a, false},
      {{a}, a, true},
      {{a}, b, false},
      {{shortRoute, a}, a, true},
      // Only the first route of equal length is compared.
      {{a, b}, b, false},
      {{a}, shortRoute, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<PathCostDistance> stored;
    for (const PathNodeList& route : cases[i].stored) stored.push_back({route});
    EXPECT_EQ(PathManager::IsPathAlreadyAdded(stored, cases[i].check), cases[i].added) << "case " << i;
  }
}

TEST_F(RouteStoreTest, StoredRouteWithTheLowestLeftOverHCostSumIsHandedOutFirstOfEquals) {
  Board(4, 4);
  SpawnPointController& house = AddHouse({0, 0});
  scene.Step(0.0f);
  PathManager& store = *house.GetPathManager();
  engine::GameObject& target = scene.CreateObject("Target");
  const std::vector<PathNodeList> stored{Route({{0, 1}, {1, 1}}), Route({{0, 2}, {1, 2}}), Route({{0, 3}, {1, 3}})};
  for (const PathNodeList& route : stored) store.AddPathTo(&target, route);
  ASSERT_EQ(RouteCount(store, &target), 3u);

  struct Case {
    std::vector<int32_t> scores;  // the HCost of each route's two nodes
    size_t chosen;
  };
  // Both nodes of a route get the same score, so 5, 3, 4 make sums of 10, 6 and 8 and the second
  // route wins. On a tie the route stored earlier is kept. A sum of 0 is simply the lowest here,
  // unlike in the choice of a store below.
  for (const Case& c : std::vector<Case>{{{5, 3, 4}, 1}, {{2, 2, 2}, 0}, {{3, 3, 1}, 2}, {{0, 4, 0}, 0}}) {
    for (size_t r = 0; r < stored.size(); ++r)
      for (const engine::Ref<PathNode>& node : stored[r]) node->HCost = c.scores[r];
    const PathNodeList* chosen = store.GetPathTo(&target);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(*chosen, stored[c.chosen]) << "scores " << c.scores[0] << "," << c.scores[1] << "," << c.scores[2];
  }
  EXPECT_EQ(store.GetPathTo(&scene.CreateObject("Elsewhere")), nullptr);
}

TEST_F(RouteStoreTest, HouseChoosesTheLowestScoreWithZeroCountingAsUnset) {
  Board(4, 4);
  SpawnPointController& house = AddHouse({0, 0});
  scene.Step(0.0f);
  PathManager& store = *house.GetPathManager();
  const std::vector<std::string> names{"GROCERY-A", "GROCERY-B", "GROCERY-C"};
  std::vector<PathNodeList> routeOf;
  for (size_t k = 0; k < names.size(); ++k) {
    engine::GameObject& point = scene.CreateObject(names[k]);
    // The choice needs both entries: the name leads through Targets to the point, and the point to
    // its stored route. GROCERY-X has neither. One-node routes make a store's score exactly the
    // HCost of that node.
    house.Targets[names[k]] = {names[k], &point, nullptr};
    routeOf.push_back(Route({{static_cast<int>(k) + 1, 3}}));
    store.AddPathTo(&point, routeOf.back());
  }
  struct Case {
    std::vector<std::string> candidates;
    std::vector<int32_t> scores;  // of A, B, C
    std::optional<std::string> chosen;
  };
  // A lower score replaces the best so far, and so does a non-zero one while the best is 0. With B
  // 0, A 7, C 3 in that order, 7 replaces the 0 and 3 then beats 7, so C is chosen. For 7 and then
  // 0 the zero is lower and wins; with zeros alone the first name stays.
  const std::vector<Case> cases{
      {{"GROCERY-A", "GROCERY-B"}, {0, 7, 0}, "GROCERY-B"},
      {{"GROCERY-A", "GROCERY-B"}, {7, 0, 0}, "GROCERY-B"},
      {{"GROCERY-B", "GROCERY-A", "GROCERY-C"}, {7, 0, 3}, "GROCERY-C"},
      {{"GROCERY-A", "GROCERY-B", "GROCERY-C"}, {4, 2, 2}, "GROCERY-B"},
      {{"GROCERY-A", "GROCERY-B"}, {0, 0, 0}, "GROCERY-A"},
      // A name without a stored route is skipped; with none at all nothing is chosen.
      {{"GROCERY-X", "GROCERY-C"}, {1, 1, 9}, "GROCERY-C"},
      {{"GROCERY-X"}, {1, 1, 1}, std::nullopt},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    for (size_t k = 0; k < names.size(); ++k) routeOf[k].front()->HCost = cases[i].scores[k];
    EXPECT_EQ(store.FindTheLowestCostStore(cases[i].candidates), cases[i].chosen) << "case " << i;
  }
}

// A main street needs no stored route or score to choose: none is set up here. Its place in the
// turn is kept per kind, so mixed calls do not disturb each other; with one shared counter the
// second call would give CLOTHES-Y. After the last store of a kind the turn starts over.
TEST_F(RouteStoreTest, MainStreetTakesTheStoresOfEachKindInTurn) {
  Board(3, 3);
  SpawnPointController& street = AddMainStreet({0, 0});
  scene.Step(0.0f);
  PathManager& store = *street.GetPathManager();
  const std::vector<std::string> grocery{"GROCERY-A", "GROCERY-B", "GROCERY-C"};
  const std::vector<std::string> clothes{"CLOTHES-X", "CLOTHES-Y"};
  std::vector<std::string> chosen;
  for (int k = 0; k < 5; ++k) {
    chosen.push_back(store.FindTheLowestCostStore(grocery).value_or("none"));
    chosen.push_back(store.FindTheLowestCostStore(clothes).value_or("none"));
  }
  EXPECT_EQ(chosen, (std::vector<std::string>{"GROCERY-A", "CLOTHES-X", "GROCERY-B", "CLOTHES-Y", "GROCERY-C",
                                              "CLOTHES-X", "GROCERY-A", "CLOTHES-Y", "GROCERY-B", "CLOTHES-X"}));
}

TEST_F(RouteStoreTest, NewRoadAddsItsRouteAsAnAlternativeAndAnIdenticalOneOnlyOnce) {
  Board(5, 7);
  // A detour over row 3, then a shortcut along row 1.
  Draw({{1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {2, 5}, {1, 5}, {1, 6}});
  Store& grocery = AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  SpawnPointController& house = AddHouse({1, 1});
  scene.Step(0.0f);
  const PathManager& store = *house.GetPathManager();
  ASSERT_EQ(RouteCount(store, PointOf(grocery)), 1u);
  const size_t detourLength = store.AllPathsFromHere.front().Paths.front().Path.size();

  // The shortcut joins the detour at both entrance cells, so the store can now be reached over
  // five drawn cells instead of nine.
  Draw({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
  house.CreateDictionary();  // no board event yet: nothing is searched
  EXPECT_EQ(RouteCount(store, PointOf(grocery)), 1u);
  house.OnNewPathItemAction();
  house.CreateDictionary();
  ASSERT_EQ(RouteCount(store, PointOf(grocery)), 2u);
  const PathNodeList& shortcut = store.AllPathsFromHere.front().Paths.back().Path;
  EXPECT_LT(shortcut.size(), detourLength);
  EXPECT_EQ(shortcut.front()->GridBase(), &Cell(1, 1));
  EXPECT_EQ(shortcut.back()->GridBase(), &Cell(1, 5));

  // This search finds the shortcut again, and as it equals the stored route of its length it is
  // not added.
  house.OnNewPathItemAction();
  house.CreateDictionary();
  EXPECT_EQ(RouteCount(store, PointOf(grocery)), 2u);
}

TEST_F(RouteStoreTest, DeletingACellDropsEveryRouteThroughIt) {
  Board(5, 7);
  Draw({{1, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {2, 5}, {1, 5}, {1, 6}});
  Draw({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}});
  Store& far = AddStore("GROCERYStore-1", StoreTypes::GROCERY, {1, 5});
  Store& near = AddStore("CLOTHESStore-2", StoreTypes::CLOTHES, {1, 2});
  SpawnPointController& house = AddHouse({1, 1});
  scene.Step(0.0f);
  PathManager& store = *house.GetPathManager();
  // The detour as a second route to the far store.
  Cell(1, 3).RoadType = RoadTypeEnum::CLEANED;
  // With (1, 3) closed the search has to go round over row 3, and without the flag it would not
  // search at all. The near store's route ends at (1, 2), so it is found again unchanged and stays
  // single.
  house.OnNewPathItemAction();
  house.CreateDictionary();
  Cell(1, 3).RoadType = RoadTypeEnum::ACTIVE;
  ASSERT_EQ(RouteCount(store, PointOf(far)), 2u);

  // (1, 3) lies on the direct route to the far store and (3, 3) on its detour, so the two
  // deletions leave that store without a route. The near route touches neither, but starts on (1,
  // 1), so the last deletion empties the list, destinations included.
  store.DeletePathThatContainsGrid(Cell(1, 3));
  EXPECT_EQ(RouteCount(store, PointOf(far)), 1u);
  EXPECT_EQ(RouteCount(store, PointOf(near)), 1u);
  store.DeletePathThatContainsGrid(Cell(3, 3));
  EXPECT_FALSE(store.HasRoute(PointOf(far)));
  EXPECT_TRUE(store.HasRoute(PointOf(near)));
  store.DeletePathThatContainsGrid(Cell(1, 1));
  EXPECT_TRUE(store.AllPathsFromHere.empty());
}

}  // namespace
}  // namespace town::testing
