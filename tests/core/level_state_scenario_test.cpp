// A small level played from its first stage to its completion on a real board: the
// buildings arrive, the player draws the roads from their entrances, the route side
// finds the routes, and the stage timer that waits for the first house runs once
// that house is connected; the third stage completes the level ten seconds later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/double_way.h"
#include "level_state_fixture.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/pathfinding.h"

namespace town {
namespace {

class StageScenario : public testing::StageTest {
 protected:
  // Grocery store at (8, 4) entered from (7, 6); houses at (3, 3), (3, 10) and
  // (10, 10) entered from (2, 3), (2, 10) and (9, 10).
  void StartScenario() {
    day->TargetHouse = 3;
    LevelBoard board;
    board.Buildings = {testing::GroceryStore("Grocery", 8, 4), testing::House("H1", 3, 3),
                       testing::House("H2", 3, 10), testing::House("H3", 10, 10)};
    board.MyStates = {testing::Stage("One", {0, 1}, 5.0f), testing::Stage("Two", {2}, 5.0f),
                      testing::Stage("Three", {3}, 5.0f), testing::Stage("Four", {}, 5.0f)};
    scene.CreateObject("PathCalculationController").AddComponent<PathCalculationController>(&prefs);
    // The road tool, for its road-created event; the board keeps the fixture's
    // drawing steps as its road service.
    roadTool = &scene.CreateObject("DoubleWay").AddComponent<DoubleWay>();
    scene.System<BoardServices>().Offer(*drawing, *drawing);
    StartLevel(board);
    search = &scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
    scene.Step(0.0f);  // the cells start and the path nodes read their coordinates
    search->FillAllPathNodesList();
  }

  // A drag that lays a road, and the event the road tool raises after it.
  void DrawRoad(const std::vector<std::pair<int, int>>& cells) {
    Draw(cells);
    roadTool->OnNewRoadCreated.Invoke();
  }

  Pathfinding* search = nullptr;
  DoubleWay* roadTool = nullptr;
};

TEST_F(StageScenario, TheLevelWaitsForItsFirstHousesRoadThenCompletes) {
  StartScenario();
  Seconds(1.0f);
  ASSERT_TRUE(Shown("Grocery") && Shown("H1"));
  // A road from the store's entrance, not yet reaching the first house.
  DrawRoad({{7, 6}, {6, 6}, {5, 6}, {4, 6}, {3, 6}, {2, 6}});
  Seconds(10.0f);
  ASSERT_EQ(manager->GetStateIndex(), 2);
  EXPECT_TRUE(Shown("H2") && Shown("H3"));
  Seconds(10.0f);
  EXPECT_EQ(manager->GetStateIndex(), 2) << "the first house has no road yet";
  EXPECT_TRUE(pauseMarker->ActiveSelf());
  EXPECT_EQ(counter->CurrentHouseCount, 2);

  DrawRoad({{2, 3}, {2, 4}, {2, 5}, {2, 6}});
  Seconds(3.0f);
  EXPECT_TRUE(Routes("H1").HasAnyRoute()) << "the route side found the way to the store";
  EXPECT_FALSE(pauseMarker->ActiveSelf());
  Seconds(5.0f);
  ASSERT_EQ(manager->GetStateIndex(), 3);
  EXPECT_EQ(counter->CurrentHouseCount, 3);
  EXPECT_EQ(Count(GameState::LevelComplete), 0);
  Seconds(10.5f);
  EXPECT_EQ(Count(GameState::LevelComplete), 1);
}

}  // namespace
}  // namespace town
