// The grid build, the cell lookups and availability rules, the singleton and the
// per-frame grid lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/input.h"
#include "engine/ui_canvas.h"
#include "engine/ui_rect.h"
#include "engine/ui_system.h"
#include "engine/ui_widgets.h"
#include "engine/visual.h"
#include "traffic/path_node.h"

namespace town::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using O = GridOccuiedTypes;

constexpr float kTight = 1e-4f;

void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTight);
  EXPECT_NEAR(actual.y, expected.y, kTight);
  EXPECT_NEAR(actual.z, expected.z, kTight);
}

TEST_F(BoardTest, AFifteenByFifteenBuildPlacesEachCellByItsIndices) {
  grid->SetGridPlacement({5, 3, -7}, {100, 9, 40});
  Build(15, 15);
  ASSERT_EQ(grid->AllList.size(), 225u);
  const GridBase* cell = grid->AllList[3 * 15 + 7].Get();
  EXPECT_EQ(cell->GridRowColumn, engine::Vec2(3, 7));
  EXPECT_EQ(cell->Owner().Name(), "Row_3,Column_7");
  // Second index along x, first along z, edge 20; the board lies at height 0.
  ExpectNear(cell->GetTransform().Position(), {5 + 100 + 140, 0, -7 + 40 + 60});
  ExpectNear(grid->GetGridWorldPosition({3, 7}), cell->GetTransform().Position());
  EXPECT_EQ(grid->GetGridBaseAtIndex({3, 7}), cell);
  EXPECT_EQ(grid->GridColumnCount, 15);
  EXPECT_EQ(grid->GridRowCount, 15);
}

TEST_F(BoardTest, TheFirstIndexRunsOverTheColumnCountInTheOuterLoop) {
  Build(3, 4);  // 3 values of the second index, 4 of the first
  std::vector<std::string> names;
  for (const auto& cell : grid->AllList) names.push_back(cell->Owner().Name());
  EXPECT_THAT(names, ElementsAreArray({"Row_0,Column_0", "Row_0,Column_1", "Row_0,Column_2", "Row_1,Column_0",
                                       "Row_1,Column_1", "Row_1,Column_2", "Row_2,Column_0", "Row_2,Column_1",
                                       "Row_2,Column_2", "Row_3,Column_0", "Row_3,Column_1", "Row_3,Column_2"}));
  EXPECT_EQ(grid->GetGridBaseAtIndex({0, 3}), nullptr);
  EXPECT_NE(grid->GetGridBaseAtIndex({3, 0}), nullptr);
}

TEST_F(BoardTest, TheGridLineIsScaledToTheCellAndShownWhileThePointerIsDown) {
  Build(2, 2);
  const engine::Transform& line = *grid->AllList[0]->GetTransform().Child(0);
  EXPECT_EQ(line.LocalScale(), engine::Vec3(20, 0, 20));
  const engine::Visual& renderer = *line.Owner().GetComponent<engine::Visual>();
  EXPECT_FALSE(renderer.Enabled());
  auto& input = scene.System<engine::Input>();
  input.PushFingerDown(0, {100, 100});
  scene.Step(1.0f / 60);
  EXPECT_TRUE(renderer.Enabled());
  input.PushFingerUp(0, {100, 100});
  scene.Step(1.0f / 60);
  EXPECT_FALSE(renderer.Enabled());
}

TEST_F(BoardTest, ATouchOnTheUserInterfaceLeavesTheGridLinesAlone) {
  Build(2, 2);
  scene.System<engine::UiSystem>().SetScreenSize({1280, 720});
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::UiCanvas>();
  engine::GameObject& panel = scene.CreateObject("Panel", &canvas.GetTransform());
  panel.AddComponent<engine::UiRect>().Pin({0, 0}, {0, 0}, {200, 200});
  panel.AddComponent<engine::Image>();
  const engine::Visual& renderer = *grid->AllList[0]->GetTransform().Child(0)->Owner().GetComponent<engine::Visual>();
  auto& input = scene.System<engine::Input>();
  input.PushFingerDown(0, {100, 100});
  scene.Step(1.0f / 60);
  EXPECT_TRUE(grid->PointerOverUI());
  EXPECT_FALSE(renderer.Enabled());
  input.PushFingerUp(0, {100, 100});
  scene.Step(1.0f / 60);
  input.PushFingerDown(1, {900, 500});
  scene.Step(1.0f / 60);
  EXPECT_FALSE(grid->PointerOverUI());
  EXPECT_TRUE(renderer.Enabled());
}

