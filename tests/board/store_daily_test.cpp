// A store's day: its expense by kind and size, the profit its customers bring, the
// day-end bubble that shows both and hides on real time, and the ledger's record.
#include <limits>

#include "tests/board/store_fixture.h"

namespace town::testing {
namespace {

struct ExpenseCase {
  const char* name;
  StoreTypes kind;
  int opening;
  int perSizeLevel;
};

class StoreExpense : public StoreTest, public ::testing::WithParamInterface<ExpenseCase> {};

TEST_P(StoreExpense, OpeningExpenseGrowsWithEachSizeLevel) {
  const ExpenseCase& c = GetParam();
  Store& store = NewStore(c.kind);
  EXPECT_EQ(store.StoreDailyExpence, c.opening);
  for (int level = 1; level <= 2; ++level) {
    store.UpgradeStore();
    EXPECT_EQ(store.StoreDailyExpence, c.opening + level * c.perSizeLevel);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreExpense,
                         ::testing::Values(ExpenseCase{"Grocery", StoreTypes::GROCERY, 250, 100},
                                           ExpenseCase{"Electronic", StoreTypes::ELECTRONIC, 1000, 400},
                                           ExpenseCase{"Clothes", StoreTypes::CLOTHES, 500, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BubbleCase {
  const char* name;
  int profit;
  const char* net;
  engine::Vec4 netColor;
};

class StoreBubble : public StoreTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(StoreBubble, ShowsTheDayAndStartsTheNextAtZero) {
  const BubbleCase& c = GetParam();
  Store& store = NewStore(StoreTypes::CLOTHES);
  store.AddDailyProfit(c.profit);
  store.ShowDailyProfit();
  EXPECT_EQ(store.DailyProfitText->text, std::to_string(c.profit) + "$");
  EXPECT_EQ(store.DailyExpenceText->text, "500$");
  EXPECT_EQ(store.DailyNetProfitText->text, c.net);
  EXPECT_EQ(store.DailyNetProfitText->color, c.netColor);
  EXPECT_EQ(store.StoreDailyProfit, 0);
}

INSTANTIATE_TEST_SUITE_P(Nets, StoreBubble,
                         ::testing::Values(BubbleCase{"Loss", 300, "-200", {1, 0, 0, 1}},
                                           BubbleCase{"Even", 500, "+0", {0, 1, 0, 1}},
                                           BubbleCase{"Gain", 620, "+120", {0, 1, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, BubbleHangsOverTheShownModelAndHidesAfterThreeRealSeconds) {
  Store& store = NewStore(StoreTypes::GROCERY);
  store.UpgradeStore();
  store.ShowDailyProfit();
  engine::GameObject& bubble = *store.DailyProfitUi;
  EXPECT_TRUE(bubble.ActiveSelf());
  const engine::Vec3 marker = store.UpgradeModels[1]->GetTransform().Children().front()->Position();
  EXPECT_TRUE(engine::NearlyEqual(bubble.GetTransform().Position(), marker));
  // The pause button stops game time: the bubble still goes.
  scene.GetTime().SetTimeScale(0.0f);
  Run(2.9f);
  EXPECT_TRUE(bubble.ActiveSelf());
  Run(0.2f);
  EXPECT_FALSE(bubble.ActiveSelf());
}

TEST_F(StoreTest, NextBubbleGetsItsOwnThreeSeconds) {
  Store& store = NewStore(StoreTypes::GROCERY);
  store.ShowDailyProfit();
  Run(2.0f);
  store.ShowDailyProfit();
  Run(2.0f);
  EXPECT_TRUE(store.DailyProfitUi->ActiveSelf());
  Run(1.1f);
  EXPECT_FALSE(store.DailyProfitUi->ActiveSelf());
}

TEST_F(StoreTest, DayEndRecordsTheStoreInTheLedger) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  day->RegisterStore(store);
  store.AddDailyProfit(60);
  store.AddDailyProfit(66);
  day->DayEnd();
  ASSERT_EQ(day->AllStores.front().DayDatas.size(), 1u);
  const DayData& record = day->AllStores.front().DayDatas.front();
  EXPECT_EQ(record.DayProfit, 126);
  EXPECT_EQ(record.DayExpence, 500);
  EXPECT_EQ(record.Day, 1);
  EXPECT_EQ(store.StoreDailyProfit, 0);
  EXPECT_TRUE(store.DailyProfitUi->ActiveSelf());
}

TEST_F(StoreTest, DailyProfitSaturates) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  store.AddDailyProfit(std::numeric_limits<int32_t>::max());
  store.AddDailyProfit(100);
  EXPECT_EQ(store.StoreDailyProfit, std::numeric_limits<int32_t>::max());
}

TEST_F(StoreTest, ExpenseTimerFollowsTheSizeLevelOnlyWhileTheClockRuns) {
  Store& store = NewStore(StoreTypes::CLOTHES);
  store.StoreLevel = 2;
  day->IsTimeActivate = false;
  for (int frame = 0; frame < 11 * 60; ++frame) store.CheckStoreLossProfit();
  EXPECT_EQ(store.StoreDailyExpence, 500);
  day->IsTimeActivate = true;
  for (int frame = 0; frame < 11 * 60; ++frame) store.CheckStoreLossProfit();
  EXPECT_EQ(store.StoreDailyExpence, 900);
}

}  // namespace
}  // namespace town::testing
