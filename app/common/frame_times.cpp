#include "app/common/frame_times.h"

#include <algorithm>
#include <cmath>

namespace town {

double FrameTimes::Percentile(double p) const {
  if (samples_.empty()) return 0.0;
  const double clamped = std::clamp(p, 0.0, 100.0);
  const size_t n = samples_.size();
  const auto rank = static_cast<size_t>(std::ceil(clamped * static_cast<double>(n) / 100.0));
  const size_t index = std::clamp<size_t>(rank, 1, n) - 1;
  std::vector<double> sorted = samples_;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
  return sorted[index];
}

}  // namespace town