TEST_F(BoardTest, PathNodesTakeTheirCellsIndicesSwappedWhenTheyStart) {
  Build(5, 5);
  scene.Step(1.0f / 60);
  const PathNode* node = Cell(3, 1).GetPathNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->X, 1);
  EXPECT_EQ(node->Y, 3);
  EXPECT_EQ(node->GridBase(), &Cell(3, 1));
  EXPECT_EQ(node->NodeExitPoint, PointType::none);
}

TEST_F(BoardTest, APlacementMarkerShowsOnlyInTheFrameThatAskedForIt) {
  Build(3, 3);
  scene.Step(1.0f / 60);
  PathNode& node = *Cell(1, 1).GetPathNode();
  ASSERT_TRUE(node.AvailableForSpawnIndicator && node.NotAvailableForSpawnIndicator);
  node.EnableAvailabilityIndicator(false);
  EXPECT_FALSE(node.AvailableForSpawnIndicator->ActiveSelf());
  EXPECT_TRUE(node.NotAvailableForSpawnIndicator->ActiveSelf());
  node.EnableAvailabilityIndicator(true);
  EXPECT_TRUE(node.AvailableForSpawnIndicator->ActiveSelf());
  EXPECT_FALSE(node.NotAvailableForSpawnIndicator->ActiveSelf());
  scene.Step(1.0f / 60);
  EXPECT_FALSE(node.AvailableForSpawnIndicator->ActiveSelf());
  EXPECT_FALSE(node.NotAvailableForSpawnIndicator->ActiveSelf());
}

struct AvailabilityCase {
  const char* what;
  O occupant;
  PointType nodeExit;
  bool entrance;  // CheckGridAvailability
  bool halfWay;   // CheckHalfWayGridAvailability
};

