// The upgrade tracks' prices by kind and level, and the gates that hold the stock,
// earning and speed tracks back until the store is bigger.
#include <vector>

#include "tests/board/store_fixture.h"

namespace town::testing {
namespace {

using Types = Upgrade::UpgradeTypes;

struct PriceCase {
  const char* name;
  StoreTypes kind;
  Types track;
  std::vector<int> prices;  // the next level's price at levels 0, 1, 2, ...
};

class UpgradePrices : public StoreTest, public ::testing::WithParamInterface<PriceCase> {};

void SetLevel(Store& store, Types track, int level) {
  switch (track) {
    case Types::SIZE:
      store.StoreLevel = level;
      break;
    case Types::STOCK:
      store.StoreStockLevel = level;
      break;
    case Types::EARN:
      store.StoreEarningLevel = level;
      break;
    case Types::SPEED:
      store.StoreSpeedLevel = level;
      break;
  }
}

TEST_P(UpgradePrices, FollowTheTrackLevel) {
  const PriceCase& c = GetParam();
  Store& store = NewStore(c.kind);
  for (size_t level = 0; level < c.prices.size(); ++level) {
    SetLevel(store, c.track, static_cast<int>(level));
    EXPECT_EQ(upgrade->NextLevelPrice(store, c.track), c.prices[level]) << "level " << level;
  }
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndTracks, UpgradePrices,
    ::testing::Values(PriceCase{"ClothesStock", StoreTypes::CLOTHES, Types::STOCK, {100, 150, 225, 337, 505, 757}},
                      PriceCase{"ClothesEarning", StoreTypes::CLOTHES, Types::EARN, {100, 150, 225, 337}},
                      PriceCase{"ElectronicSpeed", StoreTypes::ELECTRONIC, Types::SPEED, {100, 150, 225, 337}},
                      // No third size level: 0 reads as "none".
                      PriceCase{"ClothesSize", StoreTypes::CLOTHES, Types::SIZE, {500, 1500, 0, 0}},
                      PriceCase{"ElectronicSize", StoreTypes::ELECTRONIC, Types::SIZE, {500, 1500, 0}},
                      PriceCase{"GrocerySize", StoreTypes::GROCERY, Types::SIZE, {1000, 3000, 0}},
                      PriceCase{"GroceryStock", StoreTypes::GROCERY, Types::STOCK, {40, 70, 122, 213}},
                      PriceCase{"GroceryEarning", StoreTypes::GROCERY, Types::EARN, {30, 60, 120, 240}},
                      PriceCase{"GrocerySpeed", StoreTypes::GROCERY, Types::SPEED, {20, 35, 61, 106}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, GroceryPriceListsReadTheirLastEntryPastTheirEndAndTheTuningWhenEmpty) {
  Store& store = NewStore(StoreTypes::GROCERY);
  upgrade->SpeedCostList = {5, 9};
  store.StoreSpeedLevel = 6;
  EXPECT_EQ(upgrade->NextLevelPrice(store, Types::SPEED), 9);
  upgrade->StockCostList.clear();
  store.StoreStockLevel = 2;
  EXPECT_EQ(upgrade->NextLevelPrice(store, Types::STOCK), 122);  // 40 at growth 1.75
}

struct GateCase {
  StoreTypes kind;
  Types track;
  int size;
  int level;
  bool open;
};

class UpgradeGates : public StoreTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(UpgradeGates, HoldTheTrackUntilTheStoreGrows) {
  const GateCase& c = GetParam();
  Store& store = NewStore(c.kind);
  store.StoreLevel = c.size;
  SetLevel(store, c.track, c.level);
  EXPECT_EQ(Upgrade::StockUpgradeAvailable(store, c.track), c.open);
}

// Tracks of 15 levels (clothes, electronic) and of 9 (grocery).
INSTANTIATE_TEST_SUITE_P(
    Tracks, UpgradeGates,
    ::testing::Values(GateCase{StoreTypes::CLOTHES, Types::STOCK, 0, 3, true},
                      GateCase{StoreTypes::CLOTHES, Types::STOCK, 0, 4, false},
                      GateCase{StoreTypes::CLOTHES, Types::STOCK, 1, 4, true},
                      GateCase{StoreTypes::CLOTHES, Types::STOCK, 1, 9, false},
                      GateCase{StoreTypes::CLOTHES, Types::STOCK, 2, 9, true},
                      GateCase{StoreTypes::CLOTHES, Types::STOCK, 2, 13, true},
                      GateCase{StoreTypes::ELECTRONIC, Types::EARN, 0, 4, false},
                      GateCase{StoreTypes::ELECTRONIC, Types::EARN, 1, 9, false},
                      GateCase{StoreTypes::ELECTRONIC, Types::EARN, 0, 9, true},
                      GateCase{StoreTypes::CLOTHES, Types::SPEED, 0, 6, true},
                      GateCase{StoreTypes::CLOTHES, Types::SPEED, 0, 7, false},
                      GateCase{StoreTypes::CLOTHES, Types::SPEED, 1, 7, true},
                      GateCase{StoreTypes::GROCERY, Types::STOCK, 0, 2, false},
                      GateCase{StoreTypes::GROCERY, Types::STOCK, 1, 5, false},
                      GateCase{StoreTypes::GROCERY, Types::EARN, 1, 2, true},
                      GateCase{StoreTypes::GROCERY, Types::SPEED, 0, 4, false},
                      GateCase{StoreTypes::GROCERY, Types::SPEED, 1, 4, true},
                      GateCase{StoreTypes::GROCERY, Types::SIZE, 0, 0, true},
                      GateCase{StoreTypes::CLOTHES, Types::SIZE, 1, 1, true}));

}  // namespace
}  // namespace town::testing
