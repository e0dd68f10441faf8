// A store's stock from its first frame: full (or empty in the tutorial) with the
// label of its size level, capacities that grow by the truncating level formula,
// sales that never go below zero and trucks that fill up to the capacity.
#include "tests/board/store_fixture.h"

namespace town::testing {
namespace {

// Follows a store's stock through its count, its capacity and the text of the label on show. The
// store's first frame sets the opening stock and label; after that sales, stock upgrades and
// trucks change them, and each test reads the result back at once. The case tables spell out the
// expected figures, so a change to the default tuning or the grocery list has to be matched here.
// A single stock figure serves as both count and capacity, because these stores open full.
struct OpeningCase {
  const char* name;
  StoreTypes kind;
  const char* file;
  int stock;
  const char* label;
};

class StoreOpening : public StoreTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(StoreOpening, OpensFullWithAWhiteLabel) {
  const OpeningCase& c = GetParam();
  Store& store = NewStore(c.kind, c.file);
  EXPECT_EQ(store.StockCount, c.stock);
  EXPECT_EQ(store.StockCountMax, c.stock);
  EXPECT_EQ(Label(store), c.label);
  ASSERT_FALSE(store.StockUis.empty());
  EXPECT_EQ(store.StockUis.front()->color, engine::Vec4(1.0f));
  ASSERT_TRUE(store.NoStockIndicator);
  EXPECT_FALSE(store.NoStockIndicator->ActiveSelf());
}

// Clothes opens with 15 from both templates: the opening stock follows the kind of store, not the
// file.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoreOpening,
    ::testing::Values(OpeningCase{"Clothes", StoreTypes::CLOTHES, "store3x2.json", 15, "15/15"},
                      OpeningCase{"Electronic", StoreTypes::ELECTRONIC, "store3x2.json", 18, "18/18"},
                      OpeningCase{"Grocery", StoreTypes::GROCERY, "store3x2.json", 15, "15/15"},
                      OpeningCase{"Clothes2x2", StoreTypes::CLOTHES, "store2x2.json", 15, "15/15"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, TutorialStoreOpensWithNoStockUntilItsFirstTruck) {
  // Has to come before NewStore, which runs the store's first frame, where the opening stock is
  // chosen.
  PlayTutorialLevel();
  Store& store = NewStore(StoreTypes::CLOTHES);
  EXPECT_EQ(store.StockCount, 0);
  EXPECT_EQ(Label(store), "NO STOCK!");
  EXPECT_EQ(store.StockUis.front()->color, Store::kNoStockColor);
  EXPECT_EQ(Store::kNoStockColor, engine::Vec4(255.0f, 126.0f, 78.0f, 255.0f) / 255.0f);
  EXPECT_TRUE(store.NoStockIndicator->ActiveSelf());

  store.AddIncomingCar(nullptr, {}, true);
  EXPECT_EQ(Label(store), "15/15");
  EXPECT_EQ(store.StockUis.front()->color, engine::Vec4(1.0f));
  EXPECT_FALSE(store.NoStockIndicator->ActiveSelf());
}

TEST_F(StoreTest, RestoredStoreKeepsItsStockAndShowsTheRealCapacity) {
  const auto tmpl = ShippedStoreTemplate("store3x2.json");
  // Instantiated by hand because NewStore would run the first frame before the saved values are in
  // place. IsLoaded keeps that frame from filling the 7 up, while the capacity is still worked out
  // from the kind and stock level: 20 for electronic at level 2.
  Store& store = *scene.Instantiate(*tmpl).GetComponent<Store>();
  store.StoreType = StoreTypes::ELECTRONIC;
  store.StoreStockLevel = 2;
  store.StockCount = 7;
  store.IsLoaded = true;
  scene.Step(kFrame);
  EXPECT_EQ(store.StockCount, 7);
  EXPECT_EQ(Label(store), "7/20");
}

struct CapacityCase {
  const char* name;
  StoreTypes kind;
  std::vector<int> capacities;  // by stock level from 0
};

class StoreStockCapacity : public StoreTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(StoreStockCapacity, FollowsTheTruncatingFormulaAndKeepsTheStock) {
  const CapacityCase& c = GetParam();
  Store& store = NewStore(c.kind);
  store.DecreaseStock();
  const int stock = store.StockCount;
  for (size_t level = 0; level < c.capacities.size(); ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(store.StoreStockLevel, static_cast<int>(level));
    EXPECT_EQ(store.StockCountMax, c.capacities[level]);
    EXPECT_EQ(Label(store), std::to_string(stock) + "/" + std::to_string(c.capacities[level]));
    // The upgrade follows the checks, so the last pass goes one level past the table. That is why
    // the full stock below is compared with StockCountMax and not with the last listed figure.
    store.UpgradeStock();
  }
  EXPECT_EQ(store.StockCount, stock) << "an upgrade does not fill the shelves";
  store.SetStockFull();
  EXPECT_EQ(store.StockCount, store.StockCountMax);
}

// Each clothes and electronic figure is the one before it plus a tenth, rounded down at every
// level: 15 gives 16.5, so 16, and 20 gives 22. Rounding only once, from level 0, would give
// clothes 26 at level 6 instead of 22. The grocery figures do not follow that rule.
INSTANTIATE_TEST_SUITE_P(Kinds, StoreStockCapacity,
                         ::testing::Values(CapacityCase{"Clothes", StoreTypes::CLOTHES, {15, 16, 17, 18, 19, 20, 22}},
                                           CapacityCase{
                                               "Electronic", StoreTypes::ELECTRONIC, {18, 19, 20, 22, 24, 26, 28}},
                                           CapacityCase{"Grocery", StoreTypes::GROCERY, {15, 17, 19, 21, 24, 27, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, StockTrackStopsAtItsMaximum) {
  Store& store = NewStore(StoreTypes::GROCERY);
  EXPECT_EQ(store.StoreStockLevelMax, 9);
  // Nine calls reach the maximum; the other eleven must leave the level and capacity alone.
  for (int i = 0; i < 20; ++i) store.UpgradeStock();
  EXPECT_EQ(store.StoreStockLevel, 9);
  EXPECT_EQ(store.StockCountMax, upgrade->StockValueList.back());
}

TEST_F(StoreTest, SalesStopAtZeroAndShowNoStock) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  for (int sold = 1; sold <= 14; ++sold) store.DecreaseStock();
  EXPECT_EQ(Label(store), "1/15");
  store.DecreaseStock();
  // This sixteenth sale finds the shelves already empty.
  store.DecreaseStock();
  EXPECT_EQ(store.StockCount, 0);
  EXPECT_EQ(Label(store), "NO STOCK!");
  EXPECT_TRUE(store.NoStockIndicator->ActiveSelf());
}

// Size level 3 is reachable by the store's own limit but has no label of its own.
TEST_F(StoreTest, SizeLevelPastTheLabelsShowsOnTheLastLabel) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  for (int i = 0; i < 3; ++i) store.UpgradeStore();
  ASSERT_EQ(store.StoreLevel, 3);
  // Makes the store write its label while the level, 3, is past the last label index, 2. One sale
  // from 15 gives the 14 expected below.
  store.DecreaseStock();
  EXPECT_EQ(store.StockUis.back()->text, "14/15");
  EXPECT_TRUE(store.UpgradeModels.back()->ActiveSelf());
  EXPECT_EQ(Label(store), "14/15");
}

}  // namespace
}  // namespace town::testing
