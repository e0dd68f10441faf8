#include "board/json_fields.h"

#include <algorithm>
#include <cmath>

#include "board/point_types.h"

namespace town {

using Json = nlohmann::json;

std::string ShownValue(const Json* value) {
  if (!value) return "nothing";
  std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr size_t kLongest = 60;
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

JsonFields::JsonFields(const Json& object, std::string file, std::string path, std::vector<ContentError>& errors)
    : object_(object),
      file_(file),
      path_(path),
      errors_(errors),
      reader_(object, std::move(file), std::move(path), errors) {}

std::string JsonFields::PathOf(std::string_view name) const {
  return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
}

void JsonFields::Fail(std::string_view name, std::string expected, const Json* found) {
  errors_.push_back({file_, PathOf(name), std::move(expected), ShownValue(found)});
}

const Json* JsonFields::Member(std::string_view name, Need need) {
  known_.emplace_back(name);
  if (!object_.is_object()) return nullptr;  // the reader has reported it
  const auto it = object_.find(name);
  if (it != object_.end()) return &*it;
  if (need == Need::Required) Fail(name, "this required field", nullptr);
  return nullptr;
}

void JsonFields::Int(std::string_view name, int& out, Need need, int min, int max) {
  known_.emplace_back(name);
  reader_.Int(name, out, need, min, max);
}

void JsonFields::Float(std::string_view name, float& out, Need need) {
  known_.emplace_back(name);
  reader_.Float(name, out, need);
}

void JsonFields::Bool(std::string_view name, bool& out, Need need) {
  known_.emplace_back(name);
  reader_.Bool(name, out, need);
}

void JsonFields::Vector(std::string_view name, engine::Vec3& out, Need need) {
  known_.emplace_back(name);
  reader_.Vector(name, out, need);
}

void JsonFields::Rotation(std::string_view name, engine::Quat& out, Need need) {
  known_.emplace_back(name);
  reader_.Rotation(name, out, need);
}

void JsonFields::Color(std::string_view name, engine::Vec4& out, Need need) {
  const Json* value = Member(name, need);
  if (!value) return;
  const auto inUnitRange = [](const Json& v) {
    return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0;
  };
  if (!value->is_array() || value->size() != 4 || !std::all_of(value->begin(), value->end(), inUnitRange))
    return Fail(name, "an array of 4 numbers from 0 to 1 [r, g, b, a]", value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<float>((*value)[static_cast<size_t>(i)].get<double>());
}

void JsonFields::Text(std::string_view name, std::string& out, Need need) {
  const Json* value = Member(name, need);
  if (!value) return;
  if (!value->is_string() || value->get<std::string>().empty()) return Fail(name, "a non-empty string", value);
  out = value->get<std::string>();
}

void JsonFields::Point(std::string_view name, PointType& out, Need need) {
  const Json* value = Member(name, need);
  if (!value) return;
  const std::optional<PointType> point =
      value->is_string() ? PointTypeFromName(value->get<std::string>()) : std::nullopt;
  if (!point) return Fail(name, "a side or corner name such as \"bottom\" or \"topRightCorner\"", value);
  out = *point;
}

void JsonFields::Points(std::string_view name, std::vector<engine::Vec3>& out, Need need) {
  const Json* value = Array(name, need);
  if (!value) return;
  const auto finite = [](const Json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= 1e30;
  };
  std::vector<engine::Vec3> points;
  for (size_t i = 0; i < value->size(); ++i) {
    const Json& point = (*value)[i];
    if (!point.is_array() || point.size() != 3 || !std::all_of(point.begin(), point.end(), finite))
      return Fail(std::string(name) + "[" + std::to_string(i) + "]", "an array of 3 numbers [x, y, z]", &point);
    points.emplace_back(point[0].get<float>(), point[1].get<float>(), point[2].get<float>());
  }
  out = std::move(points);
}

const Json* JsonFields::Array(std::string_view name, Need need) {
  const Json* value = Member(name, need);
  if (value && !value->is_array()) {
    Fail(name, "an array", value);
    return nullptr;
  }
  return value;
}

const Json* JsonFields::Object(std::string_view name, Need need) {
  const Json* value = Member(name, need);
  if (value && !value->is_object()) {
    Fail(name, "an object", value);
    return nullptr;
  }
  return value;
}

void JsonFields::RejectUnknownMembers() {
  if (!object_.is_object()) return;
  for (const auto& [name, value] : object_.items())
    if (std::find(known_.begin(), known_.end(), name) == known_.end())
      errors_.push_back({file_, PathOf(name), "no such field (a misspelt name?)", ShownValue(&value)});
}

}  // namespace town
