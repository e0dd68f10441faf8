// The writer refuses records the reader would refuse, naming the field, so the game
// never stores a file it cannot load again.
#include "persistence/game_data_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "golden_files.h"

namespace town::test {
namespace {

struct UnwritableCase {
  const char* name;
  std::function<void(GameData&)> damage;
  const char* error;
};

const float kNan = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

SavedLevel& LevelTwo(GameData& data) { return *data.SavedLevelData.Levels.Find("Level2"); }

const UnwritableCase kUnwritable[] = {
    {"nan_camera_limit", [](GameData& d) { d.Settings.CameraMoveMax = kNan; },
     "Settings.CameraMoveMax is not a finite"},
    {"infinite_fill_bar", [](GameData& d) { LevelTwo(d).CurrenFillBarCount = -kInfinity; },
     "Level2.CurrenFillBarCount is not a finite"},
    {"nan_house_rotation", [](GameData& d) { LevelTwo(d).Houses[0].Rotation.W = kNan; },
     "Level2.Houses[0].Rotation.W is not a finite"},
    {"nan_cell_coordinate", [](GameData& d) { LevelTwo(d).Grids[0].GridRowColumn.Y = kNan; },
     "Level2.Grids[0].GridRowColumn.Y is not a finite"},
    {"point_type_out_of_range", [](GameData& d) { LevelTwo(d).Grids[0].ExitPoint = static_cast<PointType>(13); },
     "Level2.Grids[0].ExitPoint is 13"},
    {"store_type_out_of_range", [](GameData& d) { LevelTwo(d).Stores[0].StoreType = static_cast<StoreTypes>(3); },
     "Level2.Stores[0].StoreType is 3"},
    {"bad_level_key", [](GameData& d) { d.SavedLevelData.Levels.Add("Level-1", SavedLevel(0)); },
     "level key 'Level-1' is not \"Level\" followed by digits"},
};

class GameDataWriterTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(GameDataWriterTest, RefusesWhatTheFileCannotCarry) {
  GameData data = TwoLevelRecord();
  GetParam().damage(data);
  std::string error;
  EXPECT_EQ(WriteGameData(data, &error), "");
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << "message: " << error;
}

INSTANTIATE_TEST_SUITE_P(Records, GameDataWriterTest, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace town::test
