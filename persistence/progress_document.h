#pragma once
// The progress document as it lies in the file: the integrity hash first, then the
// key/value pairs in order, pretty-printed. The hash covers the pretty-printed pair
// list on its own, written by the same serialiser when saving and when checking.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace town {

// One pair; `_value` is the JsonHelper text of the value.
struct DictionaryParsing {
  std::string _key;
  std::string _value;
  bool operator==(const DictionaryParsing&) const = default;
};

struct SavedInformation {
  std::string hashValue;
  std::vector<DictionaryParsing> _savedData;
};

// The pretty-printed JSON of the pair list alone: the text the hash is taken over.
std::string PairListJson(const std::vector<DictionaryParsing>& pairs);
// The pretty-printed JSON of the whole document: the file's bytes.
std::string DocumentJson(const SavedInformation& document);

// The document in `text`, or nothing with the reason in `problem` when the text is
// not JSON, does not have the document's shape, or lists a key twice.
std::optional<SavedInformation> ParseDocument(std::string_view text, std::string* problem = nullptr);

}  // namespace town
