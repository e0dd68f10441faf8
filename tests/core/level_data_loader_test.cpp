// The level record: its defaults, and reading it from a level file with validation.
#include "core/level_data_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace town {
namespace {

using Json = nlohmann::json;

// The fields the game reads, as a level file gives them.
Json MinimalRecord() {
  return Json::parse(R"({
    "RoadCount": 40, "DeleteCount": 3, "HouseCount": 2,
    "GroceriesCount": 1, "ElectronicsCount": 0, "ClothesCount": 1,
    "TargetDay": 12, "TargetMoney": 9000, "TargetHouse": 8, "CurrentMoney": 3000,
    "Offset": [10, 0, -20], "OffSetRotation": [0, 0.70710678, 0, 0.70710678],
    "GridRowCount": 12, "GridColumnCount": 18,
    "LevelHasAnyGrocery": true, "LevelHasAnyElectronic": false, "LevelHasAnyClothes": true
  })");
}

TEST(LevelData, ANewRecordCarriesTheDefaults) {
  const LevelData level;
  EXPECT_EQ(level.RoadCount, 1);
  EXPECT_EQ(level.DeleteCount, 0);
  EXPECT_EQ(level.HouseCount + level.GroceriesCount + level.ElectronicsCount + level.ClothesCount, 0);
  EXPECT_EQ(level.TargetDay, 10);
  EXPECT_EQ(level.TargetMoney, 7000);
  EXPECT_EQ(level.TargetHouse, 20);
  EXPECT_EQ(level.BorrowMoney, 1000);
  EXPECT_EQ(level.CurrentMoney, 2500);
  EXPECT_FALSE(level.isZoomActivate || level.isCameraMovementActivate || level.IsWideLevel ||
               level.IsWideLevelTutorial);
  EXPECT_EQ(level.min_height, 200.0f);
  EXPECT_EQ(level.min_x_range, engine::Vec2(50, 400));
  EXPECT_EQ(level.min_z_range, engine::Vec2(0, 600));
  EXPECT_EQ(level.max_height, 500.0f);
  EXPECT_EQ(level.max_x_range, engine::Vec2(200, 400));
  EXPECT_EQ(level.max_z_range, engine::Vec2(50, 500));
  EXPECT_EQ(level.happenesBarDelay, 5.0f);
  EXPECT_EQ(level.Offset, engine::Vec3(0));
  EXPECT_EQ(level.OffSetRotation, engine::Quat(0, 0, 0, 0));
  EXPECT_EQ(level.FirstPosition, engine::Vec3(0));
  EXPECT_EQ(level.NextPosition, engine::Vec3(0));
  EXPECT_EQ(level.GridRowCount, 15);
  EXPECT_EQ(level.GridColumnCount, 15);
  EXPECT_TRUE(level.LevelHasAnyGrocery && level.LevelHasAnyElectronic && level.LevelHasAnyClothes);
}

TEST(LevelDataLoader, ReadsTheFieldsAndLeavesOmittedCarriedOnesAtTheirDefaults) {
  std::vector<ContentError> errors;
  const std::optional<LevelData> level = LoadLevelData(MinimalRecord(), "levels/l1.json", "levels[0].record", errors);
  ASSERT_TRUE(level.has_value()) << (errors.empty() ? "" : errors[0].Message());
  EXPECT_EQ(level->RoadCount, 40);
  EXPECT_EQ(level->DeleteCount, 3);
  EXPECT_EQ(level->HouseCount, 2);
  EXPECT_EQ(level->GroceriesCount, 1);
  EXPECT_EQ(level->ClothesCount, 1);
  EXPECT_EQ(level->TargetDay, 12);
  EXPECT_EQ(level->TargetMoney, 9000);
  EXPECT_EQ(level->TargetHouse, 8);
  EXPECT_EQ(level->CurrentMoney, 3000);
  EXPECT_EQ(level->Offset, engine::Vec3(10, 0, -20));
  // Written x, y, z, w: a quarter turn about the vertical axis.
  EXPECT_FLOAT_EQ(level->OffSetRotation.y, 0.70710678f);
  EXPECT_FLOAT_EQ(level->OffSetRotation.w, 0.70710678f);
  EXPECT_EQ(level->OffSetRotation.x, 0.0f);
  EXPECT_EQ(level->GridRowCount, 12);
  EXPECT_EQ(level->GridColumnCount, 18);
  EXPECT_FALSE(level->LevelHasAnyElectronic);
  EXPECT_EQ(level->BorrowMoney, 1000);
  EXPECT_EQ(level->max_z_range, engine::Vec2(50, 500));
}

