// --level N plays that level in the window, for this run only.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/desktop/desktop_app.h"
#include "core/level_manager.h"
#include "engine/log.h"
#include "persistence/save_load.h"

namespace town {
namespace {

std::unique_ptr<DesktopApp> OpenAtLevel(int level, engine::Log& log) {
  DesktopOptions options;
  options.size = {640, 360};
  options.level = level;
  options.game.dataDir = std::filesystem::temp_directory_path() / "townlink-level-flag-test";
  std::filesystem::remove_all(options.game.dataDir);
  // The progress store lives in memory for the whole process: each window here
  // starts from the fresh folder's, as a new run of the program would.
  SaveLoad::ResetInMemory();
  int exitCode = 0;
  return DesktopApp::Open(options, log, exitCode);
}

TEST(LevelFlagWindow, TheLevelAskedForIsTheOnePlayed) {
  engine::Log log;
  std::string firstName;
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    const std::unique_ptr<DesktopApp> app = OpenAtLevel(level, log);
    ASSERT_NE(app, nullptr);
    app->Frame();
    const LevelManager& levels = *app->Level().levels;
    ASSERT_TRUE(levels.HasLevel());
    EXPECT_EQ(levels.startLevel, level);
    ASSERT_NE(levels.CurrentLevel(), nullptr);
    if (level == 1) firstName = levels.CurrentLevel()->levelName;
    else EXPECT_NE(levels.CurrentLevel()->levelName, firstName) << "another board than level 1's";
  }
  SaveLoad::ResetInMemory();  // the level asked for goes with this test
}

}  // namespace
}  // namespace town
