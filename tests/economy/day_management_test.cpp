// The day clock and the ledger: day length with the speed switch, what stops the
// clock, the level set-up on both paths, day ends and the weekly report.
#include "economy/day_management.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/data_manager_wallet.h"
#include "economy/day_management_uis.h"
#include "economy/level_settings_source.h"
#include "economy/traffic_controller.h"
#include "economy/weekly_report_row.h"
#include "engine/ui_controls.h"
#include "engine/ui_rect.h"
#include "events/tutorial_gate.h"
#include "play_screen_fixture.h"

namespace town {
namespace {

using PlayerState = TrafficController::PlayerState;

// A placed store as the ledger sees it: it earns `earnPerDay` each day; the day's
// profit starts again at zero when the day-end bubble shows.
class LedgerStore : public engine::Component, public ILedgerStore {
 public:
  StoreTypes kind = StoreTypes::GROCERY;
  int32_t profit = 0;
  int32_t expense = 0;
  int bubbles = 0;

  int32_t GetStoreDailyProfit() const override { return profit; }
  int32_t GetStoreDailyExpence() const override { return expense; }
  StoreTypes GetStoreType() const override { return kind; }
  void ShowDailyProfit() override {
    ++bubbles;
    profit = 0;
  }
};

class ToolsRecord : public engine::Component, public ILevelSettingsSource {
 public:
  LevelData level;
  const LevelData& LevelSettings() const override { return level; }
};

class Tutorial : public engine::Component, public ITutorialGate {
 public:
  bool IsTutorialRunning() const override { return true; }
  bool AtSpeedUpStep() const override { return false; }
  void FinishAtSpeedUpStep() override {}
};

class DayManagementTest : public PlayScreenFixture {
 protected:
  DayManagement& Days() { return *screen.day.days; }
  TrafficController& Traffic() { return *screen.controls.traffic; }
  const std::string& DayLabel() { return DayManagementUis::Instance->DayText->text; }
  float Dial() { return DayManagementUis::Instance->DayIcon->fillAmount; }

  // A running level: built, played and the clock on.
  void StartRunningLevel() {
    Build();
    Raise(GameState::Gameplay);
    Days().IsTimeActivate = true;
  }
  LedgerStore& PlaceStore(StoreTypes kind, int32_t expense) {
    LedgerStore& store = scene->CreateObject("Store").AddComponent<LedgerStore>();
    store.kind = kind;
    store.expense = expense;
    Days().RegisterStore(store);
    return store;
  }
  // Frames until the day number changes (at most `limit`).
  int FramesUntilNextDay(int limit) {
    const int day = Days().CurrentDay;
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (Days().CurrentDay != day) return frame;
    }
    return -1;
  }
  std::vector<WeeklyReportRow*> Rows() {
    std::vector<WeeklyReportRow*> rows;
    for (const engine::Transform* child : Days().ReportContainer->GetTransform().Children())
      if (!child->Owner().DestroyPending()) rows.push_back(child->Owner().GetComponent<WeeklyReportRow>());
    return rows;
  }
};

TEST_F(DayManagementTest, ADayLastsTheTuningLengthDividedByTheSpeedUpFactor) {
  struct Case {
    int dayLength;
    bool speedUp;
    float seconds;
  };
  const std::vector<Case> cases = {{30, false, 30.0f}, {30, true, 20.0f}, {12, true, 8.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dayLength) + (c.speedUp ? " sped up" : ""));
    scene = std::make_unique<engine::Scene>();
    GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = c.dayLength;
    StartRunningLevel();
    Days().Init();
    if (c.speedUp) screen.controls.speedButton->Click();
    const int expected = static_cast<int>(c.seconds * 60.0f + 0.5f);
    const int frames = FramesUntilNextDay(expected + 10);
    // Within a frame: the clock sums 1/60 s steps in single precision.
    EXPECT_NEAR(frames, expected, 1);
    EXPECT_EQ(Days().CurrentDay, 2);
    EXPECT_EQ(DayLabel(), "2");
    EXPECT_EQ(Days().DayTimeElapsed, 0.0f);
  }
}

TEST_F(DayManagementTest, TheDialEmptiesOverTheDay) {
  StartRunningLevel();
  Days().Init();
  EXPECT_EQ(Dial(), 1.0f);
  RunSeconds(7.5f);
  EXPECT_NEAR(Dial(), 0.75f, 0.01f);
}

