#pragma once
// Durations of a repeated step (the scene's frame), summarised as percentiles for
// the programs' reports.
#include <cstddef>
#include <vector>

namespace town {

class FrameTimes {
 public:
  void Add(double milliseconds) { samples_.push_back(milliseconds); }
  size_t Count() const { return samples_.size(); }
  // Nearest-rank percentile, p in [0, 100] (clamped): the smallest sample that at
  // least p percent of the samples do not exceed. 0 when there are no samples.
  double Percentile(double p) const;

 private:
  std::vector<double> samples_;
};

}  // namespace town
