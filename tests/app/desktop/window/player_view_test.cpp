// What a player sees, judged on the pixels of a real window: the level at start
// (the board fills the part of the window the panels leave free, the selected
// tool's count reads on its white button), the board with roads drawn (asphalt, the middle line, cells told apart),
// and the weekly report over the board.
#include <gtest/gtest.h>

#include "app/desktop/board_framer.h"
#include "app/desktop/board_tiles.h"
#include "app/desktop/road_ribbons.h"
#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "economy/day_management.h"
#include "economy/tool_base.h"
#include "economy/tools_manager.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

using PlayerView = LevelWindow;

bool Light(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool Dark(const unsigned char* p) { return p[0] < 70 && p[1] < 70 && p[2] < 70; }
int Difference(const unsigned char* a, const unsigned char* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(PlayerView, AtLevelStartTheBoardFillsTheWindowAndTheSelectedToolsCountReads) {
  Frames(3);
  const LevelPicture picture = Grab("player-level-start");
  // The board's four corners on screen: the board is what the window shows, not a
  // small patch in the middle of it.
  const GridManager& grid = *GridManager::Instance;
  const float half = static_cast<float>(grid.GridSize()) * 0.5f;
  const Vec3 first = grid.GetGridWorldPosition({0, 0});
  const Vec3 last = grid.GetGridWorldPosition(
      {static_cast<float>(grid.GridColumnCount - 1), static_cast<float>(grid.GridRowCount - 1)});
  Rect board{Vec2{1e9f}, Vec2{-1e9f}};
  for (float x : {first.x - half, last.x + half})
    for (float z : {first.z - half, last.z + half}) {
      const Vec2 corner = ScreenOf({x, 0.0f, z});
      board.min = glm::min(board.min, corner);
      board.max = glm::max(board.max, corner);
    }
  // It fills the band the panels leave free, across or up and down, and stays in it.
  const FreeBand band = FreeBandOf(*app->Level().screen.canvas, static_cast<float>(kSize.height));
  const float share = std::max(board.Width() / static_cast<float>(kSize.width),
                               board.Height() / (band.top - band.bottom));
  EXPECT_GT(share, 0.85f) << "the board spans " << board.Width() << " x " << board.Height() << " pixels";
  EXPECT_GE(board.min.y, band.bottom) << "above the tool bar";
  EXPECT_LE(board.max.y, band.top) << "below the panels along the top";
  EXPECT_GE(board.min.x, 0.0f);
  EXPECT_LE(board.max.x, static_cast<float>(kSize.width));

  // The selected tool (the road) is a white button; its count's white digits carry
  // a dark rim, so dark pixels show inside the button where the digits are.
  const ToolsManager& tools = *ToolsManager::Instance;
  const ToolBase* road = tools.AllTools.front().Get();
  ASSERT_NE(road, nullptr);
  ASSERT_TRUE(road->CountText);
  ASSERT_FALSE(road->CountText->text.empty());
  const Rect button = ScreenRectOf(*road);
  const Rect count = ScreenRectOf(*road->CountText);
  const Rect onButton{glm::max(button.min, count.min), glm::min(button.max, count.max)};
  ASSERT_GT(onButton.Width(), 0.0f);
  ASSERT_GT(onButton.Height(), 0.0f);
  EXPECT_GT(picture.Count(onButton, Dark), 20) << "the digits' rim on the white button";
  EXPECT_GT(picture.Count(onButton, Light), 20) << "the button and the digits themselves";
}

TEST_F(PlayerView, DrawnRoadsShowTheirMiddleLineAndTheCellsAreToldApart) {
  Frames(3);
  const std::vector<GridBase*> cells = CellsBesideTheInitialRoad(3);
  ASSERT_EQ(cells.size(), 4u);
  TapToPlay();
  DragThrough(cells);
  const LevelPicture picture = Grab("player-level-roads");
  const GridBase& road = *cells[1];
  ASSERT_EQ(road.OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  // The middle of the road is the painted line: yellow, never grass or asphalt. It
  // is a few pixels wide, so it is looked for across the road, a unit either side.
  const Vec3 centre = road.GetTransform().Position();
  const Rect across{glm::min(ScreenOf(centre - Vec3{0, 0, 1}), ScreenOf(centre + Vec3{0, 0, 1})) - Vec2{1.0f},
                    glm::max(ScreenOf(centre - Vec3{0, 0, 1}), ScreenOf(centre + Vec3{0, 0, 1})) + Vec2{1.0f}};
  EXPECT_GT(picture.Count(across, [](const unsigned char* p) { return p[0] > 170 && p[1] > 150 && p[2] < 110; }), 0)
      << "the middle line";
  // Two empty cells side by side, two rows away from the road, are tiles of two greens.
  const GridManager& grid = *GridManager::Instance;
  const Vec2 index = road.GridRowColumn;
  const GridBase* a = grid.GetGridBaseAtIndex({index.x + 2.0f, index.y});
  const GridBase* b = grid.GetGridBaseAtIndex({index.x + 2.0f, index.y - 1.0f});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(a->OccupiedType, GridOccuiedTypes::NONE);
  ASSERT_EQ(b->OccupiedType, GridOccuiedTypes::NONE);
  const unsigned char* pa = picture.At(ScreenOf(a->GetTransform().Position()));
  const unsigned char* pb = picture.At(ScreenOf(b->GetTransform().Position()));
  EXPECT_GT(Difference(pa, pb), 6) << "neighbouring cells differ";
  EXPECT_GT(pa[1], pa[0]) << "and both are grass";
  EXPECT_GT(pb[1], pb[0]);
}

TEST_F(PlayerView, TheWeeklyReportCoversTheBoardWithItsTitleReadable) {
  Frames(3);
  TapToPlay();
  DayManagement& days = *app->Level().screen.day.days;
  days.ShowWeeklyReport();
  Frames(5);
  ASSERT_TRUE(days.WeeklyReportUi);
  ASSERT_TRUE(days.WeeklyReportUi->ActiveInHierarchy());
  const LevelPicture picture = Grab("player-weekly-report");
  const Rect panel = days.WeeklyReportUi->GetComponent<engine::UiRect>()->ScreenRect();
  EXPECT_GT(panel.Width(), static_cast<float>(kSize.width) * 0.5f) << "the report is the screen's main thing";
  // Its title: white letters, each with its dark rim, over the dark panel.
  const engine::Transform* title = days.WeeklyReportUi->GetTransform().Find("Title");
  ASSERT_NE(title, nullptr);
  const Rect titleRect = title->Owner().GetComponent<engine::UiRect>()->ScreenRect();
  EXPECT_GT(picture.Count(titleRect, Light), 200) << "the title's letters";
  // The board shows only dimmed through the panel.
  const Vec2 inside{panel.Center().x - panel.Width() * 0.4f, panel.Center().y};
  EXPECT_TRUE(Dark(picture.At(inside))) << "the panel is dark";
}

TEST_F(PlayerView, ADoubleClickOnTheBoardIsADoubleTapThatTogglesTheZoom) {
  Frames(3);
  TapToPlay();
  const CameraFollow* follow = CameraParentController::Instance->GetCameraFollow();
  ASSERT_NE(follow, nullptr);
  // The first stage shows as much of the board as its camera record allows.
  ASSERT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f) << "the level starts at its stage's widest view";
  // Empty ground well away from the road and the tool bar.
  const Vec2 ground{static_cast<float>(kSize.width) * 0.2f, static_cast<float>(kSize.height) * 0.6f};
  Click(ground);
  Click(ground);
  Frames(2);
  EXPECT_LE(follow->ZoomOutCurrentValue, 0.5f) << "zoomed in";
  Frames(30);  // well past the double-tap time: the next clicks start afresh
  Click(ground);
  Click(ground);
  Frames(2);
  EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f) << "zoomed out fully again";
  Frames(30);
  Click(ground);
  Frames(2);
  EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f) << "a single click does not zoom";
}

