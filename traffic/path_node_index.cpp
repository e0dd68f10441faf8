#include "traffic/path_node_index.h"

#include <algorithm>

#include "board/grid_base.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {

void PathNodeIndex::Build(const std::vector<engine::Ref<PathNode>>& nodes) {
  minX_ = minY_ = 0;
  width_ = height_ = 0;
  slots_.clear();
  int64_t maxX = 0, maxY = 0;
  bool any = false;
  for (const engine::Ref<PathNode>& ref : nodes) {
    const PathNode* node = ref.Get();
    if (!node) continue;
    if (!any) {
      minX_ = maxX = node->X;
      minY_ = maxY = node->Y;
      any = true;
    }
    minX_ = std::min<int64_t>(minX_, node->X);
    minY_ = std::min<int64_t>(minY_, node->Y);
    maxX = std::max<int64_t>(maxX, node->X);
    maxY = std::max<int64_t>(maxY, node->Y);
  }
  if (!any) return;
  width_ = maxX - minX_ + 1;
  height_ = maxY - minY_ + 1;
  slots_.assign(static_cast<std::size_t>(width_ * height_), kNone);
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const PathNode* node = nodes[k].Get();
    if (!node) continue;
    std::size_t& slot = slots_[static_cast<std::size_t>((node->Y - minY_) * width_ + (node->X - minX_))];
    if (slot == kNone) slot = k;
  }
}

}  // namespace town
