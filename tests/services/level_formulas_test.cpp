// The level formulas in 32-bit float. The expected values were worked out apart from
// the game's code, rounding every product and difference to float32 as the game
// does; several of them differ from the same formula in double precision.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "services/remote_config_manager.h"

namespace town {
namespace {

using RC = RemoteConfigManager;

struct MultiplerCase {
  int cost;
  float multipler;
  int level;
  int expected;
};

class Multipler : public testing::TestWithParam<MultiplerCase> {};

TEST_P(Multipler, TruncatesTowardZeroAfterEveryStep) {
  const MultiplerCase& c = GetParam();
  EXPECT_EQ(RC::Multipler(c.cost, c.multipler, c.level), c.expected)
      << "Multipler(" << c.cost << ", " << c.multipler << ", " << c.level << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Multipler,
    testing::Values(
        // The published examples.
        MultiplerCase{15, 1.1f, 1, 16}, MultiplerCase{15, 1.1f, 2, 17}, MultiplerCase{60, 1.1f, 3, 79},
        MultiplerCase{100, 1.5f, 3, 337}, MultiplerCase{250, 4.0f, 2, 4000},
        // Level 0 and negative levels leave the cost as it is.
        MultiplerCase{15, 1.1f, 0, 15}, MultiplerCase{15, 1.1f, -3, 15},
        // Electronic stock capacity (18, x1.1) at levels 5, 10 and 15: 18*1.1^15 would be 75.
        MultiplerCase{18, 1.1f, 5, 26}, MultiplerCase{18, 1.1f, 10, 39}, MultiplerCase{18, 1.1f, 15, 60},
        // Clothes speed upgrade price (100, x1.5) at levels 6 and 15.
        MultiplerCase{100, 1.5f, 6, 1135}, MultiplerCase{100, 1.5f, 15, 43606},
        // Electronic earning (70, x1.1) at levels 4 and 15.
        MultiplerCase{70, 1.1f, 4, 101}, MultiplerCase{70, 1.1f, 15, 282},
        // Grocery store price after five stores (250, x4).
        MultiplerCase{250, 4.0f, 5, 256000},
        // Prices past the int32 range saturate instead of wrapping negative.
        MultiplerCase{250, 4.0f, 40, INT_MAX}, MultiplerCase{-250, 4.0f, 40, INT_MIN}));

TEST(MultiplerForSpeedValue, ShrinksTheIntervalByTwoMinusTheFactorPerLevelInFloat) {
  // Clothes and electronic release intervals: 6, 5.4, 4.86 ... as float32 steps.
  const std::vector<float> clothes = {6.0f, 5.399999618530273f, 4.859999656677246f, 4.37399959564209f,
                                      3.9365997314453125f, 3.5429396629333496f};
  for (int level = 0; level < int(clothes.size()); ++level)
    EXPECT_EQ(RC::MultiplerForSpeedValue(6.0f, 1.1f, level), clothes[size_t(level)]) << "level " << level;
  // Rounding at every step: not the float nearest to 5.4.
  EXPECT_NE(RC::MultiplerForSpeedValue(6.0f, 1.1f, 1), 5.4f);
  EXPECT_EQ(RC::MultiplerForSpeedValue(4.0f, 1.25f, 4), 1.265625f);
  EXPECT_EQ(RC::MultiplerForSpeedValue(4.0f, 1.25f, -1), 4.0f);
}

TEST(UpgradeCostMultipler, ScalesTheFirstValueByTheFixedFactorList) {
  const int expected100[] = {100, 120, 150, 200, 250, 280, 320, 350, 450, 500, 600, 700, 800, 900, 1000};
  const int expected333[] = {333, 399, 499, 666, 832, 932, 1065, 1165, 1498, 1665, 1998, 2331, 2664, 2997, 3330};
  for (int level = 0; level < 15; ++level) {
    EXPECT_EQ(RC::UpgradeCostMultipler(level, 100, RC::UpgradeTypes::STOCK), expected100[level]) << level;
    EXPECT_EQ(RC::UpgradeCostMultipler(level, 333, RC::UpgradeTypes::NONE), expected333[level]) << level;
  }
  // Outside the list the nearest end is used.
  EXPECT_EQ(RC::UpgradeCostMultipler(15, 100, RC::UpgradeTypes::SPEED), 1000);
  EXPECT_EQ(RC::UpgradeCostMultipler(-1, 100, RC::UpgradeTypes::SPEED), 100);
  EXPECT_EQ(RC::CostMultipler(1234), 1234);
}

}  // namespace
}  // namespace town
