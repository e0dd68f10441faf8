// The wallet: earning and paying on the game-data record, the money label and the
// ledger's mirror, the "not enough" notice, and the refresh of money screens.
#include "economy/data_manager_wallet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "economy/day_management.h"
#include "economy/money_dependent_screen.h"
#include "play_screen_fixture.h"

namespace town {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

class ToolBar : public engine::Component, public IMoneyDependentScreen {
 public:
  std::vector<int32_t> seen;
  void RefreshAfterMoneyChange() override { seen.push_back(DataManager::GetMoney()); }
};

class WalletTest : public PlayScreenFixture {
 protected:
  void SetUp() override { Build(); }
  DataManager& Wallet() { return *screen.wallet; }
  int32_t& Money() { return GlobalVariables::GameData->Player.Money; }
  const std::string& Label() { return Wallet().MoneyText->text; }
  engine::GameObject& Notice() { return *Wallet().InfoText; }
  const std::string& NoticeText() { return Notice().GetComponentInChildren<engine::Label>(true)->text; }
};

TEST_F(WalletTest, EveryChangeWritesTheRecordTheLabelAndTheLedgersMirror) {
  struct Case {
    const char* what;
    int32_t start;
    void (DataManager::*operation)(int32_t);
    int32_t value;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"earn", 100, &DataManager::AddMoney, 250, 350},
      {"pay", 1000, &DataManager::RemoveMoney, 400, 600},
      {"pay more than there is", 100, &DataManager::RemoveMoney, 150, 0},
      {"earn past the top", kMax - 10, &DataManager::AddMoney, 100, kMax},
      {"a negative payout past the bottom", kMin + 10, &DataManager::AddMoney, -100, kMin},
      {"a negative payment past the top", kMax - 10, &DataManager::RemoveMoney, -100, kMax},
      {"pay the most negative amount", 5, &DataManager::RemoveMoney, kMin, kMax},
      {"fix", 7, &DataManager::SetFixMoney, 2500, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Money() = c.start;
    (Wallet().*c.operation)(c.value);
    EXPECT_EQ(Money(), c.expected);
    EXPECT_EQ(DataManager::GetMoney(), c.expected);
    EXPECT_EQ(Label(), std::to_string(c.expected));
    EXPECT_EQ(screen.day.days->CurrentMoney, c.expected);
  }
}

TEST_F(WalletTest, InitShowsTheRestoredBalanceAndTheDeveloperButtonAddsTenThousand) {
  Money() = 4321;
  EXPECT_EQ(Label(), "0");  // the label is only written by the wallet
  Wallet().Init();
  EXPECT_EQ(Label(), "4321");
  Wallet().AddManuelMoney();
  EXPECT_EQ(Money(), 14321);
}

TEST_F(WalletTest, EnoughMoneyIsAtLeastThePriceAndShortMoneyShowsTheNoticeForASecond) {
  Money() = 100;
  EXPECT_TRUE(DataManager::isEnoughMoneyNoInfo(100));
  EXPECT_FALSE(DataManager::isEnoughMoneyNoInfo(101));
  EXPECT_TRUE(Wallet().HasEnoughMoney(100));
  EXPECT_FALSE(Notice().ActiveSelf());

  EXPECT_FALSE(Wallet().HasEnoughMoney(101));
  EXPECT_TRUE(Notice().ActiveSelf());
  EXPECT_EQ(NoticeText(), "Not Enough Money!");
  EXPECT_EQ(Money(), 100);
  RunSeconds(0.9f);
  EXPECT_TRUE(Notice().ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(Notice().ActiveSelf());
}

TEST_F(WalletTest, TheRoadNoticeUsesItsOwnTextAndDoesNotLingerInTheMoneyNotice) {
  Wallet().NotEnoughRoad();
  EXPECT_TRUE(Notice().ActiveSelf());
  EXPECT_EQ(NoticeText(), "Not Enough Road Pieces!");
  RunSeconds(0.5f);
  Money() = 0;
  Wallet().HasEnoughMoney(1);  // a second notice: up for a full second from now
  EXPECT_EQ(NoticeText(), "Not Enough Money!");
  RunSeconds(0.8f);
  EXPECT_TRUE(Notice().ActiveSelf());
  RunSeconds(0.3f);
  EXPECT_FALSE(Notice().ActiveSelf());
}

TEST_F(WalletTest, MoneyScreensRefreshAfterEveryChangeEvenWhileHidden) {
  ToolBar& shown = scene->CreateObject("ToolBar").AddComponent<ToolBar>();
  engine::GameObject& hiddenObject = scene->CreateObject("UpgradePanel");
  ToolBar& hidden = hiddenObject.AddComponent<ToolBar>();
  hiddenObject.SetActive(false);
  Money() = 500;
  Wallet().AddMoney(100);
  Wallet().RemoveMoney(50);
  Wallet().SetFixMoney(10);
  EXPECT_EQ(shown.seen, (std::vector<int32_t>{600, 550, 10}));
  EXPECT_EQ(hidden.seen, shown.seen);
}

TEST_F(WalletTest, WithoutAGameDataRecordTheBalanceIsZeroAndChangesAreDropped) {
  GlobalVariables::GameData.reset();
  EXPECT_EQ(DataManager::GetMoney(), 0);
  Wallet().AddMoney(100);
  Wallet().RemoveMoney(100);
  Wallet().SetFixMoney(100);
  EXPECT_EQ(DataManager::GetMoney(), 0);
  EXPECT_TRUE(DataManager::isEnoughMoneyNoInfo(0));
  EXPECT_FALSE(Wallet().HasEnoughMoney(1));
}

TEST_F(WalletTest, ASecondWalletRemovesItself) {
  engine::GameObject& second = scene->CreateObject("Second");
  second.AddComponent<DataManager>();
  EXPECT_EQ(DataManager::Instance, &Wallet());
  Frames(1);
  EXPECT_EQ(scene->Find("Second"), nullptr);
}

}  // namespace
}  // namespace town
