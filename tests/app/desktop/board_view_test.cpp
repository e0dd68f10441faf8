#include "app/desktop/board_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace town {
namespace {

float HorizontalDegrees(float verticalDegrees, int width, int height) {
  constexpr float kToRadians = std::numbers::pi_v<float> / 180.0f;
  const float half = std::tan(verticalDegrees * 0.5f * kToRadians) * static_cast<float>(width) /
                     static_cast<float>(height);
  return 2.0f * std::atan(half) / kToRadians;
}

TEST(BoardView, TheWindowsShorterSideSeesTheSameAngleInAnyShape) {
  struct Case {
    const char* what;
    int width, height;
  };
  const Case wide[] = {{"wide", 1280, 720}, {"square", 600, 600}, {"very wide", 3000, 400}};
  for (const Case& c : wide) EXPECT_FLOAT_EQ(BoardFieldOfView(c.width, c.height), kShortSideFieldOfView) << c.what;
  const Case upright[] = {{"phone upright", 720, 1560}, {"a little taller", 700, 720}};
  for (const Case& c : upright) {
    const float vertical = BoardFieldOfView(c.width, c.height);
    EXPECT_GT(vertical, kShortSideFieldOfView) << c.what;
    EXPECT_NEAR(HorizontalDegrees(vertical, c.width, c.height), kShortSideFieldOfView, 1e-3f) << c.what;
  }
}

TEST(BoardView, AnEmptyWindowKeepsTheShortSideAngle) {
  // A minimised window reports no pixels: the camera keeps a usable angle.
  EXPECT_FLOAT_EQ(BoardFieldOfView(0, 0), kShortSideFieldOfView);
  EXPECT_FLOAT_EQ(BoardFieldOfView(0, 500), kShortSideFieldOfView);
  EXPECT_FLOAT_EQ(BoardFieldOfView(-5, 500), kShortSideFieldOfView);
}

}  // namespace
}  // namespace town