class Availability : public BoardTest, public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(Availability, OfAnEntranceCell) {
  const AvailabilityCase& c = GetParam();
  Build(4, 4);
  grid->SetGridOccupied({2, 1}, c.occupant);
  Cell(2, 1).GetPathNode()->NodeExitPoint = c.nodeExit;
  EXPECT_EQ(grid->CheckGridAvailability({2, 1}), c.entrance);
  EXPECT_EQ(grid->CheckHalfWayGridAvailability({2, 1}), c.halfWay);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, Availability,
    ::testing::Values(AvailabilityCase{"Empty", O::NONE, PointType::none, true, true},
                      AvailabilityCase{"Road", O::TWO_WAY_ROAD, PointType::none, true, true},
                      AvailabilityCase{"RoadAtAnotherEntrance", O::TWO_WAY_ROAD, PointType::left, true, false},
                      AvailabilityCase{"HalfWay", O::HALF_WAY_ROAD, PointType::none, false, false},
                      AvailabilityCase{"House", O::HOUSE, PointType::none, false, false},
                      AvailabilityCase{"Office", O::OFFICE, PointType::none, false, false},
                      AvailabilityCase{"MainStreet", O::MAIN_STREET, PointType::none, false, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BoardTest, NoCellOffTheBoardIsAvailableAndSettingItChangesNothing) {
  Build(4, 4);
  for (const engine::Vec2 off : {engine::Vec2(-1, 0), engine::Vec2(4, 0), engine::Vec2(0, 4), engine::Vec2(1.5f, 1)}) {
    EXPECT_FALSE(grid->CheckGridAvailability(off));
    EXPECT_FALSE(grid->CheckHalfWayGridAvailability(off));
    EXPECT_EQ(grid->GetGridWorldPosition(off), engine::Vec3(0));
    grid->SetGridOccupied(off, O::HOUSE);
  }
  for (const auto& cell : grid->AllList) EXPECT_EQ(cell->OccupiedType, O::NONE);
}

TEST_F(BoardTest, ASpawnerAreaNeedsItsPivotAndEveryCellOfItEmpty) {
  Build(10, 10);
  EXPECT_TRUE(grid->CheckSpawnerPositionAvailability({4, 4}, {2, 3}));
  for (int i = 4; i <= 5; ++i)
    for (int j = 4; j <= 6; ++j) {
      grid->SetGridOccupied({i, j}, O::TWO_WAY_ROAD);
      EXPECT_FALSE(grid->CheckSpawnerPositionAvailability({4, 4}, {2, 3})) << i << "," << j;
      grid->SetGridOccupied({i, j}, O::NONE);
    }
  // Just outside the area does not count.
  grid->SetGridOccupied({6, 4}, O::OFFICE);
  grid->SetGridOccupied({4, 7}, O::OFFICE);
  EXPECT_TRUE(grid->CheckSpawnerPositionAvailability({4, 4}, {2, 3}));
  // Running off the board fails.
  EXPECT_FALSE(grid->CheckSpawnerPositionAvailability({8, 8}, {2, 3}));
  EXPECT_FALSE(grid->CheckSpawnerPositionAvailability({-1, 0}, {1, 1}));
}

TEST_F(BoardTest, AMarkerFindsTheFirstCellWithinOneAndAHalfUnits) {
  Build(5, 5);
  engine::GameObject& marker = scene.CreateObject("Marker");
  const engine::Vec3 centre = Cell(3, 2).GetTransform().Position();
  marker.GetTransform().SetPosition(centre + engine::Vec3(1.0f, 0.0f, -1.0f));
  EXPECT_EQ(grid->GetGridBaseFromTransform(&marker.GetTransform()), &Cell(3, 2));
  EXPECT_EQ(grid->GetGridBaseHalfWay(&marker.GetTransform()), &Cell(3, 2));
  marker.GetTransform().SetPosition(centre + engine::Vec3(0.0f, 0.0f, 2.0f));  // 2 from every centre
  EXPECT_EQ(grid->GetGridBaseFromTransform(&marker.GetTransform()), nullptr);
  marker.GetTransform().SetPosition(centre + engine::Vec3(0.0f, 1.6f, 0.0f));  // the distance counts height too
  EXPECT_EQ(grid->GetGridBaseHalfWay(&marker.GetTransform()), nullptr);
  EXPECT_EQ(grid->GetGridBaseFromTransform(nullptr), nullptr);
}

TEST_F(BoardTest, TheNearestRoadCellWinsAndATieGoesToTheEarlierCell) {
  Build(5, 5);
  engine::GameObject& point = scene.CreateObject("Point");
  point.GetTransform().SetPosition((Cell(2, 2).GetTransform().Position() + Cell(2, 3).GetTransform().Position()) *
                                   0.5f);
  EXPECT_EQ(grid->GetNearestTwoRoad(&point.GetTransform()), nullptr);
  grid->SetGridOccupied({2, 3}, O::TWO_WAY_ROAD);
  grid->SetGridOccupied({2, 2}, O::TWO_WAY_ROAD);
  grid->SetGridOccupied({4, 4}, O::HALF_WAY_ROAD);
  EXPECT_EQ(grid->GetNearestTwoRoad(&point.GetTransform()), &Cell(2, 2));
  point.GetTransform().SetPosition(Cell(4, 4).GetTransform().Position());
  EXPECT_EQ(grid->GetNearestTwoRoad(&point.GetTransform()), &Cell(2, 3));
  point.GetTransform().SetPosition({20000, 0, 0});
  EXPECT_EQ(grid->GetNearestTwoRoad(&point.GetTransform()), nullptr);
}

TEST_F(BoardTest, TheInitialRoadIsLaidStepByStepThroughTheRoadDrawingTool) {
  Build(16, 16);
  const GridDoubleRoad& start = Cell(0, 15);
  EXPECT_EQ(start.ExitPoint, PointType::top);
  EXPECT_EQ(start.EditEnterPoint, PointType::bottom);
  EXPECT_EQ(start.EnterPoint, PointType::bottom);
  EXPECT_TRUE(start.HalfWayRoadFix->ActiveSelf()) << "the start cell's driveway stub";
  std::vector<std::string> expected;
  for (int i = 1; i <= 14; ++i) {
    expected.push_back("current Row_" + std::to_string(i - 1) + ",Column_15");
    expected.push_back("connect Row_" + std::to_string(i) + ",Column_15");
  }
  EXPECT_THAT(drawing->calls, ElementsAreArray(expected));
  // Linked as drawing links: a straight road up to the open end at (14, 15).
  for (int i = 0; i <= 13; ++i) {
    EXPECT_EQ(Cell(i, 15).OccupiedType, O::TWO_WAY_ROAD) << i;
    EXPECT_THAT(ActiveLanes(Cell(i, 15).RoadSplines),
                ::testing::UnorderedElementsAreArray(TwoWay({{PointType::bottom, PointType::top}})))
        << i;
  }
  EXPECT_EQ(Cell(14, 15).OccupiedType, O::HALF_WAY_ROAD);
  EXPECT_EQ(Cell(15, 15).OccupiedType, O::NONE);
  EXPECT_EQ(Cell(1, 14).OccupiedType, O::NONE);
}

TEST_F(BoardTest, ALevelMayMoveTheInitialRoad) {
  grid->SetInitialRoad({2, 99}, {5, 1});  // the start's second index is not used
  Build(4, 8);
  EXPECT_EQ(Cell(2, 1).OccupiedType, O::TWO_WAY_ROAD);
  EXPECT_EQ(Cell(3, 1).OccupiedType, O::TWO_WAY_ROAD);
  EXPECT_EQ(Cell(4, 1).OccupiedType, O::HALF_WAY_ROAD);
  EXPECT_EQ(drawing->calls.size(), 4u);
}

TEST(GridBuild, WithoutARoadDrawingToolTheInitialRoadStopsAtItsStartCell) {
  engine::Scene scene;
  engine::Log log;
  GridManager& grid = scene.CreateObject("GridManager").AddComponent<GridManager>(&log);
  grid.SetGridPiece(ShippedCellTemplate());
  grid.InitGrid(16, 16);
  EXPECT_EQ(grid.AllList.size(), 256u);
  EXPECT_EQ(grid.GetGridBaseAtIndex({0, 15})->OccupiedType, O::HALF_WAY_ROAD);
  EXPECT_EQ(grid.GetGridBaseAtIndex({1, 15})->OccupiedType, O::NONE);
  EXPECT_TRUE(log.Contains("no road-drawing tool"));
}

TEST(GridBuild, WithoutACellTemplateTheBoardStaysEmptyAndSaysWhy) {
  engine::Scene scene;
  engine::Log log;
  GridManager& grid = scene.CreateObject("GridManager").AddComponent<GridManager>(&log);
  grid.InitGrid(5, 5);
  EXPECT_THAT(grid.AllList, IsEmpty());
  EXPECT_TRUE(log.Contains("no cell template"));
  EXPECT_EQ(grid.GetGridBaseAtIndex({0, 0}), nullptr);
}

TEST(GridManagerInstance, ASecondGridSwitchesItselfOffAndTheFirstClearsTheInstanceWhenItGoes) {
  engine::Scene scene;
  GridManager& first = scene.CreateObject("Grid A").AddComponent<GridManager>();
  EXPECT_EQ(GridManager::Instance, &first);
  engine::GameObject& second = scene.CreateObject("Grid B");
  second.AddComponent<GridManager>();
  EXPECT_EQ(GridManager::Instance, &first);
  EXPECT_FALSE(second.ActiveSelf());
  scene.Step(1.0f / 60);
  EXPECT_EQ(scene.FindAll<GridManager>(true).size(), 1u);
  scene.Destroy(first.Owner());
  scene.Step(1.0f / 60);
  EXPECT_EQ(GridManager::Instance, nullptr);
}

}  // namespace
}  // namespace town::testing
