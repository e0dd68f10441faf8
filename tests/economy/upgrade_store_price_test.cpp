// The money a served customer pays: the earning formula for clothes and electronic
// stores, the grocery list otherwise, with the ends of a short or empty list.
#include "tests/board/store_fixture.h"

namespace town::testing {
namespace {

struct PriceCase {
  const char* name;
  StoreTypes kind;
  std::vector<int> prices;  // by earning level from 0
};

class StoreCarCost : public StoreTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(StoreCarCost, FollowsTheEarningLevel) {
  const PriceCase& c = GetParam();
  Store& store = NewStore(c.kind);
  for (size_t level = 0; level < c.prices.size(); ++level) {
    store.StoreEarningLevel = static_cast<int>(level);
    EXPECT_EQ(upgrade->GetStoreCarCost(store), c.prices[level]) << level;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreCarCost,
                         ::testing::Values(PriceCase{"Clothes", StoreTypes::CLOTHES, {60, 66, 72, 79, 86, 94}},
                                           PriceCase{"Electronic", StoreTypes::ELECTRONIC, {70, 77, 84, 92, 101, 111}},
                                           PriceCase{"Grocery", StoreTypes::GROCERY, {50, 55, 60, 66, 72, 79}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, GroceryListsReadTheirEndsOutsideTheirLevels) {
  upgrade->EarnValueList = {40, 45};
  Store& store = NewStore(StoreTypes::GROCERY);
  store.StoreEarningLevel = 7;
  EXPECT_EQ(upgrade->GetStoreCarCost(store), 45);
  store.StoreEarningLevel = -1;
  EXPECT_EQ(upgrade->GetStoreCarCost(store), 40);
}

// A scene authored without the grocery lists still plays, on the grocery tuning values.
TEST_F(StoreTest, EmptyGroceryListsFallBackToTheGroceryTuning) {
  upgrade->StockValueList.clear();
  upgrade->SpeedValueList.clear();
  upgrade->EarnValueList.clear();
  Store& store = NewStore(StoreTypes::GROCERY);
  EXPECT_EQ(store.StockCountMax, 15);
  EXPECT_FLOAT_EQ(store.StoreSendBackTime, 4.0f);
  store.StoreEarningLevel = 2;
  EXPECT_EQ(upgrade->GetStoreCarCost(store), 60);  // 50, 55, 60 at growth 1.1
  store.UpgradeStock();
  EXPECT_EQ(store.StockCountMax, 18);  // 15 at growth 1.2
}

TEST_F(StoreTest, SecondUpgradeComponentLeavesTheFirstPublished) {
  scene.CreateObject("Upgrade2").AddComponent<Upgrade>();
  EXPECT_EQ(Upgrade::Instance, upgrade);
}

}  // namespace
}  // namespace town::testing
