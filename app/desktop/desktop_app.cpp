#include "app/desktop/desktop_app.h"

#include <SDL.h>

#include <string>

#include "app/desktop/scene_renderer.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/window.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "game/game_boot.h"
#include "engine/scene.h"
#include "game/startup_scene.h"

namespace town {
namespace {

struct LoopState {
  engine::Log& log;
  bool quit = false;
  bool paused = false;  // the window lost focus
};

// Everything the window tells us becomes what the game hears, here and only here.
// Closing and focus reach the game as the application's quit and pause (for now
// only logged: nothing saves yet). Mouse, touch and key events become
// engine::Input events in this function once the game reads input.
void HandleEvent(const SDL_Event& event, LoopState& state) {
  switch (event.type) {
    case SDL_QUIT:
      state.log.Info("townlink: quit (window closed)");
      state.quit = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !state.paused) {
        state.paused = true;
        state.log.Info("townlink: pause (window lost focus)");
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && state.paused) {
        state.paused = false;
        state.log.Info("townlink: resume (window has focus again)");
      }
      break;
    default:
      break;
  }
}

}  // namespace

int RunDesktop(const DesktopOptions& options, engine::Log& log) {
  Window::OpenError failure = Window::OpenError::None;
  std::string error;
  const std::unique_ptr<Window> window = Window::Open("Townlink", {options.width, options.height}, failure, error);
  if (!window) {
    if (failure == Window::OpenError::NoDisplay) {
      log.Error("townlink: no display available (" + error +
                "). Run 'scripts/play --headless' (townlink-sim) to play without a window.");
      return kExitNoDisplay;
    }
    log.Error("townlink: " + error);
    return kExitFailed;
  }
  log.Info("townlink: OpenGL " + window->Driver());
  SceneRenderer renderer;
  if (!renderer.Init(error)) {
    log.Error("townlink: " + error);
    return kExitFailed;
  }

  GameBoot boot(BootOptions::Resolve(options.game.dataDir, options.game.tuning), log);
  engine::Scene scene;
  boot.Start(scene);
  BuildStartupScene(scene);

  const int64_t framesToRun = FramesToRun(options);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  uint64_t lastTick = SDL_GetPerformanceCounter();
  LoopState state{log};
  for (int64_t frame = 1; !state.quit; ++frame) {
    for (SDL_Event event; SDL_PollEvent(&event);) HandleEvent(event, state);
    if (state.quit) break;

    const uint64_t tick = SDL_GetPerformanceCounter();
    const auto delta = static_cast<float>(static_cast<double>(tick - lastTick) / ticksPerSecond);
    lastTick = tick;
    // The camera's viewport follows the drawable size, so screen points and rays
    // agree with the pixels on a high-DPI display and after a resize.
    const PixelSize size = window->DrawableSize();
    engine::Camera* camera = scene.FindFirst<engine::Camera>();
    if (camera) camera->SetViewport(size.width, size.height);

    scene.Step(delta);
    // Looked up again: the step may have destroyed the camera or built a new one.
    renderer.Draw(scene, scene.FindFirst<engine::Camera>(), size.width, size.height);

    if (framesToRun > 0 && frame >= framesToRun) {
      if (!options.screenshot.empty()) {
        if (!SaveScreenshot(options.screenshot, size, error)) {
          log.Error("townlink: screenshot: " + error);
          return kExitFailed;
        }
        log.Info("townlink: saved " + options.screenshot + " (" + std::to_string(size.width) + "x" +
                 std::to_string(size.height) + ")");
      }
      log.Info("townlink: " + std::to_string(frame) + " frames, " + std::to_string(renderer.DrawCalls()) +
               " draw calls in the last");
      break;
    }
    window->Present();
  }
  return 0;
}

}  // namespace town
