// The play screen's map-view button pulls the camera back to the whole level and,
// pressed again, brings it back; the button says where it goes next, and its badge
// is drawn where it is pressed.
#include <gtest/gtest.h>

#include "camera/camera_follow.h"
#include "engine/ui_widgets.h"
#include "game/map_view_button.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using MapViewWindow = LevelWindow;

// The badge's dark disc (the action colour of the board's buttons).
bool BadgeDark(const unsigned char* p) { return p[0] < 80 && p[1] < 90 && p[2] < 105 && p[2] > p[0]; }
bool White(const unsigned char* p) { return p[0] > 215 && p[1] > 215 && p[2] > 215; }

TEST_F(MapViewWindow, TheButtonTogglesTheMapViewAndSaysWhereItGoes) {
  Frames(3);
  TapToPlay();
  const engine::Transform* found = app->Level().screen.canvas->GetTransform().Find("MapViewButton");
  ASSERT_NE(found, nullptr);
  const engine::GameObject& button = found->Owner();
  const engine::Image& image = *button.GetComponent<engine::Image>();
  const CameraFollow& camera = *app->Level().camera->Owner().GetComponent<CameraFollow>();
  ASSERT_GT(camera.ZoomOutMapViewZoomOffset(), camera.ZoomOutOffsetCurrent()) << "the stage has a map view to go to";
  const engine::Vec3 rig = camera.Target->GetTransform().Position();
  const engine::Vec2 closeUp = ScreenOf(rig + engine::Vec3{20.0f, 0.0f, 0.0f}) - ScreenOf(rig);

  struct Press {
    const char* name;
    bool mapView;
    const char* sprite;
  };
  for (const Press press : {Press{"out to the map view", true, kLeaveMapViewSprite},
                            Press{"back to the normal view", false, kMapViewSprite}}) {
    SCOPED_TRACE(press.name);
    const LevelPicture before = Grab(std::string("map-view-button-before-") + (press.mapView ? "out" : "back"));
    const engine::Rect rect = ScreenRectOf(*button.GetComponent<engine::Image>());
    EXPECT_GT(before.Count(rect, BadgeDark), 0.3f * rect.Width() * rect.Height()) << "the button's badge";
    Click(rect.Center());
    Frames(90);  // the camera glides
    EXPECT_EQ(camera.IsAtTheZoomOutMapView, press.mapView);
    EXPECT_EQ(image.sprite, press.sprite);
    // A cell's width on the screen: smaller in the map view than close up.
    const engine::Vec2 cell = ScreenOf(rig + engine::Vec3{20.0f, 0.0f, 0.0f}) - ScreenOf(rig);
    if (press.mapView)
      EXPECT_LT(glm::length(cell), 0.8f * glm::length(closeUp));
    else
      EXPECT_NEAR(glm::length(cell), glm::length(closeUp), 0.1f * glm::length(closeUp));
  }
}

TEST_F(MapViewWindow, WhileTheStartMenuCoversPlayTheButtonLooksDisabledAndDoesNothing) {
  Frames(3);
  const engine::Transform* found = app->Level().screen.canvas->GetTransform().Find("MapViewButton");
  ASSERT_NE(found, nullptr);
  const engine::Button& button = *found->Owner().GetComponent<engine::Button>();
  const engine::Image& image = *found->Owner().GetComponent<engine::Image>();
  const CameraFollow& camera = *app->Level().camera->Owner().GetComponent<CameraFollow>();
  const engine::Rect rect = ScreenRectOf(image);
  const float area = rect.Width() * rect.Height();

  ASSERT_EQ(TrafficController::instance->playerState, TrafficController::PlayerState::main);
  EXPECT_EQ(button.State(), engine::SelectableState::Disabled);
  // The badge's white rim and caption are what a live button shows brightest.
  const int whiteAtTheMenu = Grab("map-view-button-at-the-menu").Count(rect, White);
  // A press on it: the map view stays shut. (The menu under it may take the tap.)
  Click(rect.Center());
  Frames(90);
  EXPECT_FALSE(camera.IsAtTheZoomOutMapView);
  EXPECT_EQ(image.sprite, kMapViewSprite);

  if (TrafficController::instance->playerState != TrafficController::PlayerState::play) TapToPlay();
  EXPECT_EQ(button.State(), engine::SelectableState::Normal);
  Frames(2);
  const LevelPicture inPlay = Grab("map-view-button-in-play");
  EXPECT_GT(inPlay.Count(rect, BadgeDark), 0.3f * area) << "in play the badge is whole";
  const int whiteInPlay = inPlay.Count(rect, White);
  EXPECT_GT(whiteInPlay, 0.05f * area) << "in play its rim and caption are white";
  EXPECT_LT(whiteAtTheMenu, whiteInPlay / 4) << "at the menu they are faded";
}

}  // namespace
}  // namespace town
