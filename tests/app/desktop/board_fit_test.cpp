#include "app/desktop/board_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/camera.h"
#include "engine/scene.h"

namespace town {
namespace {

using engine::Vec2;

constexpr int kWidth = 1280, kHeight = 720;
constexpr FreeBand kBand{170.0f, 570.0f};  // a tool bar below, panels above
constexpr float kFieldOfView = 32.0f;

Vec2 OnScreen(const BoardProjection& view, const Vec2& seen) {
  return {kWidth * 0.5f + view.pixelScale * seen.x, view.middle + view.pixelScale * seen.y};
}

TEST(BoardFit, TheBoardLandsInTheFreeBandNeverLargerThanTheCamerasOwnView) {
  const float designed = DesignedProjection(kHeight, kFieldOfView).pixelScale;
  struct Case {
    const char* what;
    std::vector<Vec2> board;  // (right, up) over distance
    bool fillsTheBand;        // too big for the band at the camera's own scale
  };
  const Case cases[] = {
      {"taller than the band, reaching below the window", {{-0.3f, -0.45f}, {0.3f, 0.2f}}, true},
      {"low, under the tool bar", {{-0.1f, -0.35f}, {0.1f, -0.2f}}, false},
      {"wider than the window", {{-0.9f, -0.05f}, {0.7f, 0.05f}}, false},
      {"small, in the middle", {{-0.05f, -0.05f}, {0.05f, 0.05f}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BoardProjection view = FitBoardInBand(c.board, kWidth, kHeight, kBand, kFieldOfView);
    EXPECT_LE(view.pixelScale, designed + 1e-3f) << "never closer than the camera's own view";
    EXPECT_GE(view.ViewportHeight(), kHeight) << "the viewport covers the window";
    float low = 1e9f, high = -1e9f;
    for (const Vec2& seen : c.board) {
      const Vec2 p = OnScreen(view, seen);
      EXPECT_GE(p.y, kBand.bottom + kBoardFitMargin - 0.5f);
      EXPECT_LE(p.y, kBand.top - kBoardFitMargin + 0.5f);
      EXPECT_GE(p.x, kBoardFitMargin - 0.5f);
      EXPECT_LE(p.x, kWidth - kBoardFitMargin + 0.5f);
      low = std::min(low, p.y);
      high = std::max(high, p.y);
    }
    if (c.fillsTheBand) {
      EXPECT_NEAR(high - low, kBand.top - kBand.bottom - 2.0f * kBoardFitMargin, 1.0f) << "as large as the band allows";
    }
  }
}

TEST(BoardFit, WithNothingToFitTheViewIsTheCamerasOwn) {
  const BoardProjection designed = DesignedProjection(kHeight, kFieldOfView);
  const std::vector<Vec2> board{{-0.5f, -0.5f}, {0.5f, 0.5f}};
  for (const BoardProjection& view :
       {FitBoardInBand({}, kWidth, kHeight, kBand, kFieldOfView),
        FitBoardInBand(board, kWidth, kHeight, FreeBand{400.0f, 380.0f}, kFieldOfView),
        FitBoardInBand(board, 0, kHeight, kBand, kFieldOfView)}) {
    EXPECT_FLOAT_EQ(view.pixelScale, designed.pixelScale);
    EXPECT_FLOAT_EQ(view.middle, designed.middle);
  }
  EXPECT_EQ(designed.ViewportHeight(), kHeight);
  EXPECT_NEAR(designed.FieldOfView(), kFieldOfView, 1e-3f);
}

// The camera given the fit's field of view and viewport puts a point where the fit
// says, counted from the window's bottom left: taps and pixels agree.
TEST(BoardFit, TheCameraProjectsThroughTheFittedViewportAsTheFitSays) {
  const std::vector<Vec2> board{{-0.3f, -0.45f}, {0.3f, 0.2f}};
  const BoardProjection view = FitBoardInBand(board, kWidth, kHeight, kBand, kFieldOfView);
  ASSERT_GT(view.ViewportHeight(), kHeight) << "this board needs the picture lifted";
  engine::Scene scene;
  engine::Camera& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  camera.fieldOfView = view.FieldOfView();
  camera.SetViewport(kWidth, view.ViewportHeight());
  for (const Vec2& seen : {board[0], board[1], Vec2{0.0f, 0.0f}}) {
    // The camera looks along +z from the origin with +y up: a point ten units ahead.
    const engine::Vec3 p = camera.WorldToScreenPoint({seen.x * 10.0f, seen.y * 10.0f, 10.0f});
    const Vec2 expected = OnScreen(view, seen);
    EXPECT_NEAR(p.y, expected.y, 1.0f);
    EXPECT_NEAR(std::abs(p.x - kWidth * 0.5f), std::abs(expected.x - kWidth * 0.5f), 1.0f);
  }
}

}  // namespace
}  // namespace town