TEST(LevelDataLoader, ReadsTheCarriedFieldsWhenGiven) {
  Json record = MinimalRecord();
  record["BorrowMoney"] = -5;
  record["isZoomActivate"] = true;
  record["min_height"] = 150.5;
  record["min_x_range"] = {1, 2};
  record["FirstPosition"] = {1, 2, 3};
  record["happenesBarDelay"] = 2;
  std::vector<ContentError> errors;
  const std::optional<LevelData> level = LoadLevelData(record, "l.json", "", errors);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->BorrowMoney, -5);
  EXPECT_TRUE(level->isZoomActivate);
  EXPECT_EQ(level->min_height, 150.5f);
  EXPECT_EQ(level->min_x_range, engine::Vec2(1, 2));
  EXPECT_EQ(level->FirstPosition, engine::Vec3(1, 2, 3));
  EXPECT_EQ(level->happenesBarDelay, 2.0f);
}

TEST(LevelDataLoader, TakesTheZeroRotationForLevelStartToTreatAsNoRotation) {
  Json record = MinimalRecord();
  record["OffSetRotation"] = {0, 0, 0, 0};
  std::vector<ContentError> errors;
  const std::optional<LevelData> level = LoadLevelData(record, "l.json", "", errors);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(level->OffSetRotation, engine::Quat(0, 0, 0, 0));
}

struct Bad {
  const char* field;
  Json value;         // null: leave the field out
  const char* message;  // the whole message for file "levels/l1.json", path "levels[0].record"
};

class LevelDataLoaderRefuses : public testing::TestWithParam<Bad> {};

TEST_P(LevelDataLoaderRefuses, ARecordWithAProblemIsRefusedWithAMessageNamingFileAndField) {
  Json record = MinimalRecord();
  if (GetParam().value.is_null())
    record.erase(GetParam().field);
  else
    record[GetParam().field] = GetParam().value;
  std::vector<ContentError> errors;
  EXPECT_FALSE(LoadLevelData(record, "levels/l1.json", "levels[0].record", errors).has_value());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Message(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LevelDataLoaderRefuses,
    testing::Values(
        Bad{"TargetHouse", nullptr,
            "levels/l1.json: levels[0].record.TargetHouse: expected this required field, found nothing"},
        Bad{"RoadCount", "40", "levels/l1.json: levels[0].record.RoadCount: expected an integer of at least 0, found \"40\""},
        Bad{"RoadCount", 2.5, "levels/l1.json: levels[0].record.RoadCount: expected an integer of at least 0, found 2.5"},
        Bad{"CurrentMoney", -1,
            "levels/l1.json: levels[0].record.CurrentMoney: expected an integer of at least 0, found -1"},
        Bad{"TargetMoney", 3000000000LL,
            "levels/l1.json: levels[0].record.TargetMoney: expected an integer of at least 0, found 3000000000"},
        Bad{"GridRowCount", 0, "levels/l1.json: levels[0].record.GridRowCount: expected an integer from 1 to 256, found 0"},
        Bad{"GridColumnCount", 1500,
            "levels/l1.json: levels[0].record.GridColumnCount: expected an integer from 1 to 256, found 1500"},
        Bad{"LevelHasAnyClothes", 1, "levels/l1.json: levels[0].record.LevelHasAnyClothes: expected true or false, found 1"},
        Bad{"Offset", Json::array({1, 2}),
            "levels/l1.json: levels[0].record.Offset: expected an array of 3 numbers [x, y, z], found [1,2]"},
        Bad{"OffSetRotation", Json::array({0, 1, 0}),
            "levels/l1.json: levels[0].record.OffSetRotation: expected an array of 4 numbers [x, y, z, w], found [0,1,0]"},
        Bad{"min_x_range", Json::array({"a", 2}),
            "levels/l1.json: levels[0].record.min_x_range: expected an array of 2 numbers [x, y], found [\"a\",2]"},
        Bad{"max_height", true, "levels/l1.json: levels[0].record.max_height: expected a number, found true"},
        Bad{"TargetMony", 7000,
            "levels/l1.json: levels[0].record.TargetMony: expected no such field (a misspelt name?), found 7000"}));

TEST(LevelDataLoader, ReportsEveryProblemOfARecordAtOnce) {
  Json record = MinimalRecord();
  record.erase("GridRowCount");
  record["DeleteCount"] = -2;
  record["Extra"] = 1;
  std::vector<ContentError> errors = {{"other.json", "x", "y", "z"}};  // earlier errors stay
  EXPECT_FALSE(LoadLevelData(record, "l.json", "", errors).has_value());
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[1].path, "DeleteCount");
  EXPECT_EQ(errors[2].path, "GridRowCount");
  EXPECT_EQ(errors[3].path, "Extra");
}

TEST(LevelDataLoader, SomethingOtherThanAnObjectIsRefused) {
  std::vector<ContentError> errors;
  EXPECT_FALSE(LoadLevelData(Json::array(), "l.json", "levels[2].record", errors).has_value());
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].Message(), "l.json: levels[2].record: expected an object, found []");
}

}  // namespace
}  // namespace town
