#pragma once
// The desktop program: a window, the start-up scene, and a frame loop that takes
// SDL's events in, steps the game in fixed frames of kGameStep (the runner's, so a
// session recorded here replays there frame for frame) and draws the scene and its
// UI. DesktopApp is one open game window, which the program's loop and the
// screenshot tests drive a frame at a time.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/board_framer.h"
#include "app/desktop/desktop_options.h"
#include "app/desktop/frame_renderer.h"
#include "app/desktop/sdl_input.h"
#include "app/desktop/window.h"
#include "app/play/level_outcome.h"
#include "app/play/autoplayer.h"
#include "app/play/input_recorder.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui_system.h"
#include "game/game_boot.h"
#include "game/level_scene.h"
#include "game/startup_scene.h"

namespace engine {
class Log;
}

namespace town {

inline constexpr int kExitFailed = 1;     // the window, the driver or the screenshot failed
inline constexpr int kExitNoDisplay = 3;  // nowhere to open a window: use the headless runner

// One game frame, as the headless runner steps it.
inline constexpr float kGameStep = 1.0f / 60.0f;
// The screen the runner's game sees (the UI's and the camera's default size): a
// recording made at another size places its pixels differently on replay.
inline constexpr PixelSize kRunnerScreen{1280, 720};

class DesktopApp {
 public:
  // Opens the window (of options.size), the renderers and the UI fonts, boots the
  // game and builds the start-up scene. Null when it cannot, with the log saying
  // why and `exitCode` set.
  static std::unique_ptr<DesktopApp> Open(const DesktopOptions& options, engine::Log& log, int& exitCode);
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;
  ~DesktopApp();

  // One frame, not yet on screen: the window's events reach the game, the UI and
  // the camera take the drawable size, the game steps `steps` frames of kGameStep
  // (none when the clock owes none yet), then the scene and its UI are drawn.
  void Frame(int steps = 1);
  void Frame(float) = delete;  // the game steps whole frames of kGameStep only
  // Shows the frame drawn last.
  void Present() { window_->Present(); }
  bool QuitRequested() const { return quit_; }
  // The application ends (a closed window, or the last frame of a --frames run):
  // the game's files are written, the log gets the game's figures and the
  // recording, if any, is saved. Returns the exit code: kExitFailed when the
  // recording could not be written.
  int EndSession();
  // Game frames stepped so far.
  int64_t GameFrames() const { return gameFrames_; }
  // "level 3, complete, frame 8404, day 5, money 2950, earned 750, happiness 300.0,
  // served 14, failed 0": the figures of the game now (the outcome is "running"
  // until the level completes or fails).
  std::string Figures() const;

  PixelSize DrawableSize() const { return window_->DrawableSize(); }
  PixelSize WindowSize() const { return window_->WindowSize(); }
  engine::Scene& Scene() { return scene_; }
  const StartupScene& Startup() const { return startup_; }
  const LevelScene& Level() const { return level_; }
  int SceneDrawCalls() const { return renderer_.SceneDrawCalls(); }  // in the last frame
  int UiDrawCalls() const { return renderer_.UiDrawCalls(); }
  const FontAtlas& Atlas() const { return renderer_.Atlas(); }

 private:
  DesktopApp(std::unique_ptr<Window> window, const DesktopOptions& options, engine::Log& log);
  // Everything the window tells us becomes what the game hears, here and only here.
  void HandleEvent(const SDL_Event& event, const ScreenMapping& mapping);
  // The UI and the camera take the drawable's size (and, unless recording, the
  // window's field of view).
  void FitToDrawable(PixelSize size);
  void StepGame();

  // Declared in the order they must be made; the scene goes first, the window last.
  std::unique_ptr<Window> window_;
  engine::Log& log_;
  FrameRenderer renderer_;
  BoardFramer framer_;
  SdlInput input_;
  engine::Random random_;  // the game's one random source
  GameBoot boot_;
  engine::Scene scene_;
  StartupScene startup_;  // with --demo-hud
  LevelScene level_;      // otherwise
  std::optional<LevelOutcome> outcome_;    // with a level
  std::optional<Autoplayer> autoplayer_;  // with --autoplay
  std::optional<InputRecorder> recorder_;  // with --record
  std::string recordFile_;
  int64_t gameFrames_ = 0;
  bool quit_ = false;
  bool paused_ = false;  // the window lost focus
};

// Opens the game window, runs it until the window closes or the frames asked for
// are done (saving the screenshot asked for), and returns the process exit code.
int RunDesktop(const DesktopOptions& options, engine::Log& log);

}  // namespace town
