// The format's building blocks against hand-computed bytes: length prefixes at the
// edges of their 7-bit groups, little-endian numbers and float bit patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "persistence/nrbf_reader.h"
#include "persistence/nrbf_writer.h"

namespace town::nrbf {
namespace {

struct PrefixCase {
  std::uint32_t length;
  std::string prefix;
};
using namespace std::string_literals;

const PrefixCase kPrefixes[] = {
    {0, "\x00"s},      {1, "\x01"},         {127, "\x7f"},           {128, "\x80\x01"},
    {300, "\xac\x02"}, {16383, "\xff\x7f"}, {16384, "\x80\x80\x01"},
};

TEST(NrbfCodec, LengthPrefixesUseSevenBitGroupsLowFirst) {
  for (const PrefixCase& c : kPrefixes) {
    SCOPED_TRACE("length " + std::to_string(c.length));
    const std::string text(c.length, 'a');
    NrbfWriter out;
    out.String(text);
    const std::string bytes = out.Take();
    EXPECT_EQ(bytes, c.prefix + text);
    NrbfReader in(bytes);
    EXPECT_EQ(in.String(), text);
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(NrbfCodec, NumbersAreLittleEndian) {
  NrbfWriter out;
  out.Int32(-2);
  out.Int32(0x12345678);
  out.Single(1.0f);
  out.Single(-0.0f);
  const std::string bytes = out.Take();
  EXPECT_EQ(bytes, std::string("\xfe\xff\xff\xff\x78\x56\x34\x12\x00\x00\x80\x3f\x00\x00\x00\x80", 16));
  NrbfReader in(bytes);
  EXPECT_EQ(in.Int32(), -2);
  EXPECT_EQ(in.Int32(), 0x12345678);
  EXPECT_EQ(in.Single(), 1.0f);
  EXPECT_TRUE(std::signbit(in.Single()));
}

TEST(NrbfCodec, ReadingPastTheEndFailsWithTheOffset) {
  const std::string bytes("\x01\x02", 2);
  NrbfReader in(bytes);
  in.Byte();
  try {
    in.Int32();
    FAIL() << "read past the end";
  } catch (const NrbfError& e) {
    EXPECT_STREQ(e.what(), "offset 1: the file is truncated: it ends inside a 32-bit number (4 bytes needed, 1 left)");
  }
}

}  // namespace
}  // namespace town::nrbf
