// At the start of a level the board is framed in the part of the window the panels
// leave free: no house or store stands under the tool bar or below the window, in
// a window of the runner's shape (every level with buildings at its start), an
// upright one and a wide one.
#include <gtest/gtest.h>

#include <string>

#include "board/spawner_building.h"
#include "engine/visual.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

struct Framing {
  PixelSize size;
  int level;
};

class BoardFraming : public LevelWindow, public ::testing::WithParamInterface<Framing> {
 protected:
  void Configure(DesktopOptions& options) override {
    options.size = GetParam().size;
    options.level = GetParam().level;
  }

  // The screen rectangle round a visual's box, from its eight corners.
  Rect ScreenBoxOf(const engine::Visual& visual) const {
    const engine::Mat4 model = visual.GetTransform().LocalToWorld() * glm::scale(engine::Mat4(1.0f), visual.size);
    Rect box{Vec2{1e9f}, Vec2{-1e9f}};
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          const Vec2 p = ScreenOf(Vec3(model * engine::Vec4(x, y, z, 1.0f)));
          box.min = glm::min(box.min, p);
          box.max = glm::max(box.max, p);
        }
    return box;
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_P(BoardFraming, NoBuildingStandsUnderTheToolBar) {
  Frames(3);
  TapToPlay();
  Frames(120);  // the first buildings arrive and the camera settles
  const engine::Transform* bar = app->Level().screen.canvas->GetTransform().Find("ToolBar");
  ASSERT_NE(bar, nullptr);
  const Rect toolBar = ScreenRectOf(*bar->Owner().GetComponent<engine::UiRect>());
  const std::vector<SpawnerBuilding*> buildings = app->Scene().FindAll<SpawnerBuilding>();
  ASSERT_FALSE(buildings.empty()) << "the level starts with buildings on the board";
  Grab("board-fit-" + std::to_string(GetParam().size.width) + "x" + std::to_string(GetParam().size.height) +
       "-level-" + std::to_string(GetParam().level));
  for (const SpawnerBuilding* building : buildings)
    for (const engine::Visual* visual : building->Owner().GetComponentsInChildren<engine::Visual>()) {
      const Rect box = ScreenBoxOf(*visual);
      EXPECT_FALSE(Overlap(box, toolBar)) << building->Owner().Name() << "'s " << visual->Owner().Name();
      // Nor below the window's edge, where no panel is but no one sees it either.
      EXPECT_GE(box.min.y, 0.0f) << building->Owner().Name() << "'s " << visual->Owner().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardFraming,
                         ::testing::Values(Framing{{1280, 720}, 2}, Framing{{1280, 720}, 3}, Framing{{1280, 720}, 4},
                                           Framing{{1280, 720}, 5}, Framing{{1280, 720}, 6}, Framing{{1280, 720}, 7},
                                           Framing{{720, 1280}, 3}, Framing{{1920, 720}, 3}, Framing{{1920, 720}, 7}));

}  // namespace
}  // namespace town
