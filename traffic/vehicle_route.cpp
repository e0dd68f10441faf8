/*
 * Replaces, empties and searches a vehicle's node list, raising the version on each replacement or
 * clearing even when the nodes end up the same.
 */
#include "traffic/vehicle_route.h"

#include <algorithm>
#include <utility>

namespace town {

VehicleRoute& VehicleRoute::operator=(const PathNodeList& nodes) {
  nodes_ = nodes;
  ++version_;
  return *this;
}

VehicleRoute& VehicleRoute::operator=(PathNodeList&& nodes) {
  // The given list's storage replaces the route's own, so room set aside earlier with reserve may
  // be lost here.
  nodes_ = std::move(nodes);
  ++version_;
  return *this;
}

void VehicleRoute::clear() {
  nodes_.clear();
  ++version_;
}

std::optional<size_t> VehicleRoute::FirstIndexOf(const value_type& node) const {
  const auto it = std::find(nodes_.begin(), nodes_.end(), node);
  if (it == nodes_.end()) return std::nullopt;
  return static_cast<size_t>(it - nodes_.begin());
}

}  // namespace town
