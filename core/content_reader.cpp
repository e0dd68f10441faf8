#include "core/content_reader.h"

#include "engine/io.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace town {
namespace {

using Json = nlohmann::json;

std::string Shown(const Json* value) {
  if (!value) return "nothing";
  std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr size_t kLongest = 60;
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

bool IsFloat(const Json& value) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
}

std::string IntRange(int min, int max) {
  if (min == INT_MIN && max == INT_MAX) return "an integer";
  if (max == INT_MAX) return "an integer of at least " + std::to_string(min);
  if (min == INT_MIN) return "an integer of at most " + std::to_string(max);
  return "an integer from " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace

std::string ContentError::Message() const { return file + ": " + path + ": expected " + expected + ", found " + found; }

std::optional<nlohmann::json> ReadContentFile(const std::filesystem::path& file, std::uintmax_t cap,
                                              std::string_view what, std::vector<ContentError>& errors) {
  const std::string name = file.string();
  std::string readError;
  const std::optional<std::string> text = engine::ReadFile(file, cap, &readError);
  if (!text) {
    errors.push_back({name, "(file)", std::string(what), readError});
    return std::nullopt;
  }
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    errors.push_back({name, "(top level)", "valid JSON", "text that does not parse"});
    return std::nullopt;
  }
  return document;
}

ContentReader::ContentReader(const Json& object, std::string file, std::string path, std::vector<ContentError>& errors)
    : object_(object), file_(std::move(file)), path_(std::move(path)), errors_(errors), isObject_(object.is_object()) {
  if (!isObject_)
    errors_.push_back({file_, path_.empty() ? "(top level)" : path_, "an object", Shown(&object)});
}

std::string ContentReader::PathOf(std::string_view name) const {
  return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void ContentReader::Fail(std::string_view name, std::string expected, const Json* found) {
  errors_.push_back({file_, PathOf(name), std::move(expected), Shown(found)});
}

const Json* ContentReader::Member(std::string_view name, Need need) {
  known_.emplace_back(name);
  if (!isObject_) return nullptr;
  const auto it = object_.find(name);
  if (it != object_.end()) return &*it;
  if (need == Need::Required) Fail(name, "this required field", nullptr);
  return nullptr;
}

void ContentReader::Int(std::string_view name, int& out, Need need, int min, int max) {
  const Json* value = Member(name, need);
  if (!value) return;
  // Integers only: 2.5 road pieces is an authoring slip, not something to round.
  std::optional<int64_t> number;
  if (value->is_number_unsigned()) {
    if (value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      number = static_cast<int64_t>(value->get<uint64_t>());
  } else if (value->is_number_integer()) {
    number = value->get<int64_t>();
  }
  if (!number || *number < min || *number > max) return Fail(name, IntRange(min, max), value);
  out = static_cast<int>(*number);
}

void ContentReader::Float(std::string_view name, float& out, Need need) {
  const Json* value = Member(name, need);
  if (!value) return;
  if (!IsFloat(*value)) return Fail(name, "a number", value);
  out = static_cast<float>(value->get<double>());
}

void ContentReader::Bool(std::string_view name, bool& out, Need need) {
  const Json* value = Member(name, need);
  if (!value) return;
  if (!value->is_boolean()) return Fail(name, "true or false", value);
  out = value->get<bool>();
}

bool ContentReader::ReadNumbers(std::string_view name, float* out, int count, Need need, std::string_view shape) {
  const Json* value = Member(name, need);
  if (!value) return false;
  const bool fits = value->is_array() && value->size() == static_cast<size_t>(count) &&
                    std::all_of(value->begin(), value->end(), IsFloat);
  if (!fits) {
    Fail(name, "an array of " + std::to_string(count) + " numbers " + std::string(shape), value);
    return false;
  }
  for (int i = 0; i < count; ++i) out[i] = static_cast<float>((*value)[static_cast<size_t>(i)].get<double>());
  return true;
}

void ContentReader::Vector(std::string_view name, engine::Vec2& out, Need need) {
  float v[2];
  if (ReadNumbers(name, v, 2, need, "[x, y]")) out = {v[0], v[1]};
}

void ContentReader::Vector(std::string_view name, engine::Vec3& out, Need need) {
  float v[3];
  if (ReadNumbers(name, v, 3, need, "[x, y, z]")) out = {v[0], v[1], v[2]};
}

void ContentReader::Rotation(std::string_view name, engine::Quat& out, Need need) {
  float v[4];
  // Written x, y, z, w as authoring tools show a rotation; the maths type takes w first.
  if (ReadNumbers(name, v, 4, need, "[x, y, z, w]")) out = engine::Quat(v[3], v[0], v[1], v[2]);
}

void ContentReader::RejectUnknownMembers() {
  if (!isObject_) return;
  for (const auto& [name, value] : object_.items())
    if (std::find(known_.begin(), known_.end(), name) == known_.end())
      errors_.push_back({file_, PathOf(name), "no such field (a misspelt name?)", Shown(&value)});
}

}  // namespace town
