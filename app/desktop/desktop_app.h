#pragma once
// The desktop program's frame loop: SDL events in, one scene step with the real
// frame time, one rendered frame out.
#include <cstdint>

#include "app/desktop/desktop_options.h"

union SDL_Event;

namespace engine {
class Log;
}

namespace town {

inline constexpr int kExitFailed = 1;     // the window, the driver or the screenshot failed
inline constexpr int kExitNoDisplay = 3;  // nowhere to open a window: use the headless runner

// Opens the window, runs the start-up scene until the window closes or the frames
// asked for are done, and returns the process exit code.
int RunDesktop(const DesktopOptions& options, engine::Log& log);

}  // namespace town
