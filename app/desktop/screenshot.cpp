#include "app/desktop/screenshot.h"

#include <cstring>
#include <vector>

#include "app/desktop/gl.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace town {

bool SaveScreenshot(const std::string& file, PixelSize size, std::string& error) {
  if (size.width <= 0 || size.height <= 0) {
    error = "the window has no drawable area";
    return false;
  }
  constexpr int kChannels = 3;  // the window's alpha means nothing in a picture
  const size_t row = static_cast<size_t>(size.width) * kChannels;
  std::vector<unsigned char> pixels(row * static_cast<size_t>(size.height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());

  // GL's rows start at the bottom, a PNG's at the top.
  std::vector<unsigned char> swap(row);
  for (size_t top = 0, bottom = static_cast<size_t>(size.height) - 1; top < bottom; ++top, --bottom) {
    std::memcpy(swap.data(), &pixels[top * row], row);
    std::memcpy(&pixels[top * row], &pixels[bottom * row], row);
    std::memcpy(&pixels[bottom * row], swap.data(), row);
  }
  if (!stbi_write_png(file.c_str(), size.width, size.height, kChannels, pixels.data(), static_cast<int>(row))) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace town
