#include "engine/tags.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace engine {
namespace {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct TagTable {
  std::deque<std::string> names{std::string(kUntaggedName)};  // a deque never moves what it holds
  std::unordered_map<std::string, TagId, TextHash, std::equal_to<>> ids{{std::string(kUntaggedName), kUntagged}};
};

TagTable& Table() {
  static TagTable table;
  return table;
}

}  // namespace

TagId InternTag(std::string_view tag) {
  TagTable& table = Table();
  if (const auto found = table.ids.find(tag); found != table.ids.end()) return found->second;
  const auto id = static_cast<TagId>(table.names.size());
  table.names.emplace_back(tag);
  table.ids.emplace(table.names.back(), id);
  return id;
}

const std::string& TagName(TagId tag) {
  const TagTable& table = Table();
  return tag < table.names.size() ? table.names[tag] : table.names[kUntagged];
}

}  // namespace engine
