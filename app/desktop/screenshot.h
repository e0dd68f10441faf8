#pragma once
// Saves what the current frame drew, for tests that check pixels under a virtual
// display and for people who want a picture.
#include <string>
#include <vector>

#include "app/desktop/window.h"

namespace town {

// The back buffer's RGB pixels (call before presenting the frame), three bytes each,
// bottom row first as GL keeps them, so pixel (x, y) of the UI's coordinates is
// at index 3 * (y * width + x).
std::vector<unsigned char> ReadFramePixels(PixelSize size);

// Writes pixels as ReadFramePixels gives them to a PNG (top row first); false with
// a reason when it cannot.
bool SavePng(const std::string& file, PixelSize size, const std::vector<unsigned char>& bottomFirst,
             std::string& error);

// ReadFramePixels, then SavePng.
bool SaveScreenshot(const std::string& file, PixelSize size, std::string& error);

}  // namespace town
