// The game-data file on disk: first start, loading, damaged files kept aside, saves
// that never store a missing record and never break the previous file.
#include "persistence/save_load_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "byte_diff.h"
#include "core/global_variables.h"
#include "engine/log.h"
#include "golden_files.h"
#include "support/temp_folder.h"

namespace town::test {
namespace {

namespace fs = std::filesystem;

class SaveLoadControllerTest : public ::testing::Test {
 protected:
  void TearDown() override { GlobalVariables::Reset(); }

  fs::path File() const { return folder_ / "GameData.tovrin"; }
  fs::path BadCopy() const { return folder_ / "GameData.tovrin.bad"; }
  static std::string Read(const fs::path& file) { return engine::ReadRaw(file); }
  static void Write(const fs::path& file, const std::string& bytes) { engine::WriteRaw(file, bytes); }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::TempFolder temp_;
  const fs::path& folder_ = temp_.Path();
  engine::Log log_;
};

TEST_F(SaveLoadControllerTest, FirstStartStoresAFreshRecordAtOnce) {
  SaveLoadController controller(folder_, log_);
  const std::shared_ptr<GameData> data = controller.LoadGameData();
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, GameData{});
  EXPECT_TRUE(log_.Contains("Game Data = no game-data file at " + File().string()));
  EXPECT_EQ(FirstDifference(Read(File()), FreshFileBytes()), "");
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"GameData.tovrin"});
}

TEST_F(SaveLoadControllerTest, LoadsAnExistingFileWithoutTouchingIt) {
  Write(File(), TwoLevelFileBytes());
  SaveLoadController controller(folder_, log_);
  const std::shared_ptr<GameData> data = controller.LoadGameData();
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, TwoLevelRecord());
  EXPECT_FALSE(log_.Contains("Game Data = "));
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"GameData.tovrin"});
}

struct DamagedFile {
  const char* name;
  std::string bytes;
  const char* reason;
};

class DamagedGameDataTest : public SaveLoadControllerTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedGameDataTest, IsKeptAsBadCopyAndReplacedByAFreshRecord) {
  Write(File(), GetParam().bytes);
  SaveLoadController controller(folder_, log_);
  const std::shared_ptr<GameData> data = controller.LoadGameData();
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, GameData{});
  EXPECT_TRUE(log_.Contains("Game Data = " + File().string() + ": ")) << log_.Lines().front();
  EXPECT_TRUE(log_.Contains(GetParam().reason)) << log_.Lines().front();
  EXPECT_TRUE(log_.Contains("Kept the unreadable game data as GameData.tovrin.bad"));
  EXPECT_EQ(Read(BadCopy()), GetParam().bytes);
  EXPECT_EQ(FirstDifference(Read(File()), FreshFileBytes()), "");
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedGameDataTest,
                         ::testing::Values(DamagedFile{"empty", "", "the file is empty"},
                                           DamagedFile{"truncated", TwoLevelFileBytes().substr(0, 4000), "truncated"},
                                           DamagedFile{"text", "{\"Money\": 10000}", "not a game-data file"},
                                           DamagedFile{"trailing", FreshFileBytes() + "x", "trailing bytes"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadControllerTest, OnlyTheLatestDamagedFileIsKept) {
  Write(File(), "first damage");
  SaveLoadController(folder_, log_).LoadGameData();
  Write(File(), "second damage");
  SaveLoadController(folder_, log_).LoadGameData();
  EXPECT_EQ(Read(BadCopy()), "second damage");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"GameData.tovrin", "GameData.tovrin.bad"}));
}

TEST_F(SaveLoadControllerTest, ReloadOfADamagedFileKeepsTheRecordInMemory) {
  Write(File(), TwoLevelFileBytes());
  SaveLoadController controller(folder_, log_);
  const std::shared_ptr<GameData> first = controller.LoadGameData();
  Write(File(), "damaged later");
  EXPECT_EQ(controller.LoadGameData(), first);
  EXPECT_EQ(*controller.CurrentGameData(), TwoLevelRecord());
  EXPECT_TRUE(log_.Contains("Game Data = "));
  EXPECT_EQ(Read(File()), "damaged later");
  EXPECT_FALSE(fs::exists(BadCopy()));
}

