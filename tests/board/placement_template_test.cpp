// The building templates: every shipped one loads, and a template whose markers or
// parts break the placement rules is refused with the field that is wrong.
#include <fstream>
#include <functional>

#include "tests/board/placement_fixture.h"

namespace town::testing {
namespace {

nlohmann::json ShippedJson(const std::string& name) {
  std::ifstream in(ShippedCellTemplatePath().parent_path() / name);
  return nlohmann::json::parse(in);
}

TEST(BuildingTemplates, EveryShippedTemplateLoads) {
  for (const char* name : {"house.json", "store2x2.json", "store3x2.json", "main_street.json"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(ShippedBuilding(name), nullptr);
  }
}

struct Breakage {
  const char* what;
  std::function<void(nlohmann::json&)> breakIt;
  const char* field;  // the field path the refusal names
};

class BrokenHouseTemplate : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenHouseTemplate, IsRefusedNamingTheField) {
  nlohmann::json document = ShippedJson("house.json");
  GetParam().breakIt(document);
  std::vector<ContentError> errors;
  EXPECT_EQ(ReadBuildingTemplate(document, "house.json", errors), nullptr);
  bool named = false;
  for (const ContentError& error : errors) named = named || (error.path == GetParam().field && error.file == "house.json");
  EXPECT_TRUE(named) << "errors: " << (errors.empty() ? std::string("none") : errors.front().Message());
}

// root.components: [0] House, [1] SpawnerPlacement; children: Body, Area, HalfWayPoint, Icon, Popup.
INSTANTIATE_TEST_SUITE_P(
    Breakages, BrokenHouseTemplate,
    ::testing::Values(
        Breakage{"entrance marker over the house's own cell",
                 [](auto& d) { d["root"]["children"][2]["position"] = {0, 0, 0}; }, "root.components[1].HalfWayPoint"},
        Breakage{"entrance marker off a cell centre",
                 [](auto& d) { d["root"]["children"][2]["position"] = {0, 0, -13}; }, "root.components[1].HalfWayPoint"},
        Breakage{"entrance marker diagonal to the footprint",
                 [](auto& d) { d["root"]["children"][2]["position"] = {20, 0, -20}; }, "root.components[1].HalfWayPoint"},
        Breakage{"footprint marker raised above the cell-finding distance",
                 [](auto& d) { d["root"]["children"][1]["children"][0]["position"] = {0, 3, 0}; },
                 "root.components[0].areaPoints[0]"},
        Breakage{"more cells than markers", [](auto& d) { d["root"]["components"][1]["OccupiedArea"] = {1, 2}; },
                 "root.components"},
        Breakage{"a footprint of no cells", [](auto& d) { d["root"]["components"][1]["OccupiedArea"] = {0, 1}; },
                 "root.components[1].OccupiedArea"},
        Breakage{"a body path to nothing", [](auto& d) { d["root"]["components"][0]["body"] = "Roof"; },
                 "root.components[0].body"},
        Breakage{"a set button without a Button", [](auto& d) { d["root"]["components"][0]["setButton"] = "Popup"; },
                 "root.components[0].setButton"},
        Breakage{"a misspelt colour", [](auto& d) { d["root"]["components"][1]["SpawnerColor"] = "Blue"; },
                 "root.components[1].SpawnerColor"},
        Breakage{"a misspelt member", [](auto& d) { d["root"]["components"][1]["HalfWayPiont"] = "HalfWayPoint"; },
                 "root.components[1].HalfWayPiont"},
        Breakage{"no placement record", [](auto& d) { d["root"]["components"].erase(1); }, "root.components"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(BuildingTemplates, AMainStreetOffsetMustNameTheCellUnderItsMarker) {
  nlohmann::json document = ShippedJson("main_street.json");
  document["root"]["components"][1]["HalfwayOffset"] = {1, 0};
  std::vector<ContentError> errors;
  EXPECT_EQ(ReadBuildingTemplate(document, "main_street.json", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.front().path, "root.components[1].HalfwayOffset");
}

TEST(BuildingTemplates, AFileThatIsNotJsonIsRefused) {
  const auto path = std::filesystem::temp_directory_path() / "townlink_broken_house.json";
  std::ofstream(path) << "{ \"root\": ";
  std::vector<ContentError> errors;
  EXPECT_EQ(LoadBuildingTemplate(path, errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].expected, "valid JSON");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace town::testing
