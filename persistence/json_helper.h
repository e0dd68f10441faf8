#pragma once
// How the progress store writes one value: never bare, but as the only element of
// an array in the field "Value" of a wrapper record, written as compact JSON. The
// integer 3 is {"Value":[3]}; a three-float vector is {"Value":[{"x":..,"y":..,"z":..}]}.
// Texts and records with nlohmann conversions go through the same code.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace town {

// One element's JSON form. Decoding is strict: a value of another type (a float
// where an integer is stored, a text where a vector is) gives nothing.
template <class T>
struct JsonElement {
  static nlohmann::ordered_json Encode(const T& value) { return nlohmann::ordered_json(value); }
  static std::optional<T> Decode(const nlohmann::ordered_json& json) {
    try {
      return json.get<T>();
    } catch (const nlohmann::ordered_json::exception&) {
      return std::nullopt;
    }
  }
};

template <>
struct JsonElement<int> {
  static nlohmann::ordered_json Encode(int value) { return value; }
  static std::optional<int> Decode(const nlohmann::ordered_json& json);
};

template <>
struct JsonElement<float> {
  static nlohmann::ordered_json Encode(float value);
  static std::optional<float> Decode(const nlohmann::ordered_json& json);
};

template <>
struct JsonElement<engine::Vec3> {
  static nlohmann::ordered_json Encode(const engine::Vec3& value);
  static std::optional<engine::Vec3> Decode(const nlohmann::ordered_json& json);
};

class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    std::vector<T> Value;
  };

  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const T& item : array) items.push_back(JsonElement<T>::Encode(item));
    return WrapperText(std::move(items), prettyPrint);
  }

  // The array of a wrapper text, or nothing when the text is not a wrapper of T.
  template <class T>
  static std::optional<std::vector<T>> FromJson(std::string_view json) {
    const std::optional<nlohmann::ordered_json> items = WrappedArray(json);
    if (!items) return std::nullopt;
    std::vector<T> values;
    values.reserve(items->size());
    for (const auto& item : *items) {
      std::optional<T> value = JsonElement<T>::Decode(item);
      if (!value) return std::nullopt;
      values.push_back(std::move(*value));
    }
    return values;
  }

 private:
  static std::string WrapperText(nlohmann::ordered_json items, bool prettyPrint);
  static std::optional<nlohmann::ordered_json> WrappedArray(std::string_view json);
};

}  // namespace town