// A wheel event through SDL's queue.
void PushWheel(int notches) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 0, 18)
  event.wheel.preciseY = static_cast<float>(notches);
#endif
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(PlayerView, TheWheelZoomsAndARightDragPansTheBoardThroughTheWindow) {
  Frames(3);
  TapToPlay();
  CameraParentController& rig = *CameraParentController::Instance;
  CameraFollow& follow = *rig.GetCameraFollow();
  // The first stage's camera record, as the level's stages hand it over.
  follow._zoomOutMapViewZoomOffset = 600.0f;
  follow.SetZoomOutOffsetMax(300.0f);
  Frames(2);
  const Vec2 ground{static_cast<float>(kSize.width) * 0.3f, static_cast<float>(kSize.height) * 0.6f};
  PushMouse(SDL_MOUSEMOTION, ground);
  PushWheel(2);
  Frames(2);
  EXPECT_NEAR(follow.ZoomOutOffsetCurrent(), 300.0f - 2.0f * CameraParentController::kWheelZoomStep * 600.0f, 0.5f)
      << "two notches away from the player zoom in";
  Frames(60);
  const Vec3 eye = follow.GetTransform().Position();
  PushWheel(-12);
  Frames(60);
  EXPECT_TRUE(follow.IsAtTheZoomOutMapView) << "twelve notches back reach the map view";
  EXPECT_GT(glm::distance(follow.GetTransform().Position(), rig.GetTransform().Position()),
            glm::distance(eye, rig.GetTransform().Position()) + 100.0f)
      << "and the camera has pulled back";
  const LevelPicture mapView = Grab("player-map-view");
  // Past the board's edge lies the darker field: the board reads as the place to play.
  const GridManager& grid = *GridManager::Instance;
  const Vec3 corner = grid.GetGridWorldPosition({0, 0}) - Vec3{static_cast<float>(grid.GridSize()), 0.0f, 0.0f};
  const Vec2 outside = ScreenOf(corner - Vec3{10.0f, 0.0f, 0.0f});
  const Vec2 inside = ScreenOf(grid.GetGridWorldPosition({0, 0}));
  ASSERT_TRUE(mapView.Inside(outside));
  const unsigned char* field = mapView.At(outside);
  const unsigned char* tile = mapView.At(inside);
  EXPECT_GT(field[1], field[0]) << "green";
  EXPECT_LT(field[1] + 25, tile[1]) << "and darker than the tiles";

  const Vec3 before = rig.GetTransform().Position();
  town::PushMouse(*app, SDL_MOUSEBUTTONDOWN, ground, SDL_BUTTON_RIGHT);
  Frames(1);
  for (int step = 1; step <= 5; ++step) {
    town::PushMouse(*app, SDL_MOUSEMOTION, ground + Vec2{40.0f * static_cast<float>(step), 0.0f}, SDL_BUTTON_RIGHT);
    Frames(1);
  }
  town::PushMouse(*app, SDL_MOUSEBUTTONUP, ground + Vec2{200.0f, 0.0f}, SDL_BUTTON_RIGHT);
  Frames(2);
  EXPECT_LT(rig.GetTransform().Position().x, before.x) << "the board follows the pointer: the rig goes the other way";
  EXPECT_NEAR(rig.GetTransform().Position().z, before.z, 1e-3f);
}

}  // namespace
}  // namespace town
