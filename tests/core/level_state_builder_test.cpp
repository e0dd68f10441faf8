// The stage builder: a level's board becomes the stage manager, its stages and its
// hidden buildings below the placed root; every shipped level builds without a
// problem and, started through level start, brings every building onto the cells
// its file names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/store.h"
#include "core/level_catalogue.h"
#include "core/level_manager.h"
#include "level_state_fixture.h"
#include "level_test_content.h"
#include "persistence/save_load.h"
#include "support/temp_folder.h"
#include "traffic/spawn_point_controller.h"

namespace town {
namespace {

using testing::StageTest;

TEST(StagePattern, TripLettersBecomePatternEntriesOfTheirKind) {
  EXPECT_EQ(StageBoardBuilder::PatternEntries("GGC"), (std::vector<std::string>{"G-0", "G-1", "C-2"}));
  EXPECT_EQ(StageBoardBuilder::PatternEntries("E"), (std::vector<std::string>{"E-0"}));
  EXPECT_TRUE(StageBoardBuilder::PatternEntries("").empty());
}

class StageBuilder : public StageTest {};

TEST_F(StageBuilder, TheRootHoldsTheManagerItsStagesAndEveryBuildingHidden) {
  LevelBoard board;
  board.Buildings = {testing::Street("Street", 2, 10), testing::GroceryStore("Grocery", 8, 4, -90),
                     testing::House("H1", 3, 3, -180, "GCE")};
  board.Buildings[1].StoreType = StoreTypes::CLOTHES;
  board.Buildings[1].SpawnerColor = SpawnerColors::ORANGE;
  board.MyStates = {testing::Stage("One", {0, 1}, 10.0f), testing::Stage("Two", {2}, 20.0f)};
  board.MyStates[1].UseRedCarCountCondition = true;
  board.MyStates[1].RedCarCountCheckValue = 4;
  board.MyStates[1].CameraStateData.XMaxBoundry = 321.0f;
  StartLevel(board);

  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->MyStates.size(), 2u);
  const LevelStateBase& two = StageAt(1);
  EXPECT_EQ(two.StateName, "Two");
  EXPECT_EQ(two.TimeCheckValue, 20.0f);
  EXPECT_TRUE(two.UseRedCarCountCondition);
  EXPECT_EQ(two.RedCarCountCheckValue, 4);
  EXPECT_EQ(two.CameraStateData.XMaxBoundry, 321.0f);
  ASSERT_EQ(StageAt(0).StateObjectList.size(), 2u);
  EXPECT_EQ(StageAt(0).StateObjectList[1].Get(), &Building("Grocery"));

  for (const char* name : {"Street", "Grocery", "H1"}) EXPECT_FALSE(Shown(name)) << name;
  const Store* store = Building("Grocery").GetComponent<Store>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->StoreType, StoreTypes::CLOTHES);
  EXPECT_EQ(store->Rotation, -90);
  const SpawnerPlacement* house = Building("H1").GetComponent<SpawnerPlacement>();
  EXPECT_EQ(testing::SpotOf(house->PositionOnTheGrid), (testing::Spot{3, 3}));
  EXPECT_EQ(testing::SpotOf(house->HalfwayOffset), (testing::Spot{1, 0}));
  EXPECT_EQ(house->HalfwayEnterPointType, PointType::bottom);
  EXPECT_EQ(Building("Grocery").GetComponent<SpawnerPlacement>()->SpawnerColor, SpawnerColors::ORANGE);
  if (const auto* scheduler = dynamic_cast<const SpawnPointController*>(house)) {
    EXPECT_EQ(scheduler->SpawnerType, GridOccuiedTypes::HOUSE);
    EXPECT_EQ(scheduler->TargetPattern, (std::vector<std::string>{"G-0", "C-1", "E-2"}));
  }
}

TEST_F(StageBuilder, ABuildingWhoseTemplateIsMissingOrOfAnotherKindIsReportedAndLeftOut) {
  LevelBoard board;
  board.Buildings = {testing::House("H1", 3, 3), testing::House("Odd", 6, 6), testing::House("Wrong", 9, 9)};
  board.Buildings[1].Template = "Castle";
  board.Buildings[2].Kind = BuildingKind::STORE;  // a house template named for a store
  board.MyStates = {testing::Stage("One", {0, 1, 2}, 10.0f)};
  level.levelPrefab = std::make_shared<LevelBoard>(board);
  Build(14, 14);
  engine::GameObject& boardRoot = scene.CreateObject("Board");
  builder.BuildBoard(level, boardRoot);
  ASSERT_EQ(builder.Problems().size(), 2u);
  EXPECT_NE(builder.Problems()[0].find("Castle"), std::string::npos);
  EXPECT_NE(builder.Problems()[1].find("Wrong"), std::string::npos);
  const LevelStateManager* built = boardRoot.GetComponent<LevelStateManager>();
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(built->MyStates.front()->StateObjectList.size(), 1u) << "the stage keeps the building that was built";
  Frames(1);
  EXPECT_EQ(boardRoot.GetTransform().ChildCount(), 1);
}

