#pragma once
// Saves what the current frame drew, for tests that check pixels under a virtual
// display and for people who want a picture.
#include <string>

#include "app/desktop/window.h"

namespace town {

// Reads the back buffer of `size` pixels (call before presenting the frame) and
// writes it as a PNG, top row first; false with a reason when it cannot.
bool SaveScreenshot(const std::string& file, PixelSize size, std::string& error);

}  // namespace town
