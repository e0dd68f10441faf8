// Losing the window's focus is the application's pause: the game writes its files
// as on quit and a level in play holds still. Getting the focus back does not set
// the town running again behind the player's back; the pause button does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "economy/play_controls_panel.h"
#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using FocusWindow = LevelWindow;

void PushFocus(Uint8 change) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = change;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

TEST_F(FocusWindow, LosingFocusSavesAndHoldsPlayUntilThePauseButtonResumes) {
  const std::filesystem::path gameData = dataDir / "GameData.tovrin";
  struct Case {
    const char* name;
    bool inPlay;
  };
  Frames(3);
  for (const Case moment : {Case{"on the start menu", false}, Case{"in play", true}}) {
    SCOPED_TRACE(moment.name);
    if (moment.inPlay) TapToPlay();
    const engine::Time& time = app->Scene().GetTime();
    ASSERT_EQ(time.TimeScale(), 1.0f);
    std::filesystem::remove(gameData);

    PushFocus(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(gameData)) << "the pause writes the game's record, as quitting does";
    // Only a level in play holds still; the start menu waits for its tap anyway.
    EXPECT_EQ(time.TimeScale(), moment.inPlay ? 0.0f : 1.0f);

    PushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(30);
    EXPECT_EQ(time.TimeScale(), moment.inPlay ? 0.0f : 1.0f) << "the focus coming back resumes nothing";
  }
  // The player resumes with the pause button, which goes on working as before.
  Click(ScreenRectOf(*app->Level().screen.controls.pauseButton).Center());
  Frames(2);
  EXPECT_EQ(app->Scene().GetTime().TimeScale(), 1.0f);
  EXPECT_TRUE(TrafficController::instance->IsPlaying());
}

}  // namespace
}  // namespace town
