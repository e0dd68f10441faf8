#include "persistence/progress_document.h"

#include <nlohmann/json.hpp>
#include <set>

namespace town {
namespace {

// Ordered: hashValue before _savedData, _key before _value, as the file shows them.
using Json = nlohmann::ordered_json;
constexpr int kIndent = 4;

std::string Pretty(const Json& json) {
  // Invalid UTF-8 in a saved text is replaced rather than thrown on; saving and
  // checking replace it the same way, so the hash still matches.
  return json.dump(kIndent, ' ', false, Json::error_handler_t::replace);
}

Json PairList(const std::vector<DictionaryParsing>& pairs) {
  Json list = Json::array();
  for (const DictionaryParsing& pair : pairs) {
    Json entry;
    entry["_key"] = pair._key;
    entry["_value"] = pair._value;
    list.push_back(std::move(entry));
  }
  return list;
}

std::nullopt_t Refuse(std::string* problem, std::string reason) {
  if (problem) *problem = std::move(reason);
  return std::nullopt;
}

// The text member `name` of `object`, or nothing (with the reason) when it has none.
std::optional<std::string> Text(const Json& object, const char* name, std::string* problem, const std::string& where) {
  const auto member = object.find(name);
  if (member == object.end() || !member->is_string())
    return Refuse(problem, where + " has no text \"" + std::string(name) + "\"");
  return member->get<std::string>();
}

}  // namespace

std::string PairListJson(const std::vector<DictionaryParsing>& pairs) { return Pretty(PairList(pairs)); }

std::string DocumentJson(const SavedInformation& document) {
  Json json;
  json["hashValue"] = document.hashValue;
  json["_savedData"] = PairList(document._savedData);
  return Pretty(json);
}

std::optional<SavedInformation> ParseDocument(std::string_view text, std::string* problem) {
  const Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return Refuse(problem, "not valid JSON");
  if (!json.is_object()) return Refuse(problem, "not a JSON object");
  SavedInformation document;
  std::optional<std::string> hash = Text(json, "hashValue", problem, "the document");
  if (!hash) return std::nullopt;
  document.hashValue = std::move(*hash);
  const auto list = json.find("_savedData");
  if (list == json.end() || !list->is_array()) return Refuse(problem, "the document has no list \"_savedData\"");
  std::set<std::string, std::less<>> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string where = "pair " + std::to_string(i);
    if (!entry.is_object()) return Refuse(problem, where + " is not an object");
    std::optional<std::string> key = Text(entry, "_key", problem, where);
    std::optional<std::string> value = key ? Text(entry, "_value", problem, where) : std::nullopt;
    if (!value) return std::nullopt;
    // Two pairs for one key cannot both be the progress: which one wins would be a
    // guess, so the document is refused like a tampered one.
    if (!seen.insert(*key).second) return Refuse(problem, "the key \"" + *key + "\" is listed twice");
    document._savedData.push_back({std::move(*key), std::move(*value)});
  }
  return document;
}

}  // namespace town
