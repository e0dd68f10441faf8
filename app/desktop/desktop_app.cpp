#include "app/desktop/desktop_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/common/frame_times.h"
#include "app/desktop/board_view.h"
#include "app/desktop/interim_camera_control.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/ui_fonts.h"
#include "camera/camera_parent_controller.h"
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
  if (!app->sceneRenderer_.Init(error) || !app->uiRenderer_.Init(error)) {
    log.Error("townlink: " + error);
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
  LoadUiFonts(atlas_, log_);
  boot_.Start(scene_);
  if (options.demoHud) {
    startup_ = BuildStartupScene(scene_);
    startup_.camera->Owner().AddComponent<InterimCameraControl>(StartupCameraLimits());
  } else {
    // --level names the level for this run only: the progress store keeps the next
    // level to play in memory until the game itself saves.
    if (options.level > 0) SaveLoad::Save(SaveKeys::_level.Key, options.level);
    level_ = BuildLevelScene(scene_, ContentFolder(), boot_.Prefs(), log_, &random_);
    if (options.autoplay) autoplayer_.emplace(scene_, level_.camera);
  }
}

DesktopApp::~DesktopApp() = default;

// Closing the window is the application's quit (RunDesktop then saves); losing
// focus, its pause, is only logged for now; mouse, touch, keys and text go to the
// engine's input in drawable pixels.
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
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
        paused_ = false;
        log_.Info("townlink: resume (window has focus again)");
      }
      break;
    default:
      break;
  }
}

void DesktopApp::Frame(float delta) {
  const PixelSize size = window_->DrawableSize();
  const ScreenMapping mapping{window_->WindowSize(), size};
  for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event, mapping);
  if (quit_) return;
  // The UI and the camera both take the drawable size, so taps, rays and pop-ups
  // agree with the pixels on a high-DPI display and after a resize.
  scene_.System<engine::UiSystem>().SetScreenSize({static_cast<float>(size.width), static_cast<float>(size.height)});
  if (engine::Camera* camera = scene_.FindFirst<engine::Camera>()) camera->SetViewport(size.width, size.height);
  // The gameplay camera sees as much of the board as a phone would, in any window.
  if (CameraParentController* rig = CameraParentController::Instance)
    if (engine::Camera* camera = rig->MainCamera()) {
      camera->fieldOfView = BoardFieldOfView(size.width, size.height);
      camera->nearClip = kBoardNearClip;
    }
  if (autoplayer_) autoplayer_->Step(scene_.System<engine::Input>());
  scene_.Step(delta);
  Draw(size);
}

void DesktopApp::Draw(PixelSize size) {
  // Looked up again: the step may have destroyed the camera or built a new one.
  sceneRenderer_.Draw(scene_, scene_.FindFirst<engine::Camera>(), size.width, size.height);
  atlas_.BeginFrame();
  scene_.System<engine::UiSystem>().CollectDrawList(drawList_);
  batcher_.Begin(size.width, size.height);
  painter_.Paint(drawList_, atlas_, uiRenderer_.AtlasTexture(), batcher_);
  uiRenderer_.Draw(batcher_, atlas_);
}

int RunDesktop(const DesktopOptions& options, engine::Log& log) {
  int exitCode = 0;
  const std::unique_ptr<DesktopApp> app = DesktopApp::Open(options, log, exitCode);
  if (!app) return exitCode;

  const int64_t framesToRun = FramesToRun(options);
  FrameTimes frameTimes;
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  float delta = 0.0f;
  for (int64_t frame = 1;; ++frame) {
    app->Frame(delta);
    if (app->QuitRequested()) {
      log.Info("townlink: " + FrameSummary(frame - 1, *app, frameTimes));
      app->ApplicationQuit();
      return 0;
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
      app->ApplicationQuit();
      return 0;
    }
    app->Present();
    // A frame's time runs from one frame's start to the next one's, presenting included.
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<double, std::milli> took = now - last;
    last = now;
    frameTimes.Add(took.count());
    delta = static_cast<float>(took.count() / 1000.0);
  }
}

}  // namespace town
