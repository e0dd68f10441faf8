#pragma once
// A vehicle's route: the cells it drives through, first to last, read like the list
// it holds. Every change goes through the route and gives it a new version, so what
// a vehicle worked out from its route (which cell follows the one it stands on) can
// be kept until the version moves on.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "traffic/pathfinding.h"

namespace town {

class VehicleRoute {
 public:
  using value_type = PathNodeList::value_type;
  using iterator = PathNodeList::const_iterator;
  using const_iterator = PathNodeList::const_iterator;

  VehicleRoute() = default;
  // Copies into the room the route already has: a vehicle sent out again with a
  // route no longer than its last one allocates nothing.
  VehicleRoute& operator=(const PathNodeList& nodes);
  VehicleRoute& operator=(PathNodeList&& nodes);
  void clear();
  void reserve(size_t capacity) { nodes_.reserve(capacity); }
  size_t capacity() const { return nodes_.capacity(); }

  // Grows with every change of the nodes.
  uint64_t Version() const { return version_; }

  const PathNodeList& Nodes() const { return nodes_; }
  operator const PathNodeList&() const { return nodes_; }
  size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  const value_type& operator[](size_t i) const { return nodes_[i]; }
  const value_type& front() const { return nodes_.front(); }
  const value_type& back() const { return nodes_.back(); }
  const_iterator begin() const { return nodes_.begin(); }
  const_iterator end() const { return nodes_.end(); }

  // Where `node` first appears on the route, or nothing.
  std::optional<size_t> FirstIndexOf(const value_type& node) const;

  friend bool operator==(const VehicleRoute& a, const PathNodeList& b) { return a.nodes_ == b; }

 private:
  PathNodeList nodes_;
  uint64_t version_ = 0;
};

}  // namespace town
