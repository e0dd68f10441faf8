#pragma once
// The flags of townlink (the desktop program) and their defaults.
#include <cstdint>
#include <string>

#include "app/common/flag_parser.h"
#include "app/common/game_flags.h"

namespace town {

struct DesktopOptions {
  std::string screenshot;  // a PNG written after the last frame, then the program ends
  int64_t frames = 0;      // frames to run before ending; 0 runs until the window closes
  int width = 1280;        // window size in screen points
  int height = 720;
  GameFlags game;          // data folder and tuning file
};

// Registers townlink's flags, each writing into `options`.
void AddDesktopFlags(FlagParser& parser, DesktopOptions& options);

// Frames to run: the asked number, one for a screenshot alone, 0 (no end) otherwise.
int64_t FramesToRun(const DesktopOptions& options);

}  // namespace town
