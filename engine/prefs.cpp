#include "engine/prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io.h"
#include "engine/log.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

template <class T>
const T* Lookup(const Values& values, std::string_view key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

// Same type and, for floats, the same bits: 0 and -0 differ, a NaN equals itself.
bool SameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

// A key as it appears in a message: quoted and escaped, so odd keys stay readable.
std::string Quoted(std::string_view key) {
  return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json EncodeFloat(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // A float widens to a double exactly, and the writer prints the shortest text that
  // reads back as that double, so narrowing it again gives the same float.
  return static_cast<double>(value);
}

std::optional<float> DecodeFloat(const Json& entry) {
  if (entry.is_string()) {
    const auto& text = entry.get_ref<const std::string&>();
    if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!entry.is_number()) return std::nullopt;
  const double value = entry.get<double>();
  // Narrowing a double outside the float range is undefined, so such a file is refused.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<int> DecodeInt(const Json& entry) {
  if (entry.is_number_unsigned()) {
    const auto value = entry.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  if (entry.is_number_integer()) {
    const auto value = entry.get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  }
  return std::nullopt;
}

std::optional<Value> DecodeEntry(const std::string& section, const Json& entry) {
  if (section == kInts) return DecodeInt(entry);
  if (section == kFloats) return DecodeFloat(entry);
  if (entry.is_string()) return entry.get<std::string>();
  return std::nullopt;
}

const char* Expected(const std::string& section) {
  if (section == kInts) return "a whole number in the range of an int";
  if (section == kFloats) return "a number in the range of a float";
  return "a text";
}

// The store the document describes, or the first thing wrong with it in `problem`.
std::optional<Values> Decode(const Json& document, std::string& problem) {
  if (!document.is_object()) {
    problem = "expected an object with \"ints\", \"floats\" and \"strings\"";
    return std::nullopt;
  }
  Values values;
  for (const auto& [section, entries] : document.items()) {
    if (section != kInts && section != kFloats && section != kStrings) {
      problem = "unknown section " + Quoted(section);
      return std::nullopt;
    }
    if (!entries.is_object()) {
      problem = Quoted(section) + " is not an object";
      return std::nullopt;
    }
    for (const auto& [key, entry] : entries.items()) {
      std::optional<Value> value = DecodeEntry(section, entry);
      if (!value) {
        problem = Quoted(section) + "." + Quoted(key) + " is not " + Expected(section);
        return std::nullopt;
      }
      if (!values.emplace(key, std::move(*value)).second) {
        problem = "key " + Quoted(key) + " appears in more than one section";
        return std::nullopt;
      }
    }
  }
  return values;
}

Json Encode(const Values& values) {
  Json document = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      document[kInts][key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      document[kFloats][key] = EncodeFloat(*f);
    else
      document[kStrings][key] = std::get<std::string>(value);
  }
  return document;
}

}  // namespace

Prefs::Prefs(std::filesystem::path file, Log* log) : file_(std::move(file)), log_(log) { Load(); }

void Prefs::Load() {
  std::string error;
  const std::optional<std::string> text = ReadFile(file_, kDefaultReadCap, &error);
  if (!text) {
    // No file yet is the normal first run; anything else is worth a line.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) {
      Warn(error + "; starting from defaults");
      dirty_ = true;  // the next Save replaces what could not be read
    }
    return;
  }
  std::string problem;
  std::optional<Values> values;
  try {
    values = Decode(Json::parse(*text), problem);
  } catch (const Json::exception& e) {
    problem = std::string("not valid JSON: ") + e.what();
  }
  if (!values) {
    Warn(file_.string() + ": " + problem + "; starting from defaults");
    // The file does not hold what the store holds, so the next Save must replace it.
    dirty_ = true;
    return;
  }
  values_ = std::move(*values);
}

void Prefs::Warn(const std::string& what) const {
  if (log_) log_->Warning("prefs: " + what);
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  const int* value = Lookup<int>(values_, key);
  return value ? *value : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  const float* value = Lookup<float>(values_, key);
  return value ? *value : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Lookup<std::string>(values_, key);
  return value ? *value : std::string(fallback);
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void Prefs::Put(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  }
  dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Prefs::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool Prefs::Save() {
  if (!dirty_) return true;
  if (file_.empty()) {
    // An in-memory store has nothing to write: it is as saved as it can be.
    dirty_ = false;
    return true;
  }
  const Json document = Encode(values_);
  std::string text;
  try {
    text = document.dump(2);
  } catch (const Json::type_error&) {
    // JSON text must be UTF-8. Saving the rest beats losing every preference.
    Warn(file_.string() + ": a key or text that is not valid UTF-8 was saved with replacement characters");
    text = document.dump(2, ' ', false, Json::error_handler_t::replace);
  }
  text += '\n';
  const std::filesystem::path folder = file_.parent_path();
  if (!folder.empty() && !EnsureFolder(folder)) {
    Warn("cannot create the folder " + folder.string() + " for " + file_.filename().string());
    return false;
  }
  std::string error;
  if (!WriteFileAtomic(file_, text, &error)) {
    Warn("cannot save: " + error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
