// Loading the cell template: the shipped file, and files the game must refuse with a
// message naming the file and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "board_fixture.h"
#include "engine/io.h"

namespace town::testing {
namespace {

using Json = nlohmann::json;
using ::testing::UnorderedElementsAreArray;

Json ShippedDocument() {
  static const Json document = Json::parse(*engine::ReadFile(ShippedCellTemplatePath()));
  return document;
}

Json& Child(Json& document, const std::string& name) {
  for (Json& child : document["root"]["children"])
    if (child["name"] == name) return child;
  throw std::runtime_error("no child " + name);
}

std::vector<std::string> AllPairs(PointType first, PointType last) {
  std::vector<std::string> names;
  for (int a = static_cast<int>(first); a <= static_cast<int>(last); ++a)
    for (int b = static_cast<int>(first); b <= static_cast<int>(last); ++b)
      if (a != b)
        names.push_back(std::string(PointTypeName(static_cast<PointType>(a))) + "-" +
                        std::string(PointTypeName(static_cast<PointType>(b))));
  return names;
}

std::vector<std::string> Lanes(const std::vector<RoadSpline>& lanes) {
  std::vector<std::string> names;
  for (const RoadSpline& lane : lanes) names.push_back(LaneName(lane));
  return names;
}

TEST(CellTemplate, TheShippedCellHasALaneForEveryOrderedPairOfSidesAndCorners) {
  engine::Scene scene;
  ASSERT_NE(ShippedCellTemplate(), nullptr);
  const GridDoubleRoad* cell = scene.Instantiate(*ShippedCellTemplate()).GetComponent<GridDoubleRoad>();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->RoadSplines.size(), 56u);
  EXPECT_THAT(Lanes(cell->RoadSplines), UnorderedElementsAreArray(AllPairs(PointType::bottom, PointType::bottomLeft)));
  EXPECT_EQ(cell->CornerRoadSplines.size(), 12u);
  EXPECT_THAT(Lanes(cell->CornerRoadSplines),
              UnorderedElementsAreArray(AllPairs(PointType::topRightCorner, PointType::bottomLeftCorner)));
  for (const RoadSpline& lane : cell->RoadSplines) {
    ASSERT_NE(lane.prefab, nullptr) << LaneName(lane);
    EXPECT_FALSE(lane.prefab->active) << LaneName(lane) << " would show before it is switched on";
  }
  EXPECT_EQ(cell->HalfWayGuides.size(), 8u);
  EXPECT_TRUE(cell->HalfWayRoad && cell->HalfWayRoadFix);
}

struct Malformed {
  const char* what;
  std::function<void(Json&)> change;
  std::string field;     // the field path the message names (or its start)
  std::string expected;  // a part of what it says was expected
};

void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.what; }

class RefusedCellTemplate : public ::testing::TestWithParam<Malformed> {};

TEST_P(RefusedCellTemplate, NamesTheFileAndTheField) {
  Json document = ShippedDocument();
  GetParam().change(document);
  std::vector<ContentError> errors;
  EXPECT_EQ(ReadCellTemplate(document, "templates/cell.json", errors), nullptr);
  const std::string prefix = "templates/cell.json: " + GetParam().field;
  std::string all;
  bool found = false;
  for (const ContentError& error : errors) {
    all += error.Message() + "\n";
    const std::string message = error.Message();
    const size_t expectedAt = message.find(": expected ", prefix.size());
    found = found || (message.rfind(prefix, 0) == 0 && expectedAt != std::string::npos &&
                      message.find(GetParam().expected, expectedAt) != std::string::npos);
  }
  EXPECT_TRUE(found) << "no message starting \"" << prefix << "\" about \"" << GetParam().expected << "\" in\n" << all;
}

