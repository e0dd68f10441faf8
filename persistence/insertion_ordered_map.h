#pragma once
// A text-to-text map that enumerates in insertion order: pairs read from the
// progress document keep their file order, later keys follow in the order they were
// first saved. It holds a handful of pairs, so a linear search is the fastest map.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace town {

class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, std::string>;

  constexpr InsertionOrderedMap() = default;

  const std::string* Find(std::string_view key) const {
    for (const Entry& entry : entries_)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  // Replaces the value in place, or appends the pair.
  void Set(std::string_view key, std::string value) {
    for (Entry& entry : entries_)
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    entries_.emplace_back(std::string(key), std::move(value));
  }
  void Clear() { entries_.clear(); }
  size_t Size() const { return entries_.size(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace town
