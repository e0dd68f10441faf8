#pragma once
// The flags of townlink (the desktop program) and their defaults.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/common/flag_parser.h"
#include "app/common/game_flags.h"
#include "app/desktop/window.h"

namespace town {

struct DesktopOptions {
  std::string screenshot;  // a PNG written after the last frame, then the program ends
  int64_t frames = 0;      // frames to run before ending; 0 runs until the window closes
  std::string sizeText;    // --size as typed; ResolveDesktopOptions reads it into size
  PixelSize size{1280, 720};  // window size in screen points
  uint64_t seed = 1;       // the game's one random source starts here
  int level = 0;           // the level number to play; 0: the saved one
  GameFlags game;          // data folder and tuning file
  bool demoHud = false;    // the widget showcase instead of the level
  bool autoplay = false;   // the autoplayer plays the level through the pointer
  std::string record;      // the session's input is written here as an input script
};

// Smaller than this and the board is unreadable; larger than any display.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;
// Level numbers go round the level order, so any size plays; past a million is a typo.
inline constexpr int kMaxLevelNumber = 1'000'000;

// Registers townlink's flags, each writing into `options`.
void AddDesktopFlags(FlagParser& parser, DesktopOptions& options);
// What the flag parser cannot check alone, after it ran; false with the reason.
bool ResolveDesktopOptions(DesktopOptions& options, std::string& error);

// "WxH" (for example "1280x720"), each side from kMinWindowSide to kMaxWindowSide;
// false with the reason otherwise.
bool ParseWindowSize(std::string_view text, PixelSize& size, std::string& error);

// Frames to run: the asked number, one for a screenshot alone, 0 (no end) otherwise.
int64_t FramesToRun(const DesktopOptions& options);

}  // namespace town
