// Level start: which level a saved level number plays under a level order, the
// tutorial flag and the start-of-level labels, the fallbacks when the order or the
// saved number is unusable, and the board and grid that the start places.
#include "core/level_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/grid_base.h"
#include "core/game_manager.h"
#include "core/global_variables.h"
#include "core/level_catalogue.h"
#include "economy/day_management.h"
#include "economy/tools_manager.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui_rect.h"
#include "level_test_content.h"
#include "persistence/save_load.h"
#include "support/temp_folder.h"

namespace town {
namespace {

constexpr const char* kBuiltInOrder = "Tutorial/L1/L2/L3/L4/L5/L6";

// A catalogue entry whose record tells the entries apart.
LevelPatternData Entry(const std::string& name, int tag) {
  LevelPatternData entry;
  entry.levelName = name;
  entry.levelScriptable.TargetMoney = tag;
  entry.levelPrefab = std::make_shared<LevelBoard>();
  return entry;
}

std::vector<LevelPatternData> NamedCatalogue(const std::vector<std::string>& names) {
  std::vector<LevelPatternData> catalogue;
  for (const std::string& name : names) catalogue.push_back(Entry(name, static_cast<int>(catalogue.size())));
  return catalogue;
}

std::vector<LevelPatternData> BuiltInNames() {
  return NamedCatalogue({"Tutorial", "L1", "L2", "L3", "L4", "L5", "L6"});
}

class LevelStart : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveLoad::ResetInMemory();
    SaveLoad::Configure(folder_.Path(), &log_);
    GlobalVariables::Reset();
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    GameManager::Reset();
  }
  void TearDown() override {
    scene_.reset();
    GlobalVariables::Reset();
    GameManager::Reset();
    SaveLoad::ResetInMemory();
    SaveLoad::Configure({}, nullptr);
  }

  void SetOrder(const std::string& order) { GlobalVariables::RemoteConfig->RemoteLevelPattern = order; }

  // The level manager as the game scene makes it, after `saved` was stored as the level
  // to play; `wire` sets its authored references before it wakes.
  LevelManager& Start(int saved, std::vector<LevelPatternData> catalogue,
                      const std::function<void(LevelManager&)>& wire = {}) {
    SaveLoad::Save(SaveKeys::_level.Key, saved);
    engine::GameObject& object = scene_->CreateObject("LevelManager");
    object.SetActive(false);
    LevelManager& manager = object.AddComponent<LevelManager>(std::move(catalogue), &log_);
    if (wire) wire(manager);
    object.SetActive(true);
    return manager;
  }

  GridManager& AddGrid() {
    GridManager& grid = scene_->CreateObject("Grid").AddComponent<GridManager>(&log_);
    grid.SetGridPiece(testing::ShippedCellTemplate());
    return grid;
  }

