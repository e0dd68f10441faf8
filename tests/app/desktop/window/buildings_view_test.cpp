// Buildings from their shipped templates, in the level's window: their bodies show
// in their colours over their cells, and their world-space pop-ups (a house's
// warning icon, a store's stock label) face the camera as readable badges and text.
#include <gtest/gtest.h>

#include "board/building_template_loader.h"
#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "engine/ui_canvas.h"
#include "engine/visual.h"
#include "engine/ui_widgets.h"
#include "game/level_scene.h"
#include "app/desktop/ui_painter.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

using BuildingsView = LevelWindow;

// Blue, whatever the light on the face: the house body's colour.
bool HouseBlue(const unsigned char* p) { return p[2] > 120 && p[2] > p[0] + 60 && p[2] > p[1] + 20; }
// The warning badge's red.
bool BadgeRed(const unsigned char* p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; }
bool Light(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

TEST_F(BuildingsView, AHouseShowsItsBodyAndItsWarningIconAsARedBadge) {
  Frames(3);
  TapToPlay();
  // Close up, as a player looks at one house: from the stage's widest view the
  // badge would cover the small body.
  CameraParentController::Instance->GetCameraFollow()->Zoom(0.0f);
  std::vector<ContentError> errors;
  const auto house = LoadBuildingTemplate(ContentFolder() / "templates" / "house.json", errors);
  ASSERT_NE(house, nullptr) << (errors.empty() ? "" : errors.front().Message());
  // Two rows in front of the initial road's middle, on empty ground.
  const std::vector<GridBase*> row = CellsBesideTheInitialRoad(3);
  ASSERT_EQ(row.size(), 4u);
  const GridBase* cell = GridManager::Instance->GetGridBaseAtIndex({row[2]->GridRowColumn.x - 2.0f, row[2]->GridRowColumn.y});
  ASSERT_NE(cell, nullptr);
  const Vec3 at = cell->GetTransform().Position();
  engine::GameObject& building = app->Scene().Instantiate(*house, at, engine::Quat(1, 0, 0, 0));
  // The house warns that it has no road: its icon over it.
  engine::Transform* icon = building.GetTransform().Find("Icon");
  ASSERT_NE(icon, nullptr);
  icon->Owner().SetActive(true);
  engine::Image* picture = icon->Owner().GetComponentInChildren<engine::Image>();
  ASSERT_NE(picture, nullptr);
  picture->sprite = "NoRoad";
  Frames(3);
  const LevelPicture shot = Grab("player-house-icon");

  // The body's top over the cell's centre.
  EXPECT_TRUE(HouseBlue(shot.At(ScreenOf(at + Vec3{0, 10, 0})))) << "the house body";
  // The icon: a red badge with its white "!", at least a readable size, centred on
  // its point over the house.
  const auto* canvas = icon->Owner().GetComponent<engine::UiCanvas>();
  ASSERT_NE(canvas, nullptr);
  const Vec2 point = ScreenOf(icon->Position());
  const float half = 64.0f * UiPainter::kMinWorldPixelScale * 0.5f;
  const Rect badge{point - Vec2{half}, point + Vec2{half}};
  EXPECT_GT(shot.Count(badge, BadgeRed), static_cast<int>(half * half * 1.5f)) << "most of the disc is red";
  EXPECT_GT(shot.Count(badge, Light), 20) << "its rim and its mark";
}

TEST_F(BuildingsView, AStoreShowsItsBuildingInItsColour) {
  Frames(3);
  TapToPlay();
  std::vector<ContentError> errors;
  const auto store = LoadBuildingTemplate(ContentFolder() / "templates" / "store3x2.json", errors);
  ASSERT_NE(store, nullptr) << (errors.empty() ? "" : errors.front().Message());
  const std::vector<GridBase*> row = CellsBesideTheInitialRoad(3);
  ASSERT_EQ(row.size(), 4u);
  const GridBase* cell = GridManager::Instance->GetGridBaseAtIndex({row[3]->GridRowColumn.x - 3.0f, row[3]->GridRowColumn.y});
  ASSERT_NE(cell, nullptr);
  engine::GameObject& building =
      app->Scene().Instantiate(*store, cell->GetTransform().Position(), engine::Quat(1, 0, 0, 0));
  Frames(3);
  const LevelPicture shot = Grab("player-store");
  // The shown size level's building: the top of its body, in its own warm colour.
  const engine::Visual* body = nullptr;
  for (const engine::Visual* visual : building.GetComponentsInChildren<engine::Visual>())
    if (visual->Owner().ActiveInHierarchy() && visual->Owner().Name() == "Building") body = visual;
  ASSERT_NE(body, nullptr);
  const Vec3 top = body->GetTransform().Position() + Vec3{0.0f, body->size.y * 0.5f, 0.0f};
  const unsigned char* p = shot.At(ScreenOf(top));
  EXPECT_GT(p[0], 150);
  EXPECT_GT(p[0], p[2] + 15) << "warmer than the grass and the asphalt";
  EXPECT_GE(p[1], p[2]);
}

}  // namespace
}  // namespace town
