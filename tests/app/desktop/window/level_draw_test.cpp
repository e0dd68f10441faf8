// The level in a real window under a virtual display: a tap starts play, a mouse
// drag through SDL's event queue draws a road, and the road's asphalt shows where
// the cells are.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/screenshot.h"
#include "tests/app/desktop/window/sdl_mouse.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/road_spline.h"
#include "economy/traffic_controller.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/ui_controls.h"
#include "engine/ui_rect.h"

namespace town {
namespace {

constexpr PixelSize kSize{800, 450};
constexpr float kFrame = 1.0f / 60.0f;

class LevelWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopOptions options;
    options.size = kSize;
    options.game.dataDir = std::filesystem::temp_directory_path() / "townlink-level-window-test";
    std::filesystem::remove_all(options.game.dataDir);
    int exitCode = 0;
    app = DesktopApp::Open(options, log, exitCode);
    ASSERT_NE(app, nullptr) << "exit code " << exitCode;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame(kFrame);
  }
  void PushMouse(Uint32 type, const engine::Vec2& pixel) { town::PushMouse(*app, type, pixel); }
  engine::Vec2 ScreenOf(const engine::Vec3& world) const {
    const engine::Vec3 p = app->Level().camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static bool Asphalt(const std::vector<unsigned char>& rgb, PixelSize size, const engine::Vec2& pixel) {
    const int x = static_cast<int>(pixel.x), y = static_cast<int>(pixel.y);
    const unsigned char* p = &rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x))];
    // Dark and grey: the asphalt under any light, never the grass.
    const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return hi < 130 && hi - lo < 25;
  }

  engine::Log log;
  std::unique_ptr<DesktopApp> app;
};

TEST_F(LevelWindow, AMouseDragAfterTapToPlayDrawsARoadThatShowsAsAsphalt) {
  Frames(3);
  ASSERT_NE(app->Level().camera, nullptr);
  const GridManager& grid = *GridManager::Instance;
  // Roads are drawn from a road: from the middle of the level's initial road, three
  // cells sideways across empty ground.
  const int middle = grid.GridColumnCount / 2;
  int roadColumn = -1;
  for (int j = 0; j < grid.GridRowCount && roadColumn < 0; ++j)
    if (const GridBase* cell = grid.GetGridBaseAtIndex({float(middle), float(j)}))
      if (cell->OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD) roadColumn = j;
  ASSERT_GE(roadColumn, 3) << "the initial road crosses the middle row with room beside it";
  std::vector<GridBase*> cells;
  for (int j = roadColumn; j >= roadColumn - 3; --j) cells.push_back(grid.GetGridBaseAtIndex({float(middle), float(j)}));
  for (size_t k = 1; k < cells.size(); ++k) {
    ASSERT_NE(cells[k], nullptr);
    ASSERT_EQ(cells[k]->OccupiedType, GridOccuiedTypes::NONE);
  }

  // Tap to play on the menu.
  const engine::Rect tap = app->Level().screen.menu.tapToPlay->Owner().GetComponent<engine::UiRect>()->ScreenRect();
  PushMouse(SDL_MOUSEBUTTONDOWN, tap.Center());
  Frames(1);
  PushMouse(SDL_MOUSEBUTTONUP, tap.Center());
  Frames(30);
  ASSERT_EQ(TrafficController::instance->playerState, TrafficController::PlayerState::play);

  // Drag through the cells' centres, a few frames per cell.
  PushMouse(SDL_MOUSEBUTTONDOWN, ScreenOf(cells.front()->GetTransform().Position()));
  Frames(2);
  // A finger's path: small steps from centre to centre, a frame each.
  for (size_t k = 1; k < cells.size(); ++k) {
    const engine::Vec3 from = cells[k - 1]->GetTransform().Position(), to = cells[k]->GetTransform().Position();
    for (int step = 1; step <= 4; ++step) {
      PushMouse(SDL_MOUSEMOTION, ScreenOf(from + (to - from) * (static_cast<float>(step) / 4.0f)));
      Frames(1);
    }
  }
  // A cell counts as entered once the finger is well past its centre line, so the
  // drag ends half a cell beyond the last one.
  const engine::Vec3 last = cells.back()->GetTransform().Position();
  const engine::Vec3 beyond = last + (last - cells[cells.size() - 2]->GetTransform().Position()) * 0.5f;
  PushMouse(SDL_MOUSEMOTION, ScreenOf(beyond));
  Frames(1);
  PushMouse(SDL_MOUSEBUTTONUP, ScreenOf(beyond));
  Frames(5);

  // The middle cells are road now, with lanes both ways.
  for (size_t k = 1; k + 1 < cells.size(); ++k) {
    EXPECT_EQ(cells[k]->OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD) << "cell " << k;
    EXPECT_GE(ActiveSplineCount(cells[k]->RoadSplines), 2) << "cell " << k;
  }
  // And the picture shows asphalt on both lanes of each, grass beside them.
  const PixelSize size = app->DrawableSize();
  const std::vector<unsigned char> rgb = ReadFramePixels(size);
  if (const char* folder = std::getenv("TOWNLINK_SHOT_DIR")) {
    std::string error;
    std::filesystem::create_directories(folder);
    SavePng((std::filesystem::path(folder) / "level-road.png").string(), size, rgb, error);
  }
  for (size_t k = 1; k + 1 < cells.size(); ++k) {
    const engine::Vec3 centre = cells[k]->GetTransform().Position();
    // The road runs along x here: its two lanes lie 5 units either side in z.
    for (float side : {-5.0f, 5.0f})
      EXPECT_TRUE(Asphalt(rgb, size, ScreenOf(centre + engine::Vec3(0.0f, 0.0f, side)))) << "cell " << k << " lane " << side;
    EXPECT_FALSE(Asphalt(rgb, size, ScreenOf(centre + engine::Vec3(0.0f, 0.0f, 30.0f)))) << "beside cell " << k;
  }
}

}  // namespace
}  // namespace town
