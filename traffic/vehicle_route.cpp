#include "traffic/vehicle_route.h"

#include <algorithm>
#include <utility>

namespace town {

VehicleRoute& VehicleRoute::operator=(const PathNodeList& nodes) {
  nodes_ = nodes;
  Forget();
  return *this;
}

VehicleRoute& VehicleRoute::operator=(PathNodeList&& nodes) {
  nodes_ = std::move(nodes);
  Forget();
  return *this;
}

void VehicleRoute::clear() {
  nodes_.clear();
  Forget();
}

std::optional<size_t> VehicleRoute::FirstIndexOf(const value_type& node) const {
  if (found_ && found_->node == node) return found_->index;
  const auto it = std::find(nodes_.begin(), nodes_.end(), node);
  std::optional<size_t> index;
  if (it != nodes_.end()) index = static_cast<size_t>(it - nodes_.begin());
  found_ = Found{node, index};
  return index;
}

}  // namespace town