// Every shipped level, started as the game starts it, builds without a problem and
// brings each of its buildings onto the cells its file names, stage after stage.
class ShippedLevelStages : public StageTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    SaveLoad::ResetInMemory();
    SaveLoad::Configure(folder.Path(), &log);
  }
  void TearDown() override {
    SaveLoad::ResetInMemory();
    SaveLoad::Configure({}, nullptr);
  }
  engine::TempFolder folder;
};

TEST_P(ShippedLevelStages, BuildsAndBringsEveryBuildingOntoItsAuthoredCells) {
  std::vector<ContentError> errors;
  std::vector<LevelPatternData> catalogue = LoadLevelCatalogue(testing::ShippedLevelsFolder(), errors, &log);
  for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
  ASSERT_EQ(catalogue.size(), 7u);
  const int index = GetParam();
  SaveLoad::Save(SaveKeys::_level.Key, index + 1);  // level L plays index L - 1 of the built-in order
  // The builder as the level scene makes it, from the shipped templates folder.
  errors.clear();
  BuildingTemplates templates =
      BuildingTemplates::Load(testing::ShippedCellTemplatePath().parent_path(), errors);
  for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
  ASSERT_TRUE(templates.House && templates.Store3x2 && templates.MainStreet);
  const auto shared = std::make_shared<StageBoardBuilder>(std::move(templates), &log);
  engine::GameObject& levels = scene.CreateObject("Levels");
  engine::GameObject& object = scene.CreateObject("LevelManager");
  object.SetActive(false);
  LevelManager& start = object.AddComponent<LevelManager>(std::move(catalogue), &log);
  start.Levels = &levels;
  engine::GameObject& loading = scene.CreateObject("Loading");
  start.LoadingUi = &loading;
  start.Labels.LevelText = &scene.CreateObject("LevelText").AddComponent<engine::Label>();
  start.SetBoardBuilder(shared);
  object.SetActive(true);
  for (const std::string& problem : shared->Problems()) ADD_FAILURE() << problem;
  const LevelPatternData* played = start.CurrentLevel();
  ASSERT_NE(played, nullptr);
  engine::GameObject* board = start.Board.Get();
  ASSERT_NE(board, nullptr);
  LevelStateManager* stages = board->GetComponent<LevelStateManager>();
  ASSERT_NE(stages, nullptr);
  const LevelBoard& file = *played->levelPrefab;
  ASSERT_EQ(stages->MyStates.size(), file.MyStates.size());
  ASSERT_EQ(board->GetTransform().ChildCount(), static_cast<int>(file.Buildings.size()));
  std::vector<engine::GameObject*> buildings;
  for (engine::Transform* child : board->GetTransform().Children()) {
    buildings.push_back(&child->Owner());
    EXPECT_FALSE(child->Owner().ActiveSelf()) << child->Owner().Name() << " starts hidden";
  }

  Seconds(0.5f);
  EXPECT_TRUE(loading.ActiveSelf());
  Seconds(0.6f);
  // A second in, the stage manager fills the start-of-level panel.
  EXPECT_FALSE(loading.ActiveSelf());
  EXPECT_EQ(start.Labels.LevelText->text, LevelManager::LevelLabel(index == 0, index + 1));
  for (size_t s = 0; s < file.MyStates.size(); ++s) {
    if (s > 0) stages->ChangeState(false);
    Seconds(0.25f * static_cast<float>(file.MyStates[s].StateObjectList.size()) + 0.1f);
  }
  for (size_t b = 0; b < file.Buildings.size(); ++b) {
    const LevelBuilding& authored = file.Buildings[b];
    ASSERT_TRUE(buildings[b]->ActiveSelf()) << played->levelName << ": " << authored.Name << " did not arrive";
    std::set<testing::Spot> marked;
    for (const auto& point : buildings[b]->GetComponent<SpawnerBuilding>()->AreaPoints)
      marked.insert(testing::SpotOf(grid->GetGridBaseFromTransform(&point->GetTransform())));
    EXPECT_EQ(marked, Area(authored.PositionOnTheGrid, authored.OccupiedArea))
        << played->levelName << ": " << authored.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedLevelStages, ::testing::Range(0, 7));

}  // namespace
}  // namespace town
