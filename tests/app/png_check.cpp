// Checks a screenshot: a PNG of the expected size that shows a picture, not one
// flat colour.
//   townlink_png_check FILE WIDTH HEIGHT
// Exit 0 when it passes, 1 with a reason on stderr when it does not.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

// A lit scene has many shades; a frame that only cleared has one, and flat unlit
// shapes a handful.
constexpr size_t kMinDistinctColours = 16;

int Fail(const std::string& reason) {
  std::fprintf(stderr, "png_check: %s\n", reason.c_str());
  return 1;
}

uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: townlink_png_check FILE WIDTH HEIGHT");
  const std::string file = argv[1];
  const long wantWidth = std::strtol(argv[2], nullptr, 10), wantHeight = std::strtol(argv[3], nullptr, 10);

  // The signature, then the IHDR chunk: length, "IHDR", width, height (big-endian).
  unsigned char header[24] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return Fail(file + ": missing or too short");
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature, kSignature + 8, header) || std::string(header + 12, header + 16) != "IHDR")
    return Fail(file + ": not a PNG");
  const uint32_t width = BigEndian(header + 16), height = BigEndian(header + 20);
  if (width != static_cast<uint32_t>(wantWidth) || height != static_cast<uint32_t>(wantHeight))
    return Fail(file + ": " + std::to_string(width) + "x" + std::to_string(height) + ", expected " +
                std::to_string(wantWidth) + "x" + std::to_string(wantHeight));

  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 3);
  if (!pixels) return Fail(file + ": cannot decode: " + stbi_failure_reason());
  std::set<uint32_t> colours;
  for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h) && colours.size() < kMinDistinctColours; ++i)
    colours.insert(uint32_t{pixels[3 * i]} << 16 | uint32_t{pixels[3 * i + 1]} << 8 | pixels[3 * i + 2]);
  stbi_image_free(pixels);
  if (colours.size() < kMinDistinctColours)
    return Fail(file + ": only " + std::to_string(colours.size()) + " distinct colours: nothing was drawn");
  std::printf("png_check: %s is %ux%u with at least %zu colours\n", file.c_str(), width, height, colours.size());
  return 0;
}
