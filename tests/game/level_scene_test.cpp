// The runner's level scene: the saved level's board from the shipped catalogue, with
// the grid and its initial road laid by the road tool.
#include "game/level_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "core/game_manager.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "persistence/save_load.h"
#include "tests/support/temp_folder.h"

namespace town {
namespace {

TEST(SimLevelScene, PlaysTheSavedLevelOnAGridWithItsInitialRoad) {
  engine::TempFolder folder;
  engine::Log log;
  std::vector<std::string> errors;
  log.SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Error) errors.emplace_back(line);
  });
  SaveLoad::ResetInMemory();
  SaveLoad::Configure(folder.Path(), &log);
  GlobalVariables::Reset();
  GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
  SaveLoad::Save(SaveKeys::_level.Key, 2);
  {
    engine::Prefs prefs;
    engine::Scene scene;
    const LevelManager& manager = *BuildLevelScene(scene, ContentFolder(), prefs, log).levels;
    ASSERT_NE(manager.CurrentLevel(), nullptr);
    EXPECT_EQ(manager.CurrentLevel()->levelName, "L1");
    const GridManager* grid = GridManager::Instance;
    ASSERT_NE(grid, nullptr);
    // The default initial road runs from (0, 15) to (14, 15); its inner cells are
    // two-way road, its ends road cells of either kind.
    for (int i = 0; i < 15; ++i) {
      const GridBase* cell = grid->GetGridBaseAtIndex({static_cast<float>(i), 15.0f});
      ASSERT_NE(cell, nullptr) << i;
      if (i == 0 || i == 14)
        EXPECT_NE(cell->OccupiedType, GridOccuiedTypes::NONE) << i;
      else
        EXPECT_EQ(cell->OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD) << i;
    }
    EXPECT_EQ(grid->GetGridBaseAtIndex({1.0f, 14.0f})->OccupiedType, GridOccuiedTypes::NONE);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
  GlobalVariables::Reset();
  GameManager::Reset();
  SaveLoad::ResetInMemory();
  SaveLoad::Configure({}, nullptr);
}

}  // namespace
}  // namespace town
