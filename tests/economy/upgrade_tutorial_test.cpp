// The upgrade panel in the tutorial level: a tap opens it only at the tutorial's
// upgrade step, only the speed track can be bought, and the panel cannot be closed
// before the speed button has been pressed once.
#include "economy/upgrade_tutorial.h"
#include "tests/economy/upgrade_panel_fixture.h"

namespace town::testing {
namespace {

class FakeUpgradeTutorial : public engine::Component, public UpgradeTutorial {
 public:
  Step CurrentStep() const override { return step; }
  void ClearInstructionText() override { text.clear(); }
  void ShowSpeedUpgradeHand(bool show) override { speedHand = show; }
  void ShowUpgradeCloseHand(bool show) override { closeHand = show; }
  void ShowDrawRoadHand(bool show) override { roadHand = show; }
  int StoreUpgradeStateCount() const override { return count; }
  void SetStoreUpgradeStateCount(int value) override { count = value; }
  void SetSpeedUp() override { speedUp = true; }

  Step step = Step::UPGRADE_STORE;
  std::string text = "TAP TO UPGRADE";
  bool speedHand = false;
  bool closeHand = false;
  bool roadHand = true;
  int count = 0;
  bool speedUp = false;
};

class UpgradeTutorialTest : public UpgradePanelTest {
 protected:
  UpgradeTutorialTest() {
    PlayTutorialLevel();
    tutorial = &scene.CreateObject("TutorialManager").AddComponent<FakeUpgradeTutorial>();
  }
  void Close() { panel->GetTransform().Find(kUpgradeCloseButton)->Owner().GetComponent<engine::Button>()->Click(); }

  FakeUpgradeTutorial* tutorial = nullptr;
};

TEST_F(UpgradeTutorialTest, ATapOpensThePanelOnlyAtTheUpgradeStep) {
  Store& store = PlacedStore(StoreTypes::GROCERY);
  tutorial->step = UpgradeTutorial::Step::OTHER;
  Tap(store);
  EXPECT_FALSE(PanelShows());
  EXPECT_EQ(tutorial->text, "TAP TO UPGRADE");
  tutorial->step = UpgradeTutorial::Step::UPGRADE_STORE;
  Tap(store);
  EXPECT_TRUE(PanelShows());
  EXPECT_EQ(tutorial->text, "");
  EXPECT_TRUE(tutorial->speedHand);
}

TEST_F(UpgradeTutorialTest, OnlyTheSpeedTrackCanBeBought) {
  Store& store = PlacedStore(StoreTypes::GROCERY);
  SetMoney(10000);
  Tap(store);
  upgrade->UpgradeSize();
  upgrade->UpgradeStockCapacity();
  upgrade->UpgradeEarning();
  EXPECT_EQ(store.StoreLevel + store.StoreStockLevel + store.StoreEarningLevel, 0);
  EXPECT_EQ(DataManager::GetMoney(), 10000);
  upgrade->UpgradeSpeed();
  EXPECT_EQ(store.StoreSpeedLevel, 1);
  EXPECT_EQ(DataManager::GetMoney(), 10000 - 20);
}

// The press counts even when the wallet cannot pay for it.
TEST_F(UpgradeTutorialTest, ThePanelStaysOpenUntilTheSpeedButtonWasPressedOnce) {
  Store& store = PlacedStore(StoreTypes::GROCERY);
  SetMoney(0);
  Tap(store);
  Close();
  EXPECT_TRUE(PanelShows());
  EXPECT_FALSE(tutorial->speedUp);

  upgrade->UpgradeSpeed();
  EXPECT_EQ(store.StoreSpeedLevel, 0);
  EXPECT_EQ(tutorial->count, 1);
  EXPECT_FALSE(tutorial->speedHand);
  EXPECT_TRUE(tutorial->closeHand);

  Close();
  EXPECT_FALSE(PanelShows());
  EXPECT_EQ(tutorial->count, 2);
  EXPECT_FALSE(tutorial->roadHand);
  EXPECT_TRUE(tutorial->speedUp);
}

}  // namespace
}  // namespace town::testing
