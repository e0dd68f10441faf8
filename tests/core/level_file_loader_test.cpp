#include "core/level_file_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/level_catalogue.h"
#include "level_test_content.h"

namespace town {
namespace {

using Json = nlohmann::json;
using testing::ShippedLevelDocument;
using testing::ShippedLevelsFolder;

std::string AllMessages(const std::vector<ContentError>& errors) {
  std::string text;
  for (const ContentError& error : errors) text += error.Message() + "\n";
  return text;
}

TEST(ShippedLevels, EveryLevelOfTheCatalogueLoadsInTheBuiltInOrder) {
  std::vector<ContentError> errors;
  const std::vector<LevelPatternData> catalogue = LoadLevelCatalogue(ShippedLevelsFolder(), errors);
  EXPECT_TRUE(errors.empty()) << AllMessages(errors);
  std::vector<std::string> names;
  for (const LevelPatternData& level : catalogue) names.push_back(level.levelName);
  EXPECT_EQ(names, (std::vector<std::string>{"Tutorial", "L1", "L2", "L3", "L4", "L5", "L6"}));
  for (const LevelPatternData& level : catalogue) {
    ASSERT_NE(level.levelPrefab, nullptr) << level.levelName;
    // A level plays until its house target: it must have the stages to get there.
    EXPECT_GE(level.levelPrefab->MyStates.size(), static_cast<size_t>(level.levelScriptable.TargetHouse) + 1)
        << level.levelName;
  }
}

TEST(ShippedLevels, BoardsVaryInSizeTargetsAndStoreKinds) {
  std::vector<ContentError> errors;
  const std::vector<LevelPatternData> catalogue = LoadLevelCatalogue(ShippedLevelsFolder(), errors);
  std::vector<std::pair<int, int>> sizes;
  std::vector<int> targets;
  std::vector<int> kindCounts;
  for (const LevelPatternData& level : catalogue) {
    const LevelData& r = level.levelScriptable;
    sizes.emplace_back(r.GridColumnCount, r.GridRowCount);
    targets.push_back(r.TargetHouse);
    kindCounts.push_back(int(r.LevelHasAnyGrocery) + int(r.LevelHasAnyElectronic) + int(r.LevelHasAnyClothes));
  }
  std::sort(sizes.begin(), sizes.end());
  EXPECT_GE(std::unique(sizes.begin(), sizes.end()) - sizes.begin(), 4);
  EXPECT_LT(*std::min_element(targets.begin(), targets.end()), *std::max_element(targets.begin(), targets.end()));
  EXPECT_EQ(*std::min_element(kindCounts.begin(), kindCounts.end()), 1);
  EXPECT_EQ(*std::max_element(kindCounts.begin(), kindCounts.end()), 3);
}

// One authoring mistake on a valid file, and the field its error must name.
struct Breakage {
  const char* name;
  const char* base;     // shipped file it starts from
  const char* pointer;  // JSON pointer of the value to change
  Json value;           // the new value; null removes the member
  const char* field;    // the error's field path begins with this
};

void PrintTo(const Breakage& b, std::ostream* out) { *out << b.name; }

class MalformedLevelFile : public ::testing::TestWithParam<Breakage> {};

TEST_P(MalformedLevelFile, IsRefusedNamingFileAndField) {
  const Breakage& b = GetParam();
  Json document = ShippedLevelDocument(b.base);
  ASSERT_TRUE(document.is_object());
  const Json::json_pointer pointer(b.pointer);
  if (b.value.is_null())
    document[pointer.parent_pointer()].erase(pointer.back());
  else
    document[pointer] = b.value;
  std::vector<ContentError> errors;
  EXPECT_FALSE(ReadLevelFile(document, "levels/broken.json", errors).has_value());
  ASSERT_FALSE(errors.empty());
  const bool named = std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
    return e.file == "levels/broken.json" && e.path.rfind(b.field, 0) == 0;
  });
  EXPECT_TRUE(named) << "expected an error at " << b.field << ", got:\n" << AllMessages(errors);
}

