#pragma once
// Finds the path node of a cell by its node coordinates in constant time. Built from
// the search's node list; where two nodes share coordinates the earlier one wins, as
// a scan of the list would find it. Node coordinates are fixed once the nodes start,
// so the index stays right until the list is filled again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/object.h"

namespace town {

class PathNode;

class PathNodeIndex {
 public:
  static constexpr std::size_t kNone = SIZE_MAX;

  void Build(const std::vector<engine::Ref<PathNode>>& nodes);

  // The position in the node list of the first node at (x, y), or kNone.
  std::size_t Find(int32_t x, int32_t y) const {
    const int64_t column = static_cast<int64_t>(x) - minX_;
    const int64_t row = static_cast<int64_t>(y) - minY_;
    if (column < 0 || row < 0 || column >= width_ || row >= height_) return kNone;
    return slots_[static_cast<std::size_t>(row * width_ + column)];
  }

 private:
  int64_t minX_ = 0, minY_ = 0, width_ = 0, height_ = 0;
  std::vector<std::size_t> slots_;
};

}  // namespace town