  bool Logged(const std::string& part) const {
    for (const std::string& line : log_.Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  engine::TempFolder folder_;
  engine::Log log_;
  std::unique_ptr<engine::Scene> scene_ = std::make_unique<engine::Scene>();
};

struct OrderCase {
  int saved;
  int index;
  const char* name;
  bool tutorial;
  const char* label;
};

TEST_F(LevelStart, SavedLevelNumbersPlayTheirPlaceInTheBuiltInOrder) {
  const OrderCase cases[] = {{1, 0, "Tutorial", true, "TUTORIAL"},
                             {2, 1, "L1", false, "LEVEL 2"},
                             {7, 6, "L6", false, "LEVEL 7"},
                             {8, 1, "L1", false, "LEVEL 8"},
                             {13, 6, "L6", false, "LEVEL 13"},
                             {14, 0, "Tutorial", false, "LEVEL 14"},
                             {15, 1, "L1", false, "LEVEL 15"},
                             // Below 1 is not a level: it plays as level 1 (and so as the tutorial).
                             {0, 0, "Tutorial", true, "TUTORIAL"},
                             {-4, 0, "Tutorial", true, "TUTORIAL"}};
  for (const OrderCase& c : cases) {
    SCOPED_TRACE("saved level " + std::to_string(c.saved));
    scene_ = std::make_unique<engine::Scene>();
    SetOrder(kBuiltInOrder);
    engine::Label* levelText = nullptr;
    LevelManager& manager = Start(c.saved, BuiltInNames(), [&](LevelManager& m) {
      levelText = &scene_->CreateObject("LevelText").AddComponent<engine::Label>();
      m.Labels.LevelText = levelText;
    });
    ASSERT_EQ(manager.allLevels.size(), 7u);
    EXPECT_EQ(manager.currentLevel, c.index);
    EXPECT_EQ(manager.CurrentLevel()->levelName, c.name);
    EXPECT_EQ(manager.IsTutorial, c.tutorial);
    EXPECT_EQ(manager.startLevel, std::max(c.saved, 1));
    EXPECT_EQ(manager.GetCurrentLevel(), std::max(c.saved, 1));
    EXPECT_EQ(manager._currentLevel.Value(), c.index);
    EXPECT_TRUE(GameManager::Instance().isPlaying);
    manager.SetMainMenuUis();
    EXPECT_EQ(levelText->text, c.label);
  }
}

TEST_F(LevelStart, TheOrderKeepsOnlyCatalogueNamesAndRepeatsThoseListedTwice) {
  struct Case {
    const char* order;
    std::vector<std::string> played;  // levels 1, 2, 3 ...
  } cases[] = {
      // N = 2: past the end, level L plays L mod N.
      {"Tutorial/L1/Nowhere", {"Tutorial", "L1", "L1", "Tutorial"}},
      {"L1/L1/L2", {"L1", "L1", "L2"}},
      {"L2/ L1/l1/L1", {"L2", "L1", "L1"}},  // names match exactly, spaces and case included
  };
  for (const Case& c : cases) {
    for (size_t level = 1; level <= c.played.size(); ++level) {
      SCOPED_TRACE(std::string(c.order) + ", level " + std::to_string(level));
      scene_ = std::make_unique<engine::Scene>();
      SetOrder(c.order);
      LevelManager& manager = Start(static_cast<int>(level), BuiltInNames());
      EXPECT_EQ(manager.CurrentLevel()->levelName, c.played[level - 1]);
      EXPECT_EQ(manager.IsTutorial, level == 1);
    }
  }
  SetOrder("Tutorial/L1/Nowhere");
  scene_ = std::make_unique<engine::Scene>();
  EXPECT_EQ(Start(1, BuiltInNames()).allLevels.size(), 2u);
}

TEST_F(LevelStart, AnOrderWithNoCatalogueNameFallsBackToTheBuiltInOrder) {
  SetOrder("Nowhere/Else");
  LevelManager& manager = Start(3, BuiltInNames());
  EXPECT_EQ(manager.allLevels.size(), 7u);
  EXPECT_EQ(manager.CurrentLevel()->levelName, "L2");
  EXPECT_TRUE(Logged("using the built-in order"));
}

TEST_F(LevelStart, WithNoPlayableLevelAtAllTheGameStopsWithAnError) {
  SetOrder("Nowhere");
  LevelManager& manager = Start(5, NamedCatalogue({"Other", "Names"}));
  EXPECT_FALSE(manager.HasLevel());
  EXPECT_EQ(manager.CurrentLevel(), nullptr);
  EXPECT_FALSE(GameManager::Instance().isPlaying);
  EXPECT_FALSE(manager.Board);
  EXPECT_TRUE(Logged("no level can start"));
}

TEST_F(LevelStart, CatalogueChecksTrimNamesAndFlagAnyUnknownPiece) {
  SetOrder(kBuiltInOrder);
  LevelManager& manager = Start(1, BuiltInNames());
  EXPECT_TRUE(manager.isAnyLevel(" L1 "));
  EXPECT_FALSE(manager.isAnyLevel("l1"));
  EXPECT_FALSE(manager.isAnyWrongLevel(kBuiltInOrder));
  EXPECT_FALSE(manager.isAnyWrongLevel("L1 / L2"));
  EXPECT_TRUE(manager.isAnyWrongLevel("Tutorial/L9"));
  EXPECT_TRUE(manager.isAnyWrongLevel("Tutorial//L1"));
  const size_t before = manager.allLevels.size();
  manager.SetLevel(" L1");
  EXPECT_EQ(manager.allLevels.size(), before);
}

TEST_F(LevelStart, StartOfLevelLabelsComeFromTheDayCycle) {
  SetOrder(kBuiltInOrder);
  DayManagement& day = scene_->CreateObject("Day").AddComponent<DayManagement>();
  day.MaxCost = 7000;
  day.MaxDay = 10;
  day.CurrentMoney = 2500;
  day.TargetHouse = 20;
  engine::GameObject& loading = scene_->CreateObject("Loading");
  LevelStartLabels labels;
  auto label = [&](const char* name) { return &scene_->CreateObject(name).AddComponent<engine::Label>(); };
  engine::Label* money = label("Money");
  engine::Label* days = label("Days");
  engine::Label* first = label("First");
  engine::Label* houses = label("Houses");
  engine::Label* level = label("Level");
  LevelManager& manager = Start(4, BuiltInNames(), [&](LevelManager& m) {
    m.LoadingUi = &loading;
    m.Labels = {level, money, houses, days, first};
  });
  EXPECT_TRUE(loading.ActiveSelf());
  manager.SetMainMenuUis();
  EXPECT_FALSE(loading.ActiveSelf());
  EXPECT_EQ(level->text, "LEVEL 4");
  EXPECT_EQ(money->text, "7000$");
  EXPECT_EQ(days->text, "10");
  EXPECT_EQ(first->text, "2500$");
  EXPECT_EQ(houses->text, "20");
}

TEST_F(LevelStart, TheBottomPanelMakesRoomForABannerOnlyWhenAdvertisementsShow) {
  struct Case {
    int bannerActive;
    int allAds;  // -1: not stored
    float y;
  } cases[] = {{1, -1, 371.0f}, {1, 1, 371.0f}, {1, 0, 190.0f}, {0, 1, 190.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("BannerActive " + std::to_string(c.bannerActive) + ", AllAds " + std::to_string(c.allAds));
    scene_ = std::make_unique<engine::Scene>();
    SetOrder(kBuiltInOrder);
    GlobalVariables::RemoteConfig->BannerActive = c.bannerActive;
    engine::Prefs prefs;  // in memory only
    if (c.allAds >= 0) prefs.SetInt("AllAds", c.allAds);
    engine::UiRect& panel = scene_->CreateObject("Bottom").AddComponent<engine::UiRect>();
    panel.anchoredPosition = {12.0f, 40.0f};
    Start(2, BuiltInNames(), [&](LevelManager& m) {
      m.bottomPanel = &panel;
      m.SetPrefs(&prefs);
    });
    EXPECT_EQ(panel.anchoredPosition.x, 12.0f);
    EXPECT_EQ(panel.anchoredPosition.y, c.y);
  }
}

TEST_F(LevelStart, TheBoardStandsAtTheRecordsOffsetAndAZeroRotationMeansNone) {
  struct Case {
    engine::Quat rotation;  // w, x, y, z
    engine::Quat placed;
  } cases[] = {
      {engine::Quat(0.0f, 0.0f, 0.0f, 0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)},
      {engine::Quat(0.70710677f, 0.0f, 0.70710677f, 0.0f), engine::Quat(0.70710677f, 0.0f, 0.70710677f, 0.0f)},
  };
  for (const Case& c : cases) {
    scene_ = std::make_unique<engine::Scene>();
    SetOrder("L1");
    std::vector<LevelPatternData> catalogue = NamedCatalogue({"L1"});
    catalogue[0].levelScriptable.Offset = {100.0f, 0.0f, 40.0f};
    catalogue[0].levelScriptable.OffSetRotation = c.rotation;
    engine::GameObject& levels = scene_->CreateObject("Levels");
    LevelManager& manager = Start(2, catalogue, [&](LevelManager& m) { m.Levels = &levels; });
    ASSERT_TRUE(manager.Board);
    const engine::Transform& board = manager.Board->GetTransform();
    EXPECT_EQ(board.Parent(), &levels.GetTransform());
    EXPECT_NEAR(glm::length(board.Position() - engine::Vec3(100.0f, 0.0f, 40.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(board.Rotation(), c.placed)), 1.0f, 1e-5f);
  }
}

TEST_F(LevelStart, TheGridIsBuiltToTheRecordWithTheBoardsInitialRoadAndTheToolsGetTheRecord) {
  std::vector<ContentError> errors;
  std::vector<LevelPatternData> catalogue = LoadLevelCatalogue(testing::ShippedLevelsFolder(), errors);
  ASSERT_TRUE(errors.empty());
  SetOrder(kBuiltInOrder);
  GridManager& grid = AddGrid();
  ToolsManager& tools = scene_->CreateObject("Tools").AddComponent<ToolsManager>();
  LevelManager& manager = Start(1, catalogue);
  const LevelData& record = manager.CurrentLevel()->levelScriptable;
  EXPECT_EQ(grid.GridColumnCount, record.GridColumnCount);
  EXPECT_EQ(grid.GridRowCount, record.GridRowCount);
  EXPECT_EQ(grid.AllList.size(), static_cast<size_t>(record.GridColumnCount * record.GridRowCount));
  const InitialRoad& road = manager.CurrentLevel()->levelPrefab->Road;
  const GridBase* start = grid.GetGridBaseAtIndex({road.StartPoint.x, road.EndPoint.y});
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_EQ(tools.LevelSettings().TargetHouse, record.TargetHouse);
  EXPECT_EQ(tools.LevelSettings().RoadCount, record.RoadCount);
}

TEST_F(LevelStart, AMalformedLevelFileIsSkippedAndTheNextValidLevelPlays) {
  const std::filesystem::path levels = folder_ / "levels";
  std::filesystem::create_directories(levels);
  std::filesystem::copy_file(testing::ShippedLevelsFolder() / "tutorial.json", levels / "tutorial.json");
  std::filesystem::copy_file(testing::ShippedLevelsFolder() / "l2.json", levels / "l2.json");
  nlohmann::json broken = testing::ShippedLevelDocument("l1.json");
  broken["levelScriptable"].erase("TargetHouse");
  std::ofstream(levels / "l1.json") << broken.dump();
  std::ofstream(levels / "catalogue.json") << R"({"levels": ["tutorial.json", "l1.json", "l2.json"]})";

  std::vector<ContentError> errors;
  std::vector<LevelPatternData> catalogue = LoadLevelCatalogue(levels, errors, &log_);
  ASSERT_EQ(catalogue.size(), 2u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, (levels / "l1.json").string());
  EXPECT_EQ(errors[0].path, "levelScriptable.TargetHouse");
  EXPECT_TRUE(Logged("l1.json: levelScriptable.TargetHouse"));

  SetOrder("Tutorial/L1/L2");
  EXPECT_EQ(Start(2, catalogue).CurrentLevel()->levelName, "L2");
}

}  // namespace
}  // namespace town
