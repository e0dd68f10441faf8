// What the building templates give the route side: every building's placement
// record is its spawn controller, with the trip role of its kind, a target pair,
// and a route store on the buildings that send vehicles; the route members of the
// placement entry are read and checked.
#include <fstream>

#include "board/main_street.h"
#include "tests/board/placement_fixture.h"
#include "traffic/path_manager.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/target_pair.h"

namespace town::testing {
namespace {

// Parses the raw file that lies beside the cell template, so a test can change a member before the
// reader sees it. A missing or malformed file makes the parse throw, which fails the test.
nlohmann::json ShippedJson(const std::string& name) {
  std::ifstream in(ShippedCellTemplatePath().parent_path() / name);
  return nlohmann::json::parse(in);
}

TEST(RouteTemplates, EveryBuildingGetsTheRouteComponentsOfItsKind) {
  struct Case {
    const char* file;
    GridOccuiedTypes type;
    bool routeStore;
  };
  for (const Case& c :
       {Case{"house.json", GridOccuiedTypes::HOUSE, true}, Case{"store2x2.json", GridOccuiedTypes::OFFICE, false},
        Case{"store3x2.json", GridOccuiedTypes::OFFICE, false},
        Case{"main_street.json", GridOccuiedTypes::MAIN_STREET, true}}) {
    SCOPED_TRACE(c.file);
    const auto tmpl = ShippedBuilding(c.file);
    ASSERT_NE(tmpl, nullptr);
    engine::Scene scene;
    engine::GameObject& building = scene.Instantiate(*tmpl);
    const auto* controller = building.GetComponent<SpawnPointController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->SpawnerType, c.type);
    // Compared both ways: a house or main street without a route store fails, and so does an
    // office that has one.
    EXPECT_EQ(building.GetComponent<PathManager>() != nullptr, c.routeStore);
    const auto* pair = building.GetComponent<TargetPair>();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->TargetTransform.Get(), &building);
  }
}

TEST(RouteTemplates, RouteMembersOfThePlacementEntryAreRead) {
  nlohmann::json document = ShippedJson("house.json");
  // The index is a position: the placement entry is the second component of the house's root.
  // Moving it in the template would send these edits to another component.
  nlohmann::json& placement = document["root"]["components"][1];
  placement["TargetPattern"] = {"G-1", "end", "E-2"};
  placement["LoopDelayTimeMin"] = 2.5;
  // A whole number in the JSON must be accepted for a float member.
  placement["LoopDelayTimeMax"] = 4;
  placement["TargetPoint"] = "Body";
  std::vector<ContentError> errors;
  const auto tmpl = ReadBuildingTemplate(document, "house.json", errors);
  ASSERT_NE(tmpl, nullptr) << (errors.empty() ? "" : errors.front().Message());
  engine::Scene scene;
  engine::GameObject& building = scene.Instantiate(*tmpl);
  const auto& controller = *building.GetComponent<SpawnPointController>();
  EXPECT_EQ(controller.TargetPattern, (std::vector<std::string>{"G-1", "end", "E-2"}));
  EXPECT_FLOAT_EQ(controller.LoopDelayTimeMin, 2.5f);
  EXPECT_FLOAT_EQ(controller.LoopDelayTimeMax, 4.0f);
  EXPECT_EQ(building.GetComponent<TargetPair>()->TargetTransform->Name(), "Body");
}

TEST(RouteTemplates, BadRouteMembersAreRefusedNamingTheField) {
  struct Case {
    const char* member;
    nlohmann::json value;
    const char* field;
  };
  // The index in a path counts from 0, so [1] is the second step of the pattern. A pattern that
  // finishes on "end" is refused as a whole, without an index, while "end" followed by another
  // step was accepted in the test above.
  const std::vector<Case> cases{
      {"TargetPattern", {"G-1", "G"}, "root.components[1].TargetPattern[1]"},
      {"TargetPattern", {"G-1", 3}, "root.components[1].TargetPattern[1]"},
      {"TargetPattern", {"G-1", "end"}, "root.components[1].TargetPattern"},
      {"LoopDelayTimeMax", -1, "root.components[1].LoopDelayTimeMax"},
  };
  for (const Case& c : cases) {
    // Parsed afresh for each case, so a bad member from one case cannot cause the refusal in the
    // next.
    nlohmann::json document = ShippedJson("house.json");
    document["root"]["components"][1][c.member] = c.value;
    std::vector<ContentError> errors;
    EXPECT_EQ(ReadBuildingTemplate(document, "house.json", errors), nullptr) << c.field;
    bool named = false;
    // One matching error among those reported is enough, so the check does not depend on their
    // order or number.
    for (const ContentError& error : errors) named = named || error.path == c.field;
    EXPECT_TRUE(named) << c.field << ": " << (errors.empty() ? std::string("no error") : errors.front().Message());
  }
}

}  // namespace
}  // namespace town::testing
