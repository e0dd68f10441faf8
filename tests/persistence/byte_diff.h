#pragma once
// Where two byte strings first differ, with a few bytes of hex on each side, so a
// failing golden comparison points at the record instead of dumping kilobytes.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

namespace town::test {

inline std::string Hex(std::string_view bytes, std::size_t from, std::size_t count) {
  std::string out;
  for (std::size_t i = from; i < std::min(bytes.size(), from + count); ++i) {
    char part[4];
    std::snprintf(part, sizeof part, "%02x ", static_cast<unsigned char>(bytes[i]));
    out += part;
  }
  return out;
}

// Empty when equal.
inline std::string FirstDifference(std::string_view actual, std::string_view expected) {
  if (actual == expected) return {};
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at < 8 ? 0 : at - 8;
  return "first difference at offset " + std::to_string(at) + " (sizes " + std::to_string(actual.size()) + " and " +
         std::to_string(expected.size()) + ")\n  actual:   " + Hex(actual, from, 24) +
         "\n  expected: " + Hex(expected, from, 24);
}

}  // namespace town::test
