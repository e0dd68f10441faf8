// The economy parts of the shipped store templates, and what the template reader
// says about badly written ones: a clear error at the field, or, for paths that name
// nothing, a store that plays without those parts.
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/board/store_fixture.h"

namespace town::testing {
namespace {

// Checks the shipped templates in two ways: stores started from the files are inspected part by
// part, and parsed copies are edited in memory and given to ReadBuildingTemplate. ShippedJson
// parses a fresh document on each call and EconomyOf returns a reference into it, so an edit
// reaches the reader but neither the file nor another test. A refused document gives a null
// template and a list of errors; an accepted one is instantiated and played.
nlohmann::json ShippedJson(const std::string& name) {
  std::ifstream in(ShippedCellTemplatePath().parent_path() / name);
  return nlohmann::json::parse(in);
}

// The result points into the document passed in, so it must not outlive it. A template without the
// component throws, which fails the test.
nlohmann::json& EconomyOf(nlohmann::json& document) {
  for (nlohmann::json& component : document["root"]["components"])
    if (component["type"] == "StoreEconomy") return component;
  throw std::runtime_error("no StoreEconomy");
}

class ShippedStoreParts : public StoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShippedStoreParts, EverySizeLevelHasAModelALabelAndAParkArea) {
  Store& store = NewStore(StoreTypes::CLOTHES, GetParam());
  ASSERT_EQ(store.UpgradeModels.size(), 3u);
  EXPECT_EQ(store.StockUis.size(), 3u);
  ASSERT_EQ(store.ParkAreas.size(), 3u);
  for (size_t level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(store.UpgradeModels[level]->ActiveSelf(), level == 0) << "one model shows";
    EXPECT_FALSE(store.UpgradeModels[level]->GetTransform().Children().empty()) << "the bubble's marker";
    // Six is the capacity at size level 0, so there every customer can be drawn. Higher levels may
    // have fewer spots than places in the queue.
    EXPECT_GE(store.ParkAreas[level].ParkingArea.size(), 6u);
    for (const StorePark& spot : store.ParkAreas[level].ParkingArea) {
      ASSERT_TRUE(spot.Car);
      EXPECT_FALSE(spot.Car->ActiveSelf()) << "spots start free";
    }
  }
  EXPECT_TRUE(store.DailyProfitUi);
  EXPECT_FALSE(store.DailyProfitUi->ActiveSelf());
  EXPECT_TRUE(store.DailyNetProfitText && store.DailyProfitText && store.DailyExpenceText);
  EXPECT_TRUE(store.NoStockIndicator);
}

// The name is cut to the three characters after "store", such as 3x2, because GoogleTest accepts
// only letters, digits and underscores in it and the file name has a dot.
INSTANTIATE_TEST_SUITE_P(Templates, ShippedStoreParts, ::testing::Values("store3x2.json", "store2x2.json"),
                         [](const auto& info) { return std::string(info.param).substr(5, 3); });

struct BadPartsCase {
  const char* name;
  const char* member;
  // Null means that the member is erased instead of set.
  nlohmann::json value;
  const char* field;  // the reported field path ends with this
};

class BadStoreParts : public ::testing::TestWithParam<BadPartsCase> {};

TEST_P(BadStoreParts, AreRefusedAtTheirField) {
  const BadPartsCase& c = GetParam();
  nlohmann::json document = ShippedJson("store3x2.json");
  if (c.value.is_null())
    EconomyOf(document).erase(c.member);
  else
    EconomyOf(document)[c.member] = c.value;
  std::vector<ContentError> errors;
  EXPECT_EQ(ReadBuildingTemplate(document, "store3x2.json", errors), nullptr);
  ASSERT_FALSE(errors.empty());
  // Only the end of the path is compared, so a case does not depend on where the component sits in
  // the template.
  EXPECT_TRUE(errors.front().path.ends_with(c.field)) << errors.front().Message();
}

// Indices in the reported paths count from 0, so stockLabels[1] is the second, empty entry. The
// misspelt member is added beside the correct parkAreas, so the unknown name alone causes the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadStoreParts,
    ::testing::Values(BadPartsCase{"MissingBubble", "dailyProfitUi", nullptr, "dailyProfitUi"},
                      BadPartsCase{"ModelsNotAList", "upgradeModels", "Models/Level0", "upgradeModels"},
                      BadPartsCase{
                          "EmptyLabelPath", "stockLabels", {"Models/Level0/StockCanvas/Stock", ""}, "stockLabels[1]"},
                      BadPartsCase{"ParkAreaNotAList", "parkAreas", {nlohmann::json::array(), 7}, "parkAreas[1]"},
                      BadPartsCase{"MisspeltMember", "parkAreaz", nlohmann::json::array(), "parkAreaz"},
                      BadPartsCase{"ColourOutOfRange", "parkCarColor", {2, 0, 0, 1}, "parkCarColor"}),
    [](const auto& info) { return std::string(info.param.name); });

// Paths that name nothing leave those parts out: the store still sells, queues and
// closes its day.
TEST_F(StoreTest, StoreWithoutItsPartsStillPlays) {
  nlohmann::json document = ShippedJson("store3x2.json");
  nlohmann::json& parts = EconomyOf(document);
  parts["upgradeModels"] = {"Nowhere"};
  parts["stockLabels"] = {"Nowhere"};
  // Each park area is itself a list of paths, hence the nested braces.
  parts["parkAreas"] = {{"Nowhere"}};
  parts["dailyProfitUi"] = "Nowhere";
  parts["noStockIndicator"] = "Nowhere";
  std::vector<ContentError> errors;
  const auto tmpl = ReadBuildingTemplate(document, "store3x2.json", errors);
  ASSERT_NE(tmpl, nullptr);
  Store& store = *scene.Instantiate(*tmpl).GetComponent<Store>();
  scene.Step(kFrame);
  EXPECT_TRUE(store.UpgradeModels.empty());
  EXPECT_TRUE(store.StockUis.empty());
  store.AddIncomingCar(nullptr, {}, false);
  store.DecreaseStock();
  // One call more than the three levels above 0: the limit holds even with no models to count.
  for (int i = 0; i < 4; ++i) store.UpgradeStore();
  store.ShowDailyProfit();
  store.LeaveTheCar(false);
  // LeaveTheCar deals with the parking spot and does not shorten the queue, so the customer is
  // still counted.
  EXPECT_EQ(store.QueueLength(), 1);
  EXPECT_EQ(store.StoreLevel, 3);
}

}  // namespace
}  // namespace town::testing
