// Game-wide values: their values at start, the per-rotation footprint rows and
// their selection, and the reset.
#include "core/global_variables.h"

#include <gtest/gtest.h>

#include "engine/math.h"

namespace town {
namespace {

using engine::Vec2;

class GlobalVariablesTest : public testing::Test {
 protected:
  void SetUp() override { GlobalVariables::Reset(); }
  void TearDown() override { GlobalVariables::Reset(); }
};

TEST_F(GlobalVariablesTest, StartWithTheirInitialValues) {
  EXPECT_EQ(GlobalVariables::RemoteConfig, nullptr);
  EXPECT_EQ(GlobalVariables::GameData, nullptr);
  EXPECT_FALSE(GlobalVariables::IsMapBuildingShowing);
  EXPECT_EQ(GlobalVariables::HouseCount, 0);
  EXPECT_EQ(GlobalVariables::StoreCount, 0);
  EXPECT_EQ(GlobalVariables::StoreRotation, -360);
  // Before any placement.
  EXPECT_EQ(GlobalVariables::HouseOccupiedArea, Vec2(1, 1));
  EXPECT_EQ(GlobalVariables::HouseDefaultHalfWayOffset, Vec2(0, 1));
  EXPECT_EQ(GlobalVariables::Store3x2OccupiedArea, Vec2(2, 3));
  EXPECT_EQ(GlobalVariables::Store3x2DefaultHalfWayOffset, Vec2(-1, 2));
  EXPECT_EQ(GlobalVariables::StoreOccupiedArea, Vec2(2, 2));
  EXPECT_EQ(GlobalVariables::StoreDefaultHalfWayOffset, Vec2(1, 2));
}

struct RotationRow {
  int degree;
  Vec2 houseArea, houseOffset, storeArea, storeOffset;
};

class FootprintSelection : public GlobalVariablesTest, public testing::WithParamInterface<RotationRow> {};

TEST_P(FootprintSelection, CopiesTheRowOfTheRotationIntoTheCurrentValues) {
  const RotationRow& row = GetParam();
  GlobalVariables::SelectHouseFootprint(row.degree);
  GlobalVariables::SelectStore3x2Footprint(row.degree);
  EXPECT_EQ(GlobalVariables::HouseOccupiedArea, row.houseArea);
  EXPECT_EQ(GlobalVariables::HouseDefaultHalfWayOffset, row.houseOffset);
  EXPECT_EQ(GlobalVariables::Store3x2OccupiedArea, row.storeArea);
  EXPECT_EQ(GlobalVariables::Store3x2DefaultHalfWayOffset, row.storeOffset);
  // The 2x2 store is the same at every rotation.
  EXPECT_EQ(GlobalVariables::StoreOccupiedArea, Vec2(2, 2));
  EXPECT_EQ(GlobalVariables::StoreDefaultHalfWayOffset, Vec2(1, 2));
}

INSTANTIATE_TEST_SUITE_P(Rotations, FootprintSelection,
                         testing::Values(RotationRow{-360, {1, 1}, {-1, 0}, {2, 3}, {-1, 2}},
                                         RotationRow{0, {1, 1}, {-1, 0}, {2, 3}, {-1, 2}},
                                         RotationRow{-270, {1, 1}, {0, -1}, {3, 2}, {0, -1}},
                                         RotationRow{-180, {1, 1}, {1, 0}, {2, 3}, {2, 0}},
                                         RotationRow{-90, {1, 1}, {0, 1}, {3, 2}, {2, 2}},
                                         // Any other rotation selects nothing.
                                         RotationRow{45, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
                                         RotationRow{90, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
                                         RotationRow{-450, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));

TEST_F(GlobalVariablesTest, SelectionReadsTheRowsAsTheyAreNow) {
  // Placement may rewrite a row; the selection copies what the row holds.
  GlobalVariables::HouseDefaultHalfWayOffset90 = Vec2(5, 6);
  GlobalVariables::SelectHouseFootprint(-270);
  EXPECT_EQ(GlobalVariables::HouseDefaultHalfWayOffset, Vec2(5, 6));
  // Selecting the house row leaves the store's current values alone, and back.
  EXPECT_EQ(GlobalVariables::Store3x2OccupiedArea, Vec2(2, 3));
  GlobalVariables::SelectStore3x2Footprint(-90);
  EXPECT_EQ(GlobalVariables::HouseDefaultHalfWayOffset, Vec2(5, 6));
}

TEST_F(GlobalVariablesTest, ResetRestoresEveryValueAndLetsGoOfTheTuningObject) {
  GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
  GlobalVariables::IsMapBuildingShowing = true;
  GlobalVariables::HouseCount = 12;
  GlobalVariables::StoreCount = 4;
  GlobalVariables::StoreRotation = -90;
  GlobalVariables::Store3x2OccupiedArea270 = Vec2(9, 9);
  GlobalVariables::SelectHouseFootprint(45);
  GlobalVariables::Reset();
  EXPECT_EQ(GlobalVariables::RemoteConfig, nullptr);
  EXPECT_FALSE(GlobalVariables::IsMapBuildingShowing);
  EXPECT_EQ(GlobalVariables::HouseCount, 0);
  EXPECT_EQ(GlobalVariables::StoreCount, 0);
  EXPECT_EQ(GlobalVariables::StoreRotation, -360);
  EXPECT_EQ(GlobalVariables::Store3x2OccupiedArea270, Vec2(3, 2));
  EXPECT_EQ(GlobalVariables::HouseOccupiedArea, Vec2(1, 1));
  EXPECT_EQ(GlobalVariables::HouseDefaultHalfWayOffset, Vec2(0, 1));
}

}  // namespace
}  // namespace town
