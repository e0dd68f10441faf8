#include "persistence/nrbf_reader.h"

#include <bit>

#include "persistence/nrbf_format.h"

namespace town::nrbf {

void NrbfReader::FailAt(std::size_t offset, const std::string& what) {
  throw NrbfError("offset " + std::to_string(offset) + ": " + what);
}

void NrbfReader::Need(std::size_t count, const char* what) const {
  if (count > Remaining())
    Fail(std::string("the file is truncated: it ends inside ") + what + " (" + std::to_string(count) +
         " bytes needed, " + std::to_string(Remaining()) + " left)");
}

std::uint8_t NrbfReader::Byte() {
  Need(1, "a byte");
  return static_cast<std::uint8_t>(bytes_[offset_++]);
}

std::int32_t NrbfReader::Int32() {
  Need(4, "a 32-bit number");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + offset_);
  offset_ += 4;
  const std::uint32_t bits =
      std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
  return static_cast<std::int32_t>(bits);
}

float NrbfReader::Single() { return std::bit_cast<float>(static_cast<std::uint32_t>(Int32())); }

std::string_view NrbfReader::String() {
  const std::size_t start = offset_;
  std::uint32_t length = 0;
  for (int i = 0;; ++i) {
    const std::uint8_t part = Byte();
    // The fifth byte carries the top three bits of a 31-bit length and cannot ask for a
    // sixth: anything above 7 there is corrupt, so the loop ends by the fifth byte.
    if (i == kMaxLengthPrefixBytes - 1 && part > 0x07) FailAt(start, "string length prefix exceeds 2^31 - 1");
    length |= std::uint32_t{part & 0x7Fu} << (7 * i);
    if ((part & 0x80) == 0) break;
  }
  Need(length, "a string");
  std::string_view text = bytes_.substr(offset_, length);
  offset_ += length;
  return text;
}

}  // namespace town::nrbf
