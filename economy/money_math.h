#pragma once
// Money is a 32-bit signed number. Sums that could leave that range stop at its
// ends instead of wrapping, so a huge payout never turns a balance negative.
#include <cstdint>
#include <limits>

namespace town {

inline int32_t SaturateMoney(int64_t value) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < kLow ? kLow : (value > kHigh ? kHigh : value));
}

inline int32_t SaturatingAdd(int32_t a, int32_t b) { return SaturateMoney(int64_t{a} + b); }
inline int32_t SaturatingSub(int32_t a, int32_t b) { return SaturateMoney(int64_t{a} - b); }

}  // namespace town
