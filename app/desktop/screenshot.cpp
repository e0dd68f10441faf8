#include "app/desktop/screenshot.h"

#include <cstring>

#include "app/desktop/gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace town {
namespace {
constexpr int kChannels = 3;  // the window's alpha means nothing in a picture
}

std::vector<unsigned char> ReadFramePixels(PixelSize size) {
  if (size.width <= 0 || size.height <= 0) return {};
  std::vector<unsigned char> pixels(static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * kChannels);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

bool SavePng(const std::string& file, PixelSize size, const std::vector<unsigned char>& bottomFirst,
             std::string& error) {
  const size_t row = static_cast<size_t>(size.width) * kChannels;
  if (size.width <= 0 || size.height <= 0 || bottomFirst.size() != row * static_cast<size_t>(size.height)) {
    error = "the window has no drawable area";
    return false;
  }
  // GL's rows start at the bottom, a PNG's at the top.
  std::vector<unsigned char> topFirst(bottomFirst.size());
  for (size_t y = 0; y < static_cast<size_t>(size.height); ++y)
    std::memcpy(&topFirst[y * row], &bottomFirst[(static_cast<size_t>(size.height) - 1 - y) * row], row);
  if (!stbi_write_png(file.c_str(), size.width, size.height, kChannels, topFirst.data(), static_cast<int>(row))) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

bool SaveScreenshot(const std::string& file, PixelSize size, std::string& error) {
  return SavePng(file, size, ReadFramePixels(size), error);
}

}  // namespace town
