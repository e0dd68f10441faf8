#include "app/desktop/desktop_options.h"

#include <charconv>
#include <limits>

namespace town {
namespace {
constexpr int64_t kMaxFrames = 1'000'000'000;

bool ParseSide(std::string_view text, int& side) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), side);
  return error == std::errc{} && end == text.data() + text.size() && side >= kMinWindowSide &&
         side <= kMaxWindowSide;
}
}  // namespace

void AddDesktopFlags(FlagParser& parser, DesktopOptions& options) {
  parser.AddText("--screenshot", &options.screenshot, "FILE", "after the last frame, save it as a PNG and quit");
  parser.AddInt<int64_t>("--frames", &options.frames, 1, kMaxFrames, "N",
                         "quit after N frames (default: when the window closes)");
  parser.AddText("--size", &options.sizeText, "WxH", "window size in screen points (default 1280x720)");
  parser.AddInt<uint64_t>("--seed", &options.seed, 0, std::numeric_limits<uint64_t>::max(), "S",
                          "seed of the game's random source (default 1)");
  parser.AddInt<int>("--level", &options.level, 1, kMaxLevelNumber, "N",
                     "level number to play, counting from 1 (default: the saved one)");
  AddGameFlags(parser, options.game);
  parser.AddSwitch("--demo-hud", &options.demoHud, "show the widget showcase scene instead of the level");
  parser.AddSwitch("--autoplay", &options.autoplay,
                   "let the autoplayer play the level, through the pointer as a person would");
  parser.AddText("--record", &options.record, "FILE",
                 "write the session's input to FILE as a script 'townlink-sim --script FILE' replays");
}

bool ResolveDesktopOptions(DesktopOptions& options, std::string& error) {
  if (options.sizeText.empty()) return true;
  if (ParseWindowSize(options.sizeText, options.size, error)) return true;
  error = "--size: " + error;
  return false;
}

bool ParseWindowSize(std::string_view text, PixelSize& size, std::string& error) {
  const size_t x = text.find_first_of("xX");
  PixelSize parsed;
  if (x == std::string_view::npos || !ParseSide(text.substr(0, x), parsed.width) ||
      !ParseSide(text.substr(x + 1), parsed.height)) {
    error = "'" + std::string(text) + "' is not WIDTHxHEIGHT with each side from " +
            std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide);
    return false;
  }
  size = parsed;
  return true;
}

int64_t FramesToRun(const DesktopOptions& options) {
  if (options.frames > 0) return options.frames;
  return options.screenshot.empty() ? 0 : 1;
}

}  // namespace town
