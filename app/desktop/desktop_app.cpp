#include "app/desktop/desktop_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/common/frame_times.h"
#include "app/desktop/board_view.h"
#include "app/desktop/interim_camera_control.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/step_clock.h"
#include "app/desktop/ui_fonts.h"
#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/trip_tally.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "game/level_scene.h"
#include "persistence/save_load.h"

namespace town {
namespace {

// How far the stand-in camera control may take the view: its middle over the
// board (half a cell of slack at the edges), from close over the houses to the
// whole board with a wide border.
InterimCameraControl::Limits StartupCameraLimits() {
  const float half = kStartupCellSize * 0.5f;
  const float far = (kStartupBoardCells - 0.5f) * kStartupCellSize;
  return {{-half, -half}, {far, far}, 40.0f, 260.0f};
}

std::string FrameSummary(int64_t frames, const DesktopApp& app, const FrameTimes& times) {
  char text[160];
  std::snprintf(text, sizeof text,
                "%lld frames, %d draw calls in the last (scene %d, UI %d), frame p50 %.2f ms, p99 %.2f ms",
                static_cast<long long>(frames), app.SceneDrawCalls() + app.UiDrawCalls(), app.SceneDrawCalls(),
                app.UiDrawCalls(), times.Percentile(50), times.Percentile(99));
  return text;
}

std::vector<std::string> RecordingHeader(const DesktopOptions& options) {
  const std::string level = options.level > 0 ? std::to_string(options.level) : std::string("(the saved one)");
  return {"townlink --record: level " + level + ", seed " + std::to_string(options.seed) +
              (options.autoplay ? ", autoplay" : ""),
          "Replay: townlink-sim --level N --seed S --script FILE --frames F (with a fresh --data-dir, as recorded)"};
}

}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::Open(const DesktopOptions& options, engine::Log& log, int& exitCode) {
  Window::OpenError failure = Window::OpenError::None;
  std::string error;
  std::unique_ptr<Window> window = Window::Open("Townlink", options.size, failure, error);
  if (!window) {
    if (failure == Window::OpenError::NoDisplay) {
      log.Error("townlink: no display available (" + error +
                "). Run 'scripts/play --headless' (townlink-sim) to play without a window.");
      exitCode = kExitNoDisplay;
    } else {
      log.Error("townlink: " + error);
      exitCode = kExitFailed;
    }
    return nullptr;
  }
  log.Info("townlink: OpenGL " + window->Driver());
  std::unique_ptr<DesktopApp> app(new DesktopApp(std::move(window), options, log));
  if (!app->renderer_.Init(error)) {
    log.Error("townlink: " + error);
    exitCode = kExitFailed;
    return nullptr;
  }
  // A recording that could not be kept is found out now, not after the session.
  if (app->recorder_ && !app->recorder_->Save(app->recordFile_, 0, error)) {
    log.Error("townlink: --record: " + error);
    exitCode = kExitFailed;
    return nullptr;
  }
  exitCode = 0;
  return app;
}

DesktopApp::DesktopApp(std::unique_ptr<Window> window, const DesktopOptions& options, engine::Log& log)
    : window_(std::move(window)),
      log_(log),
      random_(options.seed),
      boot_(BootOptions::Resolve(options.game.dataDir, options.game.tuning), log) {
  log_.Info("townlink: seed " + std::to_string(random_.Seed()));
  LoadUiFonts(renderer_.Atlas(), log_);
  boot_.Start(scene_);
  scene_.System<TripTally>();
  if (options.demoHud) {
    startup_ = BuildStartupScene(scene_);
    startup_.camera->Owner().AddComponent<InterimCameraControl>(StartupCameraLimits());
  } else {
    // --level names the level for this run only: the progress store keeps the next
    // level to play in memory until the game itself saves.
    if (options.level > 0) SaveLoad::Save(SaveKeys::_level.Key, options.level);
    level_ = BuildLevelScene(scene_, ContentFolder(), boot_.Prefs(), log_, &random_);
    outcome_.emplace(level_.gameState, "townlink");
    if (options.autoplay) autoplayer_.emplace(scene_, level_.camera);
  }
  if (!options.record.empty()) {
    recorder_.emplace(RecordingHeader(options));
    recordFile_ = options.record;
    const PixelSize size = window_->DrawableSize();
    log_.Info("townlink: recording the input to " + recordFile_ + ", in the runner's view of the board");
    if (size.width != kRunnerScreen.width || size.height != kRunnerScreen.height)
      log_.Warning("townlink: the window draws " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                   " pixels, the runner's screen is " + std::to_string(kRunnerScreen.width) + "x" +
                   std::to_string(kRunnerScreen.height) + ": a replay will place the pointer elsewhere");
  }
}

DesktopApp::~DesktopApp() = default;

// Closing the window is the application's quit (RunDesktop then saves); losing
// focus is its pause (the game saves and holds play), gaining it again its resume;
// mouse, touch, keys and text go to the engine's input in drawable pixels.
void DesktopApp::HandleEvent(const SDL_Event& event, const ScreenMapping& mapping) {
  if (input_.Feed(event, mapping, scene_.System<engine::Input>())) return;
  switch (event.type) {
    case SDL_QUIT:
      log_.Info("townlink: quit (window closed)");
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_) {
        paused_ = true;
        log_.Info("townlink: pause (window lost focus)");
        // The pause is no input: a replay of the recording plays on through it.
        if (recorder_) recorder_->Unrecorded(gameFrames_, "the window lost focus and the game paused");
        boot_.ApplicationPause();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
        paused_ = false;
        log_.Info("townlink: resume (window has focus again)");
        boot_.ApplicationResume();
      }
      break;
    default:
      break;
  }
}

