// The upgrade panel on an open store: its labels, fills and buttons, the purchases
// with their gates and ends, the wallet's refresh and the reports.
#include <numeric>

#include "economy/analytics_sink.h"
#include "tests/economy/upgrade_panel_fixture.h"

namespace town::testing {
namespace {

const char* const kStock = kUpgradeStockRow;
const char* const kSize = kUpgradeSizeRow;
const char* const kEarn = kUpgradeEarnRow;
const char* const kSpeed = kUpgradeSpeedRow;

std::string Text(const engine::GameObject& part) { return part.GetComponentInChildren<engine::Label>()->text; }

TEST_F(UpgradePanelTest, ShowsEachTrackOfTheTappedStore) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  Tap(store);
  ASSERT_TRUE(PanelShows());
  EXPECT_EQ(Text(Part(kSize, "Level")), "1/3");
  EXPECT_EQ(Cost(kSize), "500$");
  EXPECT_FLOAT_EQ(upgrade->SizeFillImage->fillAmount, 1.0f / 3.0f);
  EXPECT_EQ(Text(Part(kStock, "Level")), "1/15");
  EXPECT_EQ(Text(Part(kStock, "Value")), std::to_string(store.StockCountMax));
  EXPECT_EQ(Cost(kStock), "100$");
  EXPECT_EQ(Text(Part(kEarn, "Value")), "60$");
  EXPECT_EQ(Text(Part(kSpeed, "Value")), "6.00 sec.");
  EXPECT_FLOAT_EQ(upgrade->SpeedFillImage->fillAmount, 1.0f / 15.0f);

  Press(kSpeed);
  EXPECT_EQ(store.StoreSpeedLevel, 1);
  EXPECT_EQ(Text(Part(kSpeed, "Value")), "5.40 sec.");
  EXPECT_EQ(Text(Part(kSpeed, "Level")), "2/15");
  EXPECT_EQ(Cost(kSpeed), "150$");
}

// Stock at size 0 stops at level 4 ("UPGRADE STORE!", the notice names Level 2); one
// size upgrade lets it go on to 9 (notice Level 3), the second to 14, the last.
TEST_F(UpgradePanelTest, StockStopsAtEachGateUntilTheStoreGrowsThenAtItsMaximum) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  SetMoney(1000000);
  Tap(store);
  struct Stop {
    int level;
    const char* cost;
    const char* notice;  // null: no gate
  };
  const Stop stops[] = {{4, Upgrade::kUpgradeStoreText, "Level 2"},
                        {9, Upgrade::kUpgradeStoreText, "Level 3"},
                        {14, Upgrade::kMaximumText, nullptr}};
  int32_t spent = 0;
  for (const Stop& stop : stops) {
    for (int press = 0; press < 20; ++press) {
      const int price = upgrade->NextLevelPrice(store, Upgrade::UpgradeTypes::STOCK);
      const int before = store.StoreStockLevel;
      Press(kStock);
      if (store.StoreStockLevel != before) spent += price;
    }
    SCOPED_TRACE(stop.level);
    EXPECT_EQ(store.StoreStockLevel, stop.level);
    EXPECT_EQ(Cost(kStock), stop.cost);
    EXPECT_EQ(Part(kStock, "Condition").ActiveSelf(), stop.notice != nullptr);
    EXPECT_EQ(Buy(kStock).Owner().ActiveSelf(), stop.notice == nullptr);
    EXPECT_EQ(upgrade->StockButton->interactable, stop.notice == nullptr);
    if (stop.notice) {
      EXPECT_EQ(upgrade->StockConditionLevelText->text, stop.notice);
    }
    EXPECT_EQ(DataManager::GetMoney(), 1000000 - spent);
    if (stop.notice) {
      spent += upgrade->GetUpgradeCost();
      Press(kSize);
    }
  }
  EXPECT_EQ(store.StoreLevel, 2);
  EXPECT_EQ(spent, 500 + 1500 + 100 + 150 + 225 + 337 + 505 + 757 + 1135 + 1702 + 2553 + 3829 + 5743 + 8614 + 12921 +
                       19381);
}