// l1.json: Buildings[0] is the main street at (2, 14), [1] the grocery store at
// rotation -90, [2] House1 on (2, 8) at rotation -270, [3] and [4] houses; four stages
// for a house target of 3; a 15 by 16 board with no clothes.
INSTANTIATE_TEST_SUITE_P(
    LevelRules, MalformedLevelFile,
    ::testing::Values(
        Breakage{"MissingTarget", "l1.json", "/levelScriptable/TargetHouse", nullptr, "levelScriptable.TargetHouse"},
        Breakage{"GridSizeAsText", "l1.json", "/levelScriptable/GridRowCount", "16", "levelScriptable.GridRowCount"},
        Breakage{"MissingName", "l1.json", "/levelName", nullptr, "levelName"},
        Breakage{"MisspeltField", "l1.json", "/levelPrefab/Buildings/2/Colour", "RED",
                 "levelPrefab.Buildings[2].Colour"},
        Breakage{"BuildingOffTheBoard", "l1.json", "/levelPrefab/Buildings/2/Position", Json::array({40, 3}),
                 "levelPrefab.Buildings[2].Position"},
        Breakage{"BuildingOnTheInitialRoad", "l1.json", "/levelPrefab/Buildings/2/Position", Json::array({5, 15}),
                 "levelPrefab.Buildings[2].Position"},
        Breakage{"BuildingsOverlap", "l1.json", "/levelPrefab/Buildings/2/Position", Json::array({2, 14}),
                 "levelPrefab.Buildings[2].Position"},
        // House1 stands on (2, 8) with its entrance on (2, 7); House2 moves to take the same entrance.
        Breakage{"SharedEntrance", "l1.json", "/levelPrefab/Buildings/3",
                 Json{{"Name", "House2"},
                      {"Kind", "HOUSE"},
                      {"Template", "House"},
                      {"Color", "PURPLE"},
                      {"Position", {2, 6}},
                      {"Rotation", -90},
                      {"OccupiedArea", {1, 1}},
                      {"HalfwayOffset", {0, 1}},
                      {"HalfwayEnterPointType", "left"},
                      {"TargetPattern", "G"}},
                 "levelPrefab.Buildings[3].HalfwayOffset"},
        Breakage{"BoardTooNarrowForTheRoad", "l1.json", "/levelScriptable/GridRowCount", 15, "levelPrefab.InitialRoad"},
        Breakage{"StoreColourWithoutACap", "l1.json", "/levelPrefab/Buildings/1/Color", "RED",
                 "levelPrefab.Buildings[1].Color"},
        Breakage{"StoreWithAHouseTemplate", "l1.json", "/levelPrefab/Buildings/1/Template", "House",
                 "levelPrefab.Buildings[1].Template"},
        Breakage{"StoreOnTheUnusable2x2", "l1.json", "/levelPrefab/Buildings/1/Template", "Store2x2",
                 "levelPrefab.Buildings[1].Template"},
        Breakage{"RotationTheTemplateHasNot", "l1.json", "/levelPrefab/Buildings/0/Rotation", -360,
                 "levelPrefab.Buildings[0].Rotation"},
        Breakage{"FootprintNotTheTemplates", "l1.json", "/levelPrefab/Buildings/1/OccupiedArea", Json::array({2, 2}),
                 "levelPrefab.Buildings[1].OccupiedArea"},
        Breakage{"EntranceSideNotTheRotations", "l1.json", "/levelPrefab/Buildings/2/Rotation", -180,
                 "levelPrefab.Buildings[2].HalfwayEnterPointType"},
        Breakage{"EntranceNotTheTemplates", "l1.json", "/levelPrefab/Buildings/1/HalfwayOffset", Json::array({0, 0}),
                 "levelPrefab.Buildings[1].HalfwayOffset"},
        Breakage{"PatternAsksForAMissingKind", "l1.json", "/levelPrefab/Buildings/2/TargetPattern", "GC",
                 "levelPrefab.Buildings[2].TargetPattern"},
        Breakage{"PatternWithAStrangeLetter", "l1.json", "/levelPrefab/Buildings/2/TargetPattern", "GX",
                 "levelPrefab.Buildings[2].TargetPattern"},
        Breakage{"KindFlaggedButNowhere", "l1.json", "/levelScriptable/LevelHasAnyClothes", true,
                 "levelScriptable.LevelHasAnyClothes"},
        Breakage{"TooFewStages", "l1.json", "/levelScriptable/TargetHouse", 4, "levelPrefab.MyStates"},
        Breakage{"MainStreetNotFirst", "l1.json", "/levelPrefab/MyStates/0/StateObjectList",
                 Json::array({"House1", "MainStreet", "GroceryStore1"}), "levelPrefab.MyStates[0].StateObjectList[0]"},
        Breakage{"StageNamesNoBuilding", "l1.json", "/levelPrefab/MyStates/1/StateObjectList", Json::array({"Nobody"}),
                 "levelPrefab.MyStates[1].StateObjectList[0]"},
        Breakage{"BuildingThatNeverArrives", "l1.json", "/levelPrefab/MyStates/1/StateObjectList", Json::array(),
                 "levelPrefab.Buildings["},
        Breakage{"CameraBoundsCrossed", "l1.json", "/levelPrefab/MyStates/2/CameraStateData/XMinBoundry", 5000.0,
                 "levelPrefab.MyStates[2].CameraStateData.XMinBoundry"},
        Breakage{"StageTimeAsText", "l1.json", "/levelPrefab/MyStates/2/TimeCheckValue", "soon",
                 "levelPrefab.MyStates[2].TimeCheckValue"},
        Breakage{"TutorialStoreCellTaken", "tutorial.json", "/levelPrefab/Buildings/1/Position", Json::array({11, 16}),
                 "levelPrefab.Buildings"},
        Breakage{"TutorialRoadThroughItsStores", "tutorial.json", "/levelPrefab/InitialRoad/EndPoint",
                 Json::array({15, 15}), "levelPrefab.InitialRoad"}));

TEST(LevelFile, ReportsEveryProblemNotJustTheFirst) {
  Json document = ShippedLevelDocument("l1.json");
  document["levelScriptable"].erase("TargetDay");
  document["levelPrefab"]["Buildings"][2]["Color"] = "TEAL";
  std::vector<ContentError> errors;
  EXPECT_FALSE(ReadLevelFile(document, "l1.json", errors));
  EXPECT_EQ(errors.size(), 2u) << AllMessages(errors);
}

TEST(LevelFile, UnreadableAndBrokenFilesAreRefused) {
  std::vector<ContentError> errors;
  EXPECT_FALSE(LoadLevelFile("/nonexistent/level.json", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "/nonexistent/level.json");
}

}  // namespace
}  // namespace town