TEST_F(DayManagementTest, TheClockStandsStillUnlessPlayedAndSwitchedOn) {
  StartRunningLevel();
  Days().Init();
  RunSeconds(10.0f);
  const float afterPlay = Days().DayTimeElapsed;
  EXPECT_NEAR(afterPlay, 10.0f, 0.05f);

  struct Stop {
    const char* what;
    std::function<void()> apply, undo;
  };
  const std::vector<Stop> stops = {
      {"pause state", [&] { Raise(GameState::Pause); }, [&] { Raise(GameState::Gameplay); }},
      {"pause button", [&] { screen.controls.pauseButton->Click(); }, [&] { screen.controls.pauseButton->Click(); }},
      {"advertisement", [&] { Traffic().PauseGame(); }, [&] { Traffic().ResumeGame(); }},
      {"clock off", [&] { Days().IsTimeActivate = false; }, [&] { Days().IsTimeActivate = true; }},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    stop.apply();
    RunSeconds(5.0f);
    EXPECT_EQ(Days().DayTimeElapsed, afterPlay);
    stop.undo();
  }
  RunSeconds(1.0f);
  EXPECT_NEAR(Days().DayTimeElapsed, afterPlay + 1.0f, 0.05f);
}

TEST_F(DayManagementTest, ANewLevelTakesItsTargetsAndMoneyFromTheLevelRecordAndWaitsForAStore) {
  ToolsRecord& tools = scene->CreateObject("Tools").AddComponent<ToolsRecord>();
  tools.level.TargetMoney = 9000;
  tools.level.TargetHouse = 12;
  tools.level.TargetDay = 6;
  GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = 45;
  Build();
  Days().MinCost = -1000;
  Days().Init();
  EXPECT_EQ(Days().OneDayTime, 45);
  EXPECT_EQ(Days().MinCost, 0);
  EXPECT_EQ(Days().MaxCost, 9000);
  EXPECT_EQ(Days().TargetHouse, 12);
  EXPECT_EQ(Days().MaxDay, 6);
  EXPECT_EQ(DataManager::GetMoney(), 2500);  // the level record's starting money
  EXPECT_EQ(screen.wallet->MoneyText->text, "2500");
  EXPECT_EQ(Days().CurrentMoney, 2500);
  EXPECT_EQ(DayLabel(), "1");
  EXPECT_EQ(Dial(), 1.0f);

  Raise(GameState::Gameplay);
  RunSeconds(60.0f);
  EXPECT_EQ(Days().CurrentDay, 1);
  EXPECT_EQ(Dial(), 1.0f);
}

TEST_F(DayManagementTest, ARestoredLevelUsesTheTuningDayLengthAndRunsTheClockAtOnce) {
  GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = 30;
  Build();
  ASSERT_EQ(Days().OneDayTime, 60);  // the initial value a snapshot does not replace
  Days().CurrentDay = 9;
  Days().CurrentMoney = 3100;
  Days().InitLoadFromSaveData();
  EXPECT_EQ(Days().OneDayTime, 30);
  EXPECT_TRUE(Days().IsTimeActivate);
  EXPECT_EQ(DayLabel(), "9");
  Raise(GameState::Gameplay);
  EXPECT_NEAR(FramesUntilNextDay(2000), 1800, 1);
  EXPECT_EQ(Days().CurrentDay, 10);
}

TEST_F(DayManagementTest, ARestoredTutorialLevelKeepsTheClockForTheTutorial) {
  scene->CreateObject("Tutorial").AddComponent<Tutorial>();
  Build();
  Days().InitLoadFromSaveData();
  EXPECT_FALSE(Days().IsTimeActivate);
}

