// Buildings arriving on the board: hidden until their stage brings them, one every
// 0.2 s, standing over their footprint with their entrance opened or snapped onto a
// road, and the placement search that moves a building off a taken cell.
#include <gtest/gtest.h>

#include <vector>

#include "engine/visual.h"

#include "level_state_fixture.h"

namespace town {
namespace {

using testing::Spot;
using testing::StageTest;

class StageArrival : public StageTest {};

// Before tap-to-play the level is on the menu: the first stage still brings its
// buildings, from its step a second after level start.
TEST_F(StageArrival, EveryBuildingStartsHiddenAndTheFirstStageBringsItsOwnOneEvery0_2Seconds) {
  traffic->playerState = TrafficController::PlayerState::main;
  LevelBoard board;
  board.Buildings = {testing::Street("Street", 2, 10), testing::GroceryStore("Grocery", 8, 4),
                     testing::House("H1", 3, 3), testing::House("H2", 10, 10)};
  board.MyStates = {testing::Stage("One", {0, 1, 2}, 30.0f), testing::Stage("Two", {3}, 30.0f)};
  StartLevel(board);
  Frames(1);
  EXPECT_EQ(ShownCount(), 0);

  std::vector<float> arrivals;
  float elapsed = testing::kFrame;
  for (int shown = 0; elapsed < 3.0f; elapsed += testing::kFrame) {
    Frames(1);
    for (; shown < ShownCount(); ++shown) arrivals.push_back(elapsed);
  }
  ASSERT_EQ(arrivals.size(), 3u);
  // The first step runs a second after the level starts, and the first building
  // comes 0.2 s after it.
  EXPECT_NEAR(arrivals[0], 1.2f, 3 * testing::kFrame);
  EXPECT_NEAR(arrivals[1] - arrivals[0], 0.2f, 1.5f * testing::kFrame);
  EXPECT_NEAR(arrivals[2] - arrivals[1], 0.2f, 1.5f * testing::kFrame);
  EXPECT_TRUE(Shown("Street") && Shown("Grocery") && Shown("H1"));
  EXPECT_FALSE(Shown("H2")) << "a later stage's house waits for its stage";
}

TEST_F(StageArrival, InPlayTheFirstStageBringsItsBuildingsFromItsFirstStep) {
  LevelBoard board;
  board.Buildings = {testing::House("H1", 3, 3)};
  board.MyStates = {testing::Stage("One", {0}, 30.0f)};
  StartLevel(board);
  Seconds(0.15f);
  EXPECT_FALSE(Shown("H1"));
  Seconds(0.1f);
  EXPECT_TRUE(Shown("H1"));
}

TEST_F(StageArrival, ALaterStagesBuildingArrivesOnceThatStageBegins) {
  LevelBoard board;
  board.Buildings = {testing::House("H1", 3, 3), testing::House("H2", 10, 10)};
  board.MyStates = {testing::Stage("One", {0}, 5.0f), testing::Stage("Two", {1}, 5.0f)};
  StartLevel(board);
  Seconds(4.8f);
  EXPECT_FALSE(Shown("H2"));
  Seconds(0.6f);
  EXPECT_EQ(manager->GetStateIndex(), 1);
  EXPECT_TRUE(Shown("H2"));
}

struct StandCase {
  const char* what;
  LevelBuilding building;
  GridOccuiedTypes occupant;
};

class StandOverFootprint : public StageTest, public ::testing::WithParamInterface<StandCase> {};

// Every kind at every turn stands with its markers over exactly the cells its
// record names, and its entrance opens on the cell the record names.
TEST_P(StandOverFootprint, TheArrivedBuildingCoversItsFootprintAndOpensItsEntrance) {
  const LevelBuilding& b = GetParam().building;
  LevelBoard board;
  board.Buildings = {b};
  board.MyStates = {testing::Stage("One", {0}, 30.0f)};
  StartLevel(board);
  Seconds(1.5f);
  ASSERT_TRUE(Shown(b.Name));
  EXPECT_EQ(MarkedCells(b.Name), Area(b.PositionOnTheGrid, b.OccupiedArea));
  for (const Spot& cell : Area(b.PositionOnTheGrid, b.OccupiedArea))
    EXPECT_EQ(Cell(cell.first, cell.second).OccupiedType, GetParam().occupant);
  const engine::Vec2 e = b.PositionOnTheGrid + b.HalfwayOffset;
  GridBase& entrance = Cell(static_cast<int>(e.x), static_cast<int>(e.y));
  EXPECT_EQ(entrance.OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_EQ(entrance.EnterPoint, b.HalfwayEnterPointType);
  EXPECT_EQ(entrance.GetPathNode()->NodeExitPoint, b.HalfwayEnterPointType);
  ASSERT_TRUE(entrance.HalfWayRoadFix);
  EXPECT_TRUE(entrance.HalfWayRoadFix->ActiveSelf()) << "the driveway stub shows";
  const SpawnerBuilding* building = Building(b.Name).GetComponent<SpawnerBuilding>();
  EXPECT_EQ(building->HalfWayGridBase.Get(), &entrance);
  ASSERT_TRUE(building->Body);
  EXPECT_EQ(building->Body->color, SpawnerColorValue(b.SpawnerColor));
  if (building->Popup) {
    EXPECT_FALSE(building->Popup->ActiveInHierarchy()) << "an arrived building is not edited";
  }
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndTurns, StandOverFootprint,
    ::testing::Values(StandCase{"house_360", testing::House("B", 6, 6, -360), GridOccuiedTypes::HOUSE},
                      StandCase{"house_270", testing::House("B", 6, 6, -270), GridOccuiedTypes::HOUSE},
                      StandCase{"house_180", testing::House("B", 6, 6, -180), GridOccuiedTypes::HOUSE},
                      StandCase{"house_90", testing::House("B", 6, 6, -90), GridOccuiedTypes::HOUSE},
                      StandCase{"store_360", testing::GroceryStore("B", 6, 6, -360), GridOccuiedTypes::OFFICE},
                      StandCase{"store_270", testing::GroceryStore("B", 6, 6, -270), GridOccuiedTypes::OFFICE},
                      StandCase{"store_180", testing::GroceryStore("B", 6, 6, -180), GridOccuiedTypes::OFFICE},
                      StandCase{"store_90", testing::GroceryStore("B", 6, 6, -90), GridOccuiedTypes::OFFICE},
                      StandCase{"street", testing::Street("B", 6, 6), GridOccuiedTypes::MAIN_STREET}),
    [](const ::testing::TestParamInfo<StandCase>& info) { return std::string(info.param.what); });

// A store turned -90 has its entrance at pivot + (2, 2): the pivot is not beside
// it, so the road must turn towards the footprint cell on the entrance's left.
TEST_F(StageArrival, AnEntranceOnARoadLinksTheRoadToTheCellFacingTheBuilding) {
  LevelBoard board;
  board.Buildings = {testing::GroceryStore("Grocery", 4, 4, -90), testing::House("H1", 9, 9)};
  board.MyStates = {testing::Stage("One", {0, 1}, 30.0f)};
  StartLevel(board);
  Draw({{2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {8, 6}});
  Draw({{8, 8}, {8, 9}, {8, 10}});
  Seconds(1.7f);
  ASSERT_TRUE(Shown("Grocery"));
  GridDoubleRoad& entrance = Cell(6, 6);
  EXPECT_EQ(entrance.ExitPoint, PointType::left);
  bool laneToStore = false;
  for (const RoadSpline& lane : entrance.RoadSplines)
    laneToStore = laneToStore || (lane.IsActive && lane.ExitPoint == PointType::left);
  EXPECT_TRUE(laneToStore) << "a lane of the road now leads into the store";
  EXPECT_EQ(entrance.GetPathNode()->NodeExitPoint, PointType::left);

  ASSERT_TRUE(Shown("H1"));
  // The house at (9, 9) enters (8, 9) from the top: the road turns into it.
  EXPECT_EQ(Cell(8, 9).ExitPoint, PointType::top);
}

TEST_F(StageArrival, ABuildingWithNoPlaceStaysHiddenAndTheNextOneStillComes) {
  LevelBoard board;
  board.Buildings = {testing::House("Blocked", 6, 6), testing::House("Free", 10, 2)};
  board.MyStates = {testing::Stage("One", {0, 1}, 30.0f)};
  StartLevel(board);
  // Its cell and every candidate of the search are taken.
  Cell(6, 6).OccupiedType = GridOccuiedTypes::HOUSE;
  for (int k = 1; k <= 5; ++k) {
    if (k <= 4) Cell(6 + k, 6 + k).OccupiedType = GridOccuiedTypes::HOUSE;
    Cell(6 - k, 6 - k).OccupiedType = GridOccuiedTypes::HOUSE;
  }
  Seconds(1.7f);
  EXPECT_FALSE(Shown("Blocked"));
  EXPECT_TRUE(Shown("Free"));
}

// ---- the placement search ----

struct SearchCase {
  const char* what;
  std::vector<Spot> takenCells;      // occupied by other buildings
  std::vector<Spot> takenEntrances;  // another building's entrance (its node faces it)
  std::vector<Spot> roads;           // plain road cells
  std::optional<Spot> found;
};

class PlacementSearch : public StageTest, public ::testing::WithParamInterface<SearchCase> {};

// A house at p = (6, 6) turned -360: its entrance is the cell below, c + (-1, 0).
TEST_P(PlacementSearch, FindsTheFirstFreeCandidateOfItsTenStepsOrReportsNone) {
  LevelBoard board;
  board.Buildings = {testing::House("H", 6, 6)};
  board.MyStates = {testing::Stage("One", {0}, 30.0f)};
  StartLevel(board);
  for (const Spot& cell : GetParam().takenCells) Cell(cell.first, cell.second).OccupiedType = GridOccuiedTypes::HOUSE;
  for (const Spot& cell : GetParam().roads) Cell(cell.first, cell.second).OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
  for (const Spot& cell : GetParam().takenEntrances) {
    GridBase& entrance = Cell(cell.first, cell.second);
    entrance.OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
    entrance.GetPathNode()->NodeExitPoint = PointType::top;
  }
  const SpawnerPlacement& placement = *Building("H").GetComponent<SpawnerPlacement>();
  engine::Vec2 found(-1.0f);
  const bool any = StageAt(0).FindSpawnerPosition(placement, found);
  ASSERT_EQ(any, GetParam().found.has_value());
  if (any) {
    EXPECT_EQ(testing::SpotOf(found), *GetParam().found);
  }
}

std::vector<Spot> Diagonal(std::initializer_list<int> steps) {
  std::vector<Spot> cells;
  for (int k : steps) cells.push_back({6 + k, 6 + k});
  return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementSearch,
    ::testing::Values(
        SearchCase{"free_cell_is_kept", {}, {}, {}, Spot{6, 6}},
        SearchCase{"entrance_on_a_road_is_fine", {}, {}, {{5, 6}}, Spot{6, 6}},
        SearchCase{"two_taken_then_the_third", Diagonal({0, 1}), {}, {}, Spot{8, 8}},
        SearchCase{"a_blocked_entrance_ends_the_search", {{6, 6}, {6, 7}}, {}, {}, std::nullopt},
        SearchCase{"another_buildings_entrance_moves_it_on", {}, {{5, 6}}, {}, Spot{7, 7}},
        SearchCase{"a_later_candidate_never_takes_a_driveway", {{6, 6}}, {{6, 7}}, {}, std::nullopt},
        // Up the diagonal p + (1, 1) .. p + (4, 4), then down p - (1, 1) .. p - (5, 5).
        SearchCase{"down_the_diagonal_after_the_top", Diagonal({0, 1, 2, 3, 4, -1, -2}), {}, {}, Spot{3, 3}},
        SearchCase{"the_fifth_step_up_is_never_tried", Diagonal({0, 1, 2, 3, 4, -1, -2, -3, -4, -5}), {}, {},
                   std::nullopt}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.what); });

// A later candidate whose entrance is a road cell that another building's driveway
// already ends on is no place for a building: it would take over that driveway.
TEST_F(StageArrival, ACandidateWhoseEntranceIsAnotherBuildingsDrivewayEndsTheSearch) {
  LevelBoard board;
  // The neighbour at (5, 7) turned -180 enters (6, 7) from the bottom.
  board.Buildings = {testing::House("Neighbour", 5, 7, -180), testing::House("H", 6, 6)};
  board.MyStates = {testing::Stage("One", {0, 1}, 30.0f)};
  StartLevel(board);
  // The road runs over H's own cell (6, 6) and the neighbour's entrance (6, 7).
  Draw({{6, 5}, {6, 6}, {6, 7}, {6, 8}, {6, 9}});
  Seconds(1.7f);
  ASSERT_TRUE(Shown("Neighbour"));
  ASSERT_EQ(Cell(6, 7).GetPathNode()->NodeExitPoint, PointType::bottom);
  // H's first candidate (7, 7) has a free footprint, but its entrance (6, 7) is the
  // neighbour's driveway: the search ends there.
  EXPECT_FALSE(Shown("H"));
  EXPECT_EQ(Cell(6, 7).GetPathNode()->NodeExitPoint, PointType::bottom) << "the neighbour keeps its driveway";
}

}  // namespace
}  // namespace town
