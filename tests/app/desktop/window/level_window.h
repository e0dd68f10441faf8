#pragma once
// The level in a real window under a virtual display, driven as a person would:
// taps and drags go through SDL's event queue, and the frame's pixels are read back
// (and kept in $TOWNLINK_SHOT_DIR for people to look at).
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
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "economy/traffic_controller.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/ui_controls.h"
#include "engine/ui_rect.h"
#include "persistence/save_load.h"
#include "tests/app/desktop/window/sdl_mouse.h"

namespace town {

// A frame's pixels, bottom row first, as the UI counts them.
struct LevelPicture {
  PixelSize size;
  std::vector<unsigned char> rgb;

  const unsigned char* At(int x, int y) const {
    return &rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x))];
  }
  const unsigned char* At(const engine::Vec2& pixel) const {
    return At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }
  bool Inside(const engine::Vec2& pixel) const {
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x < static_cast<float>(size.width) &&
           pixel.y < static_cast<float>(size.height);
  }
  // Dark and grey: the asphalt under any light, never the grass.
  bool Asphalt(const engine::Vec2& pixel) const {
    const unsigned char* p = At(pixel);
    const int lo = std::min({p[0], p[1], p[2]}), hi = std::max({p[0], p[1], p[2]});
    return hi < 130 && hi - lo < 25;
  }
  // Pixels whose centres are in `area` (and on the picture) for which `test` holds.
  template <class Test>
  int Count(const engine::Rect& area, Test&& test) const {
    int n = 0;
    for (int y = std::max(0, static_cast<int>(area.min.y)); y < std::min(size.height, static_cast<int>(area.max.y) + 1); ++y)
      for (int x = std::max(0, static_cast<int>(area.min.x)); x < std::min(size.width, static_cast<int>(area.max.x) + 1); ++x)
        if (area.Contains({x + 0.5f, y + 0.5f}) && test(At(x, y))) ++n;
    return n;
  }
};

class LevelWindow : public ::testing::Test {
 protected:
  static constexpr PixelSize kSize{800, 450};

  // A fixture that needs another window or level says so here.
  virtual void Configure(DesktopOptions&) {}

  void SetUp() override {
    DesktopOptions options;
    options.size = kSize;
    options.game.dataDir = std::filesystem::temp_directory_path() / "townlink-level-window-test";
    Configure(options);
    dataDir = options.game.dataDir;
    std::filesystem::remove_all(options.game.dataDir);
    // The progress store lives in memory for the whole process: each test starts
    // from the fresh folder's, as a new run of the program would.
    SaveLoad::ResetInMemory();
    int exitCode = 0;
    app = DesktopApp::Open(options, log, exitCode);
    ASSERT_NE(app, nullptr) << "exit code " << exitCode;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  void PushMouse(Uint32 type, const engine::Vec2& pixel) { town::PushMouse(*app, type, pixel); }
  engine::Vec2 ScreenOf(const engine::Vec3& world) const {
    const engine::Vec3 p = app->Level().camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  static engine::Rect ScreenRectOf(const engine::Component& widget) {
    return widget.Owner().GetComponent<engine::UiRect>()->ScreenRect();
  }
  void Click(const engine::Vec2& pixel) {
    PushMouse(SDL_MOUSEBUTTONDOWN, pixel);
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, pixel);
    Frames(1);
  }
  // Tap to play on the menu; the level is played afterwards.
  void TapToPlay() {
    Click(ScreenRectOf(*app->Level().screen.menu.tapToPlay).Center());
    Frames(30);
    ASSERT_EQ(TrafficController::instance->playerState, TrafficController::PlayerState::play);
  }

  // The middle row's cells from its initial road sideways, `count` cells across
  // empty ground after the road's own.
  std::vector<GridBase*> CellsBesideTheInitialRoad(int count) const {
    const GridManager& grid = *GridManager::Instance;
    const int middle = grid.GridColumnCount / 2;
    int roadColumn = -1;
    for (int j = 0; j < grid.GridRowCount && roadColumn < 0; ++j)
      if (const GridBase* cell = grid.GetGridBaseAtIndex({float(middle), float(j)}))
        if (cell->OccupiedType == GridOccuiedTypes::TWO_WAY_ROAD) roadColumn = j;
    EXPECT_GE(roadColumn, count) << "the initial road crosses the middle row with room beside it";
    std::vector<GridBase*> cells;
    for (int j = roadColumn; j >= roadColumn - count && j >= 0; --j)
      cells.push_back(grid.GetGridBaseAtIndex({float(middle), float(j)}));
    return cells;
  }

  // A finger's path through the cells' centres: a press on the first, small steps
  // from centre to centre a frame each, a release half a cell past the last (a cell
  // counts as entered once the finger is well past its centre line).
  void DragThrough(const std::vector<GridBase*>& cells) {
    PushMouse(SDL_MOUSEBUTTONDOWN, ScreenOf(cells.front()->GetTransform().Position()));
    Frames(2);
    for (size_t k = 1; k < cells.size(); ++k) {
      const engine::Vec3 from = cells[k - 1]->GetTransform().Position(), to = cells[k]->GetTransform().Position();
      for (int step = 1; step <= 4; ++step) {
        PushMouse(SDL_MOUSEMOTION, ScreenOf(from + (to - from) * (static_cast<float>(step) / 4.0f)));
        Frames(1);
      }
    }
    const engine::Vec3 last = cells.back()->GetTransform().Position();
    const engine::Vec3 beyond = last + (last - cells[cells.size() - 2]->GetTransform().Position()) * 0.5f;
    PushMouse(SDL_MOUSEMOTION, ScreenOf(beyond));
    Frames(1);
    PushMouse(SDL_MOUSEBUTTONUP, ScreenOf(beyond));
    Frames(5);
  }

  // The frame drawn last, kept under `name` for people to look at.
  LevelPicture Grab(const std::string& name) const {
    LevelPicture picture{app->DrawableSize(), ReadFramePixels(app->DrawableSize())};
    if (const char* folder = std::getenv("TOWNLINK_SHOT_DIR")) {
      std::string error;
      std::filesystem::create_directories(folder);
      EXPECT_TRUE(SavePng((std::filesystem::path(folder) / (name + ".png")).string(), picture.size, picture.rgb, error))
          << error;
    }
    return picture;
  }

  engine::Log log;
  std::filesystem::path dataDir;
  std::unique_ptr<DesktopApp> app;
};

}  // namespace town
