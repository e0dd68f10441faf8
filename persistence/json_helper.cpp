#include "persistence/json_helper.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace town {
namespace {

using Json = nlohmann::ordered_json;

// The writer prints doubles; a float widened as it is would print as
// 0.10000000149011612. Widening the float's shortest decimal text instead prints
// 0.1, which reads back as the same float.
double ShortestDouble(float value) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = 0.0;
  std::from_chars(buffer, written.ptr, widened);
  return widened;
}

}  // namespace

std::optional<int> JsonElement<int>::Decode(const Json& json) {
  if (json.is_number_unsigned()) {
    const auto value = json.get<uint64_t>();
    if (value > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  if (json.is_number_integer()) {
    const auto value = json.get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  }
  return std::nullopt;
}

Json JsonElement<float>::Encode(float value) {
  // JSON has no NaN or infinity; such a value is stored as null and reads as nothing.
  if (!std::isfinite(value)) return nullptr;
  return ShortestDouble(value);
}

std::optional<float> JsonElement<float>::Decode(const Json& json) {
  if (!json.is_number()) return std::nullopt;
  const double value = json.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(value);
}

Json JsonElement<engine::Vec3>::Encode(const engine::Vec3& value) {
  Json object;
  object["x"] = JsonElement<float>::Encode(value.x);
  object["y"] = JsonElement<float>::Encode(value.y);
  object["z"] = JsonElement<float>::Encode(value.z);
  return object;
}

std::optional<engine::Vec3> JsonElement<engine::Vec3>::Decode(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  engine::Vec3 value{0.0f};
  const char* names[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    const auto member = json.find(names[i]);
    if (member == json.end()) return std::nullopt;
    const std::optional<float> component = JsonElement<float>::Decode(*member);
    if (!component) return std::nullopt;
    value[i] = *component;
  }
  return value;
}

std::string JsonHelper::WrapperText(Json items, bool prettyPrint) {
  Json wrapper;
  wrapper["Value"] = std::move(items);
  return wrapper.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> JsonHelper::WrappedArray(std::string_view json) {
  Json wrapper = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (!wrapper.is_object()) return std::nullopt;  // also a parse error (discarded)
  const auto value = wrapper.find("Value");
  if (value == wrapper.end() || !value->is_array()) return std::nullopt;
  return std::move(*value);
}

}  // namespace town