TEST_F(UpgradePanelTest, SpeedAtSizeZeroStopsAtLevelSevenAndGoesOnAfterTheFirstSizeUpgrade) {
  Store& store = PlacedStore(StoreTypes::ELECTRONIC);
  SetMoney(1000000);
  Tap(store);
  for (int press = 0; press < 10; ++press) Press(kSpeed);
  EXPECT_EQ(store.StoreSpeedLevel, 7);
  EXPECT_EQ(Cost(kSpeed), Upgrade::kUpgradeStoreText);
  Press(kSize);
  for (int press = 0; press < 10; ++press) Press(kSpeed);
  EXPECT_EQ(store.StoreSpeedLevel, 14);
  EXPECT_EQ(Cost(kSpeed), Upgrade::kMaximumText);
}

TEST_F(UpgradePanelTest, TheLargestStoreShowsMaximumAndItsSizeButtonChargesNothing) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  store.UpgradeStore();
  store.UpgradeStore();
  SetMoney(5000);
  Tap(store);
  EXPECT_EQ(upgrade->GetUpgradeCost(), 0);
  EXPECT_EQ(Cost(kSize), Upgrade::kMaximumText);
  upgrade->SizeCostText->text = "";
  Press(kSize);
  EXPECT_EQ(Cost(kSize), Upgrade::kMaximumText);
  EXPECT_EQ(store.StoreLevel, 2);
  EXPECT_EQ(DataManager::GetMoney(), 5000);
}

TEST_F(UpgradePanelTest, EarningFromTwoToThreeCostsTheLevelTwoPriceAndRaisesWhatACustomerPays) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  store.StoreEarningLevel = 2;
  SetMoney(1000);
  Tap(store);
  EXPECT_EQ(Text(Part(kEarn, "Value")), "72$");
  Press(kEarn);
  EXPECT_EQ(store.StoreEarningLevel, 3);
  EXPECT_EQ(DataManager::GetMoney(), 1000 - 225);
  EXPECT_EQ(upgrade->GetStoreCarCost(store), 79);
  EXPECT_EQ(Text(Part(kEarn, "Value")), "79$");
}

// The buttons are grey while the wallet is short; a press anyway shows the wallet's
// notice and buys nothing; money coming in turns them back on while the panel shows.
TEST_F(UpgradePanelTest, ButtonsFollowTheWalletAndAShortWalletBuysNothing) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  SetMoney(99);
  Tap(store);
  for (const char* row : {kSize, kStock, kEarn, kSpeed}) EXPECT_FALSE(Buy(row).interactable) << row;
  upgrade->UpgradeStockCapacity();
  EXPECT_EQ(store.StoreStockLevel, 0);
  EXPECT_EQ(DataManager::GetMoney(), 99);
  EXPECT_TRUE(wallet->InfoText->ActiveSelf());

  wallet->AddMoney(1);  // exactly the stock price
  EXPECT_TRUE(Buy(kStock).interactable);
  EXPECT_FALSE(Buy(kSize).interactable);
  Press(kStock);
  EXPECT_EQ(store.StoreStockLevel, 1);
  EXPECT_EQ(DataManager::GetMoney(), 0);
  EXPECT_FALSE(Buy(kStock).interactable);
}

TEST_F(UpgradePanelTest, EachPurchaseIsReportedWithTheLevelAndTheMoneyLeft) {
  Store& store = PlacedStore(StoreTypes::GROCERY);
  SetMoney(2000);
  Tap(store);
  Press(kSize);
  Press(kStock);
  Press(kEarn);
  Press(kSpeed);
  std::vector<std::pair<std::string, std::string>> seen;
  for (const AnalyticsEvent& event : scene.System<AnalyticsSink>().Events()) {
    ASSERT_EQ(event.parameters.size(), 2u);
    EXPECT_EQ(event.parameters[0].first, "Level");
    EXPECT_EQ(event.parameters[1].first, "Money");
    seen.emplace_back(event.name, event.parameters[1].second);
  }
  const std::vector<std::pair<std::string, std::string>> expected{{"Store-Size-Upgrade", "1000"},
                                                                  {"Store-Stock-Upgrade", "960"},
                                                                  {"Store-Earning-Upgrade", "930"},
                                                                  {"Store-Car-Speed-Upgrade", "910"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(UpgradePanelTest, TheCloseButtonHidesThePanelAndTheNextTapOpensItAgain) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  Tap(store);
  ASSERT_TRUE(PanelShows());
  panel->GetTransform().Find(kUpgradeCloseButton)->Owner().GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(PanelShows());
  EXPECT_FALSE(upgrade->IsPanelOpen());
  Tap(store);
  EXPECT_TRUE(PanelShows());
}

}  // namespace
}  // namespace town::testing