TEST_F(DayManagementTest, EachDayEndRecordsEveryStoresProfitAndExpenseWithoutMovingMoney) {
  GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = 10;
  StartRunningLevel();
  Days().Init();
  LedgerStore& grocery = PlaceStore(StoreTypes::GROCERY, 250);
  LedgerStore& clothes = PlaceStore(StoreTypes::CLOTHES, 500);
  const int32_t money = DataManager::GetMoney();
  for (int day = 1; day <= 2; ++day) {
    grocery.profit = 100 * day;
    clothes.profit = 40;
    RunSeconds(10.05f);
  }
  ASSERT_EQ(Days().AllStores[0].DayDatas.size(), 2u);
  const DayData& first = Days().AllStores[0].DayDatas[0];
  const DayData& second = Days().AllStores[0].DayDatas[1];
  EXPECT_EQ((std::vector<int32_t>{first.Day, first.DayProfit, first.DayExpence}), (std::vector<int32_t>{1, 100, 250}));
  EXPECT_EQ((std::vector<int32_t>{second.Day, second.DayProfit, second.DayExpence}),
            (std::vector<int32_t>{2, 200, 250}));
  EXPECT_EQ(Days().AllStores[1].DayDatas[1].DayExpence, 500);
  EXPECT_EQ(grocery.bubbles, 2);
  EXPECT_EQ(clothes.bubbles, 2);
  EXPECT_EQ(DataManager::GetMoney(), money);
  EXPECT_EQ(Days().DailyAvg(grocery), (100 - 250 + 200 - 250) / 2);
  EXPECT_EQ(Days().DailyAvg(clothes), 40 - 500);
}

TEST_F(DayManagementTest, DailyAvgIsZeroForAStoreWithoutEntriesOrWithoutABook) {
  Build();
  LedgerStore& booked = PlaceStore(StoreTypes::GROCERY, 250);
  LedgerStore& unbooked = scene->CreateObject("Other").AddComponent<LedgerStore>();
  EXPECT_EQ(Days().DailyAvg(booked), 0);
  EXPECT_EQ(Days().DailyAvg(unbooked), 0);
}

TEST_F(DayManagementTest, AStoreThatIsGoneIsSkippedAtTheDayEnd) {
  GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = 5;
  StartRunningLevel();
  Days().Init();
  LedgerStore& gone = PlaceStore(StoreTypes::GROCERY, 250);
  LedgerStore& kept = PlaceStore(StoreTypes::ELECTRONIC, 1000);
  scene->Destroy(gone.Owner());
  RunSeconds(5.05f);
  EXPECT_TRUE(Days().AllStores[0].DayDatas.empty());
  EXPECT_EQ(Days().AllStores[1].DayDatas.size(), 1u);
  EXPECT_EQ(kept.bubbles, 1);
}

TEST_F(DayManagementTest, TheWeeklyReportOpensOneAndAHalfSecondsAfterTheSeventhDay) {
  GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = 2;
  StartRunningLevel();
  Days().Init();
  LedgerStore& grocery = PlaceStore(StoreTypes::GROCERY, 250);
  PlaceStore(StoreTypes::ELECTRONIC, 1000);
  grocery.profit = 70;
  engine::GameObject& report = *Days().WeeklyReportUi;
  while (Days().CurrentDay < 8) {
    Frames(1);
    ASSERT_FALSE(report.ActiveSelf()) << "day " << Days().CurrentDay;
  }
  EXPECT_EQ(DayLabel(), "8");
  RunSeconds(1.4f);
  EXPECT_FALSE(report.ActiveSelf());
  RunSeconds(0.15f);
  ASSERT_TRUE(report.ActiveSelf());
  EXPECT_EQ(Traffic().playerState, PlayerState::pause);
  EXPECT_EQ(Days().ReportContainer->sizeDelta.y, 620.0f);

  const std::vector<WeeklyReportRow*> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->StoreIcon->sprite, "StoreGrocery");
  EXPECT_EQ(rows[0]->profit->text, "+70");  // only day 1 had any profit
  EXPECT_EQ(rows[0]->expence->text, "-1750");
  EXPECT_EQ(rows[0]->netProfit->text, "-1680");
  EXPECT_EQ(rows[1]->StoreIcon->sprite, "StoreElectronic");
  EXPECT_EQ(rows[1]->expence->text, "-7000");

  // The board is held: no day passes while the report is up.
  RunSeconds(10.0f);
  EXPECT_EQ(Days().CurrentDay, 8);
  screen.day.closeReport->Click();
  EXPECT_FALSE(report.ActiveSelf());
  EXPECT_EQ(Traffic().playerState, PlayerState::play);
  Frames(1);
  EXPECT_TRUE(Rows().empty());
}

