#pragma once
// Float to int32 the way the game's formulas need it: toward zero, and saturating
// at the int32 range instead of wrapping (a price grown over many levels must not
// turn negative). NaN gives 0.
#include <cmath>
#include <limits>

namespace town {

inline int TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  constexpr float kLimit = 2147483648.0f;  // 2^31, exactly representable
  if (value >= kLimit) return std::numeric_limits<int>::max();
  if (value < -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace town