Json& Lane(Json& document, int index) { return document["root"]["components"][0]["RoadSplines"][index]; }
Json& LaneCurve(Json& document, const std::string& prefab) {
  return document["prefabs"][prefab]["children"][0]["components"][0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedCellTemplate,
    ::testing::Values(
        Malformed{"MissingRoot", [](Json& d) { d.erase("root"); }, "root", "this required field"},
        Malformed{"UnknownSide", [](Json& d) { Lane(d, 0)["EnterPoint"] = "middle"; },
                  "root.components[0].RoadSplines[0].EnterPoint", "a side or corner name"},
        Malformed{"CornerNameForALane", [](Json& d) { Lane(d, 0)["ExitPoint"] = "topRightCorner"; },
                  "root.components[0].RoadSplines[0].ExitPoint", "a side name"},
        Malformed{"LaneNotAnObject", [](Json& d) { Lane(d, 2) = 7; }, "root.components[0].RoadSplines[2]", "an object"},
        Malformed{"LaneTwice", [](Json& d) { Lane(d, 1) = Lane(d, 0); }, "root.components[0].RoadSplines[1].ExitPoint",
                  "one lane per direction"},
        Malformed{"UnknownPrefab", [](Json& d) { Lane(d, 3)["prefab"] = "Lane nowhere"; },
                  "root.components[0].RoadSplines[3].prefab", "the name of an entry of \"prefabs\""},
        Malformed{"ShortLaneCurve",
                  [](Json& d) { LaneCurve(d, "Lane bottom-top")["points"] = Json::parse("[[0,0,0],[1,0,0]]"); },
                  "root.components[0].RoadSplines[0].prefab", "at least 3 points"},
        Malformed{"PointNotNumbers", [](Json& d) { LaneCurve(d, "Lane bottom-top")["points"][1] = "x"; },
                  "prefabs.Lane bottom-top.children[0].components[0].points[1]", "an array of 3 numbers"},
        Malformed{"MissingPart", [](Json& d) { d["root"]["components"][0]["HalfWayRoad"] = "Nowhere"; },
                  "root.components[0].HalfWayRoad", "the path of an object below the root"},
        Malformed{"LayerNotANumber", [](Json& d) { d["root"]["children"][1]["layer"] = "eight"; },
                  "root.children[1].layer", "an integer from 0 to 31"},
        Malformed{"MisspeltField", [](Json& d) { d["root"]["children"][0]["components"][0]["colour"] = 1; },
                  "root.children[0].components[0].colour", "no such field"},
        Malformed{"UnknownComponent",
                  [](Json& d) {
                    d["root"]["children"][0]["components"].push_back({{"type", "Wheel"}});
                  },
                  "root.children[0].components[1].type", "a component type"},
        Malformed{"SiblingsShareAName",
                  [](Json& d) { d["root"]["children"][2]["name"] = d["root"]["children"][1]["name"]; },
                  "root.children[2].name", "a name no sibling has"},
        Malformed{"GridLineNotFirst", [](Json& d) { std::swap(d["root"]["children"][0], d["root"]["children"][1]); },
                  "root.children[0]", "the grid line"},
        Malformed{"NoCellRecord", [](Json& d) { d["root"]["components"].erase(0); }, "root.components",
                  "a GridDoubleRoad on the root"},
        Malformed{"TouchColliderOffTheBoardLayer", [](Json& d) { d["root"]["children"][1]["layer"] = 0; },
                  "root.children[1].layer", "the board layer 8"},
        Malformed{"JunctionPointMissing",
                  [](Json& d) {
                    auto& children = d["root"]["children"];
                    for (size_t i = 0; i < children.size(); ++i)
                      if (children[i]["name"] == "Junction bottom") children.erase(i);
                  },
                  "root", "a \"junctionPoint\" with JunctionType \"bottom\""},
        Malformed{"CornerJunctionPointMissing",
                  [](Json& d) {
                    auto& children = d["root"]["children"];
                    for (size_t i = 0; i < children.size(); ++i)
                      if (children[i]["name"] == "JunctionCorner topLeft") children.erase(i);
                  },
                  "root", "a \"junctionPointCorner\" with JunctionType \"topLeftCorner\""},
        Malformed{"JunctionPointUntagged", [](Json& d) { Child(d, "Junction top")["tag"] = "Untagged"; },
                  "root.children[", "\"junctionPoint\" or \"junctionPointCorner\" on a junction point"},
        Malformed{"JunctionPointWithoutCollider", [](Json& d) { Child(d, "Junction top")["components"].erase(1); },
                  "root.children[", "a collider on the junction point"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CellTemplateFile, AMissingFileAndAFileThatIsNotJsonAreRefused) {
  std::vector<ContentError> errors;
  EXPECT_EQ(LoadCellTemplate("/nonexistent/cell.json", errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "/nonexistent/cell.json");
  EXPECT_EQ(errors[0].path, "(file)");

  const std::filesystem::path broken = std::filesystem::temp_directory_path() / "townlink-broken-cell.json";
  std::ofstream(broken) << "{ \"root\": [1, 2";
  errors.clear();
  EXPECT_EQ(LoadCellTemplate(broken, errors), nullptr);
  std::filesystem::remove(broken);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].path, "(top level)");
  EXPECT_EQ(errors[0].expected, "valid JSON");
}

}  // namespace
}  // namespace town::testing