TEST_F(DayManagementTest, FromTheSecondReportOnTheWeekSumsEightDays) {
  GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = 2;  // longer than the report's delay
  StartRunningLevel();
  Days().Init();
  LedgerStore& store = PlaceStore(StoreTypes::CLOTHES, 0);
  int reports = 0;
  std::string secondProfit;
  while (reports < 2) {
    store.profit = 100;  // a hundred every day
    Frames(1);
    if (Days().WeeklyReportUi->ActiveSelf()) {
      ++reports;
      if (reports == 1) {
        EXPECT_EQ(Rows()[0]->profit->text, "+700");
      } else {
        secondProfit = Rows()[0]->profit->text;
      }
      screen.day.closeReport->Click();
    }
  }
  EXPECT_EQ(Days().CurrentDay, 15);
  EXPECT_EQ(secondProfit, "+800");  // days 7 to 14
}

TEST_F(DayManagementTest, ARowShowsProfitExpenseInRedAndASignedNet) {
  struct Case {
    int32_t profit, expense;
    const char *profitText, *expenseText, *netText;
  };
  const std::vector<Case> cases = {
      {300, 500, "+300", "-500", "-200"},
      {500, 500, "+500", "-500", "0"},
      {900, 250, "+900", "-250", "+650"},
      {0, 0, "+0", "-0", "0"},
  };
  Build();
  Days().CurrentDay = 8;
  for (const Case& c : cases) {
    Days().AllStores.clear();
    LedgerStore& store = PlaceStore(StoreTypes::GROCERY, c.expense);
    Days().AllStores[0].DayDatas.push_back(DayData{c.profit, c.expense, 3});
    Days().ShowWeeklyReport();
    WeeklyReportRow& row = *Rows().back();
    EXPECT_EQ(row.profit->text, c.profitText);
    EXPECT_EQ(row.expence->text, c.expenseText);
    EXPECT_EQ(row.expence->color, WeeklyReportRow::kExpenceColor);
    EXPECT_EQ(row.netProfit->text, c.netText);
    Days().CloseWeeklyReport();
    scene->Destroy(store.Owner());
    Frames(1);
  }
}

TEST_F(DayManagementTest, AReportWithoutStoresIsEmptyButStillHoldsPlay) {
  StartRunningLevel();
  Days().ShowWeeklyReport();
  EXPECT_TRUE(Days().WeeklyReportUi->ActiveSelf());
  EXPECT_EQ(Days().ReportContainer->sizeDelta.y, 0.0f);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(Traffic().playerState, PlayerState::pause);
  Days().CloseWeeklyReport();
  EXPECT_EQ(Traffic().playerState, PlayerState::play);
}

TEST_F(DayManagementTest, ALevelThatEndsBeforeTheReportOpensStaysEndedWhenItCloses) {
  struct Case {
    const char* what;
    std::function<void()> end;
    PlayerState ended;
  };
  const std::vector<Case> cases = {
      {"failed", [this] { Raise(GameState::LevelFail); }, PlayerState::fail},
      {"completed", [this] { Traffic().playerState = PlayerState::complete; }, PlayerState::complete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene = std::make_unique<engine::Scene>();
    GlobalVariables::RemoteConfig->OneDayTimeHowmanySeconds = 1;
    StartRunningLevel();
    Days().Init();
    while (Days().CurrentDay < 8) Frames(1);
    RunSeconds(0.5f);
    c.end();
    RunSeconds(1.2f);
    ASSERT_TRUE(Days().WeeklyReportUi->ActiveSelf());
    EXPECT_EQ(Traffic().playerState, c.ended);
    screen.day.closeReport->Click();
    EXPECT_EQ(Traffic().playerState, c.ended);
  }
}

TEST_F(DayManagementTest, TheLedgersLevelEndButtonsRaiseOnTheChannel) {
  StartRunningLevel();
  Days().LevelFail();
  EXPECT_EQ(Traffic().playerState, PlayerState::fail);
  std::vector<GameState> heard;
  GameEventListener& listener = scene->CreateObject("Screen").AddComponent<GameEventListener>(channel);
  listener.Response.Add([&](const ObjectArray& p) { heard.push_back(*UnboxGameState(p)); });
  Days().LevelComplete();
  EXPECT_EQ(heard, (std::vector<GameState>{GameState::LevelComplete}));
}

}  // namespace
}  // namespace town
