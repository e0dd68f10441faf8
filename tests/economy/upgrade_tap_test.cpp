// The tap that opens the upgrade panel: press and release on the same placed store
// within 5 world units, never over the interface.
#include "tests/economy/upgrade_panel_fixture.h"

namespace town::testing {
namespace {

struct TapCase {
  const char* name;
  float pressOffset;    // world units from the first store's centre along x
  float releaseOffset;  // the same; past 100 it is over the second store
  bool opens;
};

class UpgradeTap : public UpgradePanelTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(UpgradeTap, OpensOnlyOnAShortTapOnOneStore) {
  const TapCase& c = GetParam();
  Store& first = PlacedStore(StoreTypes::CLOTHES, 0.0f);
  PlacedStore(StoreTypes::GROCERY, 160.0f);
  PressRelease(OverStore(first, c.pressOffset), OverStore(first, c.releaseOffset));
  EXPECT_EQ(PanelShows(), c.opens);
  EXPECT_EQ(upgrade->IsPanelOpen(), c.opens);
  if (c.opens) {
    EXPECT_EQ(upgrade->SelectedStore.Get(), &first);
  }
}

INSTANTIATE_TEST_SUITE_P(Gestures, UpgradeTap,
                         ::testing::Values(TapCase{"SamePoint", 0.0f, 0.0f, true},
                                           TapCase{"FourUnitsApart", -2.0f, 2.0f, true},
                                           TapCase{"SixUnitsApart", -3.0f, 3.0f, false},
                                           TapCase{"DragAcrossTheStore", -20.0f, 20.0f, false},
                                           TapCase{"PressOnOneReleaseOnTheOther", 0.0f, 160.0f, false},
                                           TapCase{"PressBesideTheStore", -60.0f, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradePanelTest, ATapOverTheInterfaceOpensNothing) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  // A widget of the play screen lying over the store.
  hud::Panel(*canvas, "Cover", hud::kCentre, {0.0f, 0.0f}, {2560.0f, 1440.0f});
  Tap(store);
  EXPECT_FALSE(PanelShows());
  EXPECT_FALSE(upgrade->IsPanelOpen());
}

TEST_F(UpgradePanelTest, AStoreStillBeingPlacedOpensNothing) {
  Store& store = PlacedStore(StoreTypes::CLOTHES);
  store.KillPoint->SetActive(false);
  Tap(store);
  EXPECT_FALSE(PanelShows());
}

// While the panel is open a press on another store counts it closed (the panel stays
// on screen); a press on the same store changes nothing.
TEST_F(UpgradePanelTest, APressOnAnotherStoreWhileOpenMarksThePanelClosed) {
  Store& first = PlacedStore(StoreTypes::CLOTHES, 0.0f);
  Store& second = PlacedStore(StoreTypes::GROCERY, 160.0f);
  Tap(first);
  ASSERT_TRUE(upgrade->IsPanelOpen());
  // The second store lies beside the open panel, where a finger can reach it.
  ASSERT_FALSE(scene.System<engine::UiSystem>().IsPointerOverUi(OverStore(second)));
  ASSERT_TRUE(scene.System<engine::UiSystem>().IsPointerOverUi(OverStore(first)));

  PressRelease(OverStore(second), OverStore(second));
  EXPECT_FALSE(upgrade->IsPanelOpen());
  EXPECT_TRUE(PanelShows());
  EXPECT_EQ(upgrade->SelectedStore.Get(), &first);
}

}  // namespace
}  // namespace town::testing