TEST_F(SaveLoadControllerTest, SavingWithNoRecordInMemoryStoresNothing) {
  SaveLoadController controller(folder_, log_);
  GlobalVariables::GameData.reset();
  controller.SaveGameData();
  EXPECT_TRUE(log_.Contains("Game Data not saved: there is no record in memory"));
  EXPECT_TRUE(FolderNames().empty());
}

TEST_F(SaveLoadControllerTest, SaveStoresTheRecordInUse) {
  SaveLoadController controller(folder_, log_);
  controller.LoadGameData();
  GlobalVariables::GameData = std::make_shared<GameData>(TwoLevelRecord());
  controller.SaveGameData();
  EXPECT_EQ(controller.CurrentGameData(), GlobalVariables::GameData);
  EXPECT_EQ(FirstDifference(Read(File()), TwoLevelFileBytes()), "");
  // The atomic replace leaves no temporary file behind.
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"GameData.tovrin"});
}

TEST_F(SaveLoadControllerTest, AFailedSaveLeavesThePreviousFileWhole) {
  Write(File(), TwoLevelFileBytes());
  SaveLoadController controller(folder_, log_);
  GlobalVariables::GameData = std::make_shared<GameData>(TwoLevelRecord());
  GlobalVariables::GameData->Settings.CameraMoveMin = std::numeric_limits<float>::quiet_NaN();
  controller.SaveGameData();
  EXPECT_TRUE(log_.Contains("Game Data not saved: cannot write the game data: Settings.CameraMoveMin"));
  EXPECT_EQ(Read(File()), TwoLevelFileBytes());
}

TEST_F(SaveLoadControllerTest, SaveCreatesAMissingDataFolder) {
  const fs::path nested = folder_ / "deeper" / "still";
  SaveLoadController controller(nested, log_);
  GlobalVariables::GameData = std::make_shared<GameData>();
  controller.SaveGameData();
  EXPECT_EQ(FirstDifference(Read(nested / "GameData.tovrin"), FreshFileBytes()), "");
}

TEST_F(SaveLoadControllerTest, ResetGameDataStoresAFreshRecord) {
  Write(File(), TwoLevelFileBytes());
  SaveLoadController controller(folder_, log_);
  GlobalVariables::GameData = controller.LoadGameData();  // as a level set-up publishes it
  controller.ResetGameData();
  EXPECT_EQ(*controller.CurrentGameData(), GameData{});
  EXPECT_EQ(FirstDifference(Read(File()), FreshFileBytes()), "");
  // The game still works on the record it had, so the next save stores that one again.
  controller.SaveGameData();
  EXPECT_EQ(FirstDifference(Read(File()), TwoLevelFileBytes()), "");
}

TEST_F(SaveLoadControllerTest, ResetLevelDropsOnlyThatSnapshotAndRemembersIt) {
  Write(File(), TwoLevelFileBytes());
  SaveLoadController controller(folder_, log_);
  controller.LoadGameData();
  EXPECT_FALSE(controller.LevelCleared());
  controller.ResetLevel(2);
  EXPECT_TRUE(controller.LevelCleared());
  const SavedLevelMap& levels = controller.CurrentGameData()->SavedLevelData.Levels;
  EXPECT_FALSE(levels.Contains("Level2"));
  EXPECT_TRUE(levels.Contains("Level5"));
  // The file changes only with the next save.
  EXPECT_EQ(Read(File()), TwoLevelFileBytes());
}

TEST_F(SaveLoadControllerTest, ResetLevelWithoutASnapshotStillRemembersIt) {
  SaveLoadController controller(folder_, log_);
  controller.LoadGameData();
  controller.ResetLevel(9);
  EXPECT_TRUE(controller.LevelCleared());
  EXPECT_TRUE(controller.CurrentGameData()->SavedLevelData.Levels.empty());
}

}  // namespace
}  // namespace town::test
