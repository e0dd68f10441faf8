#pragma once
// A vehicle's route: the cells it drives through, first to last, read like the list
// it holds. It remembers where it last found a cell, for as long as it is not changed.
//
// A vehicle asks every frame which cell follows the one it stands on (and asks the
// same of the vehicle in front of it). Routes on a big board run to a few hundred
// cells, and the vehicle stays on one cell for many frames, so the route answers
// from memory instead of searching itself from the start each time. Every change
// goes through the route, so what it remembers cannot outlive the route it was
// found on.
#include <cstddef>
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
  void Forget() { found_.reset(); }

  struct Found {
    value_type node;
    std::optional<size_t> index;
  };
  PathNodeList nodes_;
  mutable std::optional<Found> found_;  // the last answer of FirstIndexOf
};

}  // namespace town
