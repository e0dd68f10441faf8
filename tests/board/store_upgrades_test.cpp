// The speed and earning tracks of a store: the release interval shrinks by the
// level formula (or the grocery list), each track stops at its maximum, and the
// upgrades never touch the wallet.
#include <cmath>

#include "economy/data_manager_wallet.h"
#include "persistence/game_data.h"
#include "tests/board/store_fixture.h"

namespace town::testing {
namespace {

struct SpeedCase {
  const char* name;
  StoreTypes kind;
  std::vector<float> intervals;  // by speed level from 0
  int maximum;
};

class StoreSpeedTrack : public StoreTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StoreSpeedTrack, IntervalFollowsTheSpeedLevelUpToTheMaximum) {
  const SpeedCase& c = GetParam();
  Store& store = NewStore(c.kind);
  EXPECT_EQ(store.StoreSpeedLevelMax, c.maximum);
  for (size_t level = 0; level < c.intervals.size(); ++level) {
    SCOPED_TRACE(level);
    EXPECT_NEAR(store.StoreSendBackTime, c.intervals[level], 1e-4f);
    store.UpgradeSpeed();
  }
  for (int i = 0; i < 40; ++i) store.UpgradeSpeed();
  EXPECT_EQ(store.StoreSpeedLevel, c.maximum);
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreSpeedTrack,
                         ::testing::Values(SpeedCase{"Clothes", StoreTypes::CLOTHES, {6.0f, 5.4f, 4.86f}, 15},
                                           SpeedCase{"Electronic", StoreTypes::ELECTRONIC, {6.0f, 5.4f, 4.86f}, 15},
                                           SpeedCase{"Grocery", StoreTypes::GROCERY, {4.0f, 3.7f, 3.4f}, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, EarningTrackStopsAtItsMaximumAndRaisesThePrice) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  EXPECT_EQ(store.StoreEarningLevelMax, 15);
  EXPECT_EQ(upgrade->GetStoreCarCost(store), 60);
  store.UpgradeEarn();
  store.UpgradeEarn();
  store.UpgradeEarn();
  EXPECT_EQ(upgrade->GetStoreCarCost(store), 79);
  for (int i = 0; i < 40; ++i) store.UpgradeEarn();
  EXPECT_EQ(store.StoreEarningLevel, 15);
}

TEST_F(StoreTest, UpgradesNeverCharge) {
  GlobalVariables::GameData = std::make_shared<GameData>();
  scene.CreateObject("DataManager").AddComponent<DataManager>().SetFixMoney(1000);
  Store& store = NewStore(StoreTypes::ELECTRONIC);
  store.UpgradeStore();
  store.UpgradeStock();
  store.UpgradeSpeed();
  store.UpgradeEarn();
  EXPECT_EQ(DataManager::GetMoney(), 1000);
}

}  // namespace
}  // namespace town::testing
