#pragma once
// The level snapshots by key, in the order they were added. Snapshots are few (one
// per level number played), so a linear search beats a hash table, and the file
// keeps the insertion order.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace town {

struct SavedLevel;

template <class Level>
class BasicSavedLevelMap {
 public:
  using Entry = std::pair<std::string, Level>;

  BasicSavedLevelMap() = default;
  // Takes entries whose keys are already known to be distinct (a reader that checked
  // them). The entries' storage moves along, so pointers into it stay valid.
  explicit BasicSavedLevelMap(std::vector<Entry>&& entries) : entries_(std::move(entries)) {}

  Level* Find(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    return it == entries_.end() ? nullptr : &it->second;
  }
  const Level* Find(std::string_view key) const { return const_cast<BasicSavedLevelMap*>(this)->Find(key); }
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }

  // The snapshot under key, added at the end (from `level`) when the key is new.
  Level& Add(std::string_view key, Level level) {
    if (Level* found = Find(key)) return *found;
    return entries_.emplace_back(std::string(key), std::move(level)).second;
  }
  // True when the key was there.
  bool Remove(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  bool operator==(const BasicSavedLevelMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

// A template only so the map can be declared before SavedLevel is complete.
using SavedLevelMap = BasicSavedLevelMap<SavedLevel>;

}  // namespace town