void DesktopApp::Frame(int steps) {
  const PixelSize size = window_->DrawableSize();
  const ScreenMapping mapping{window_->WindowSize(), size};
  for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event, mapping);
  if (quit_) return;
  FitToDrawable(size);
  for (int i = 0; i < steps; ++i) StepGame();
  // Looked up again: the step may have destroyed the camera or built a new one.
  renderer_.Draw(scene_, scene_.FindFirst<engine::Camera>(), size);
}

void DesktopApp::FitToDrawable(PixelSize size) {
  // The UI and the camera both take the drawable size, so taps, rays and pop-ups
  // agree with the pixels on a high-DPI display and after a resize.
  scene_.System<engine::UiSystem>().SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  if (engine::Camera* camera = scene_.FindFirst<engine::Camera>()) camera->SetViewport(size.width, size.height);
  CameraParentController* rig = CameraParentController::Instance;
  engine::Camera* camera = rig ? rig->MainCamera() : nullptr;
  if (!camera) return;
  camera->nearClip = kBoardNearClip;
  // The gameplay camera sees as much of the board as a phone would, in any window,
  // and frames it between the panels. A recording keeps the game's own view, the
  // one the runner sees through, so every recorded pixel lands on the same cell on
  // replay.
  if (recorder_) return;
  const float fieldOfView = BoardFieldOfView(size.width, size.height);
  const CameraFollow* follow = camera->Owner().GetComponent<CameraFollow>();
  if (follow && level_.screen.canvas)
    framer_.Apply(*camera, *follow, *level_.screen.canvas, size, fieldOfView);
  else
    camera->fieldOfView = fieldOfView;
}

void DesktopApp::StepGame() {
  engine::Input& input = scene_.System<engine::Input>();
  if (autoplayer_) autoplayer_->Step(input);
  scene_.Step(kGameStep);
  if (recorder_) recorder_->Capture(gameFrames_, input);
  ++gameFrames_;
}

std::string DesktopApp::Figures() const {
  const LevelManager* levels = LevelManager::Instance;
  const HappinesController* happiness = HappinesController::Instance;
  const TripTally* tally = scene_.FindSystem<TripTally>();
  char happy[32];
  std::snprintf(happy, sizeof happy, "%.1f", happiness ? static_cast<double>(happiness->FillBarCurrentCount) : 0.0);
  return "level " + std::to_string(levels ? levels->startLevel : 0) + ", " +
         (outcome_ ? outcome_->Name() : std::string("running")) + ", frame " +
         std::to_string(gameFrames_) + ", day " +
         std::to_string(DayManagement::Instance ? DayManagement::Instance->CurrentDay : 0) + ", money " +
         std::to_string(DataManager::GetMoney()) + ", earned " + std::to_string(levels ? levels->EarneadMoney : 0) +
         ", happiness " + happy + ", served " + std::to_string(tally ? tally->Served() : 0) + ", failed " +
         std::to_string(tally ? tally->Failed() : 0);
}

int DesktopApp::EndSession() {
  boot_.ApplicationQuit();
  log_.Info("townlink: " + Figures());
  if (!recorder_) return 0;
  std::string error;
  if (!recorder_->Save(recordFile_, gameFrames_, error)) {
    log_.Error("townlink: recording: " + error);
    return kExitFailed;
  }
  log_.Info("townlink: recorded " + std::to_string(gameFrames_) + " frames of input to " + recordFile_);
  if (recorder_->Unrecordable() > 0)
    log_.Warning("townlink: " + std::to_string(recorder_->Unrecordable()) +
                 " things the script cannot say were left out (see its comments): a replay may differ");
  return 0;
}

int RunDesktop(const DesktopOptions& options, engine::Log& log) {
  int exitCode = 0;
  const std::unique_ptr<DesktopApp> app = DesktopApp::Open(options, log, exitCode);
  if (!app) return exitCode;

  const int64_t framesToRun = FramesToRun(options);
  // A counted run (--frames, --screenshot) steps one game frame per drawn frame, so
  // its picture and figures are the same on every machine; an open-ended session
  // steps the frames the clock owes.
  const bool followClock = framesToRun == 0;
  FrameTimes frameTimes;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  StepClock clock(kGameStep);
  int steps = 1;
  for (int64_t frame = 1;; ++frame) {
    app->Frame(steps);
    if (app->QuitRequested()) {
      log.Info("townlink: " + FrameSummary(frame - 1, *app, frameTimes));
      return app->EndSession();
    }
    if (framesToRun > 0 && frame >= framesToRun) {
      if (!options.screenshot.empty()) {
        std::string error;
        const PixelSize size = app->DrawableSize();
        if (!SaveScreenshot(options.screenshot, size, error)) {
          log.Error("townlink: screenshot: " + error);
          return kExitFailed;
        }
        log.Info("townlink: saved " + options.screenshot + " (" + std::to_string(size.width) + "x" +
                 std::to_string(size.height) + ")");
      }
      log.Info("townlink: " + FrameSummary(frame, *app, frameTimes));
      return app->EndSession();
    }
    app->Present();
    // A frame's time runs from one frame's start to the next one's, presenting included.
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double, std::milli> took = now - last;
    last = now;
    frameTimes.Add(took.count());
    if (followClock) steps = clock.StepsFor(took.count() / 1000.0);
  }
}

}  // namespace town
