// The window's renderer over heavy traffic: the traffic board of
// bench/support/traffic_board.h (60 x 60 cells) with about 100 and about 1,000
// vehicles, seen whole from above, drawn through the same frame renderer the game's
// window uses (the scene's instanced shapes, the road ribbons, the emojis and the UI
// batch) into a real OpenGL context. Run it under a display, e.g. `xvfb-run -a`;
// without one it reports an error and measures nothing.
//
// Each iteration is one drawn frame, waited for until the driver has finished it
// (glFinish), so the time is the frame's whole cost, software rasterising included;
// the game steps a frame between draws, outside the timing, so the vehicles move.
// Counters: vehicles on the road, draw calls of the frame (scene and UI), which must
// not grow with the vehicles.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/desktop/frame_renderer.h"
#include "app/desktop/gl.h"
#include "app/desktop/screenshot.h"
#include "app/desktop/window.h"
#include "bench/support/traffic_board.h"
#include "board/grid_manager.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace {

using town::PixelSize;
using town::TrafficBoard;

constexpr PixelSize kScreen{1280, 720};
constexpr int kBoardSide = 60;

// The window and its renderer, opened once for the whole program: a GL context per
// benchmark would measure the driver's start-up.
struct Screen {
  Screen() {
    town::Window::OpenError failure = town::Window::OpenError::None;
    window = town::Window::Open("townlink render bench", kScreen, failure, error);
    if (!window) return;
    renderer.emplace();
    ready = renderer->Init(error);
  }
  std::unique_ptr<town::Window> window;
  std::optional<town::FrameRenderer> renderer;  // made and unmade while the window's context is current
  std::string error;
  bool ready = false;
};

Screen& OpenScreen() {
  static Screen screen;
  return screen;
}

// A camera over the board's middle, tilted as the game's, far enough back that the
// whole board and every vehicle on it is in view.
engine::Camera& AddCamera(engine::Scene& scene) {
  const town::GridManager& grid = *town::GridManager::Instance;
  const float last = static_cast<float>(kBoardSide - 1);
  const engine::Vec3 first = grid.GetGridWorldPosition({0.0f, 0.0f});
  const engine::Vec3 centre = (first + grid.GetGridWorldPosition({last, last})) * 0.5f;
  const float across = static_cast<float>(grid.GridSize() * kBoardSide);
  engine::GameObject& eye = scene.CreateObject("BenchCamera");
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.fieldOfView = 32.0f;
  camera.nearClip = 10.0f;
  camera.farClip = 10.0f * across;
  camera.SetViewport(kScreen.width, kScreen.height);
  const engine::Vec3 at = centre + engine::Vec3{0.0f, 1.6f * across, -1.3f * across};
  eye.GetTransform().SetPosition(at);
  eye.GetTransform().SetRotation(engine::LookRotation(centre - at));
  return camera;
}

struct ViewedBoard {
  std::unique_ptr<TrafficBoard> board;
  engine::Camera* camera = nullptr;
};

// One board at a time: the scenes are big.
ViewedBoard& BoardFor(int density) {
  static ViewedBoard viewed;
  static int made = 0;
  if (!viewed.board || made != density) {
    viewed.board.reset();
    viewed.board = std::make_unique<TrafficBoard>(kBoardSide, density);
    viewed.camera = &AddCamera(viewed.board->GetScene());
    made = density;
  }
  return viewed;
}

void BM_DrawTraffic(benchmark::State& state) {
  Screen& screen = OpenScreen();
  if (!screen.ready) {
    state.SkipWithError(("no GL window (run under xvfb-run -a): " + screen.error).c_str());
    return;
  }
  const int density = static_cast<int>(state.range(0));
  ViewedBoard& viewed = BoardFor(density);
  TrafficBoard& board = *viewed.board;
  int64_t vehicleFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    board.TopUp();
    board.Frame();
    vehicleFrames += board.VehiclesOut();
    state.ResumeTiming();
    screen.renderer->Draw(board.GetScene(), viewed.camera, kScreen);
    glFinish();
  }
  // $TOWNLINK_BENCH_SHOT names a folder for the last frame of each board, to look at.
  if (const char* folder = std::getenv("TOWNLINK_BENCH_SHOT")) {
    std::string error;
    const std::string file = std::string(folder) + "/render-bench-" + std::to_string(density) + ".png";
    if (!town::SaveScreenshot(file, kScreen, error)) state.SkipWithError(("screenshot: " + error).c_str());
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["vehicles"] = static_cast<double>(vehicleFrames) / frames;
  state.counters["scene_draw_calls"] = screen.renderer->SceneDrawCalls();
  state.counters["ui_draw_calls"] = screen.renderer->UiDrawCalls();
  state.counters["draw_calls"] = screen.renderer->SceneDrawCalls() + screen.renderer->UiDrawCalls();
}

// {vehicles per 100 road cells}: about 100 and about 1,000 vehicles on the same board.
BENCHMARK(BM_DrawTraffic)->Arg(6)->Arg(63)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
