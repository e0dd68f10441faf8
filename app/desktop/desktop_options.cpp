#include "app/desktop/desktop_options.h"

namespace town {
namespace {
constexpr int64_t kMaxFrames = 1'000'000'000;
// Smaller than this and the board is unreadable; larger than any display.
constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 16384;
}  // namespace

void AddDesktopFlags(FlagParser& parser, DesktopOptions& options) {
  parser.AddText("--screenshot", &options.screenshot, "FILE", "after the last frame, save it as a PNG and quit");
  parser.AddInt<int64_t>("--frames", &options.frames, 1, kMaxFrames, "N",
                         "quit after N frames (default: when the window closes)");
  parser.AddInt("--width", &options.width, kMinWindowSide, kMaxWindowSide, "W", "window width (default 1280)");
  parser.AddInt("--height", &options.height, kMinWindowSide, kMaxWindowSide, "H", "window height (default 720)");
  AddGameFlags(parser, options.game);
}

int64_t FramesToRun(const DesktopOptions& options) {
  if (options.frames > 0) return options.frames;
  return options.screenshot.empty() ? 0 : 1;
}

}  // namespace town
