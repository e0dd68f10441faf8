#include "services/tuning_field.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace town {

std::string_view TypeName(TuningType type) {
  switch (type) {
    case TuningType::Int: return "int";
    case TuningType::Float: return "float";
    case TuningType::Bool: return "bool";
    case TuningType::Text: return "text";
    case TuningType::FloatList: return "float list";
  }
  return "?";
}

std::string_view SourceName(TuningSource source) {
  switch (source) {
    case TuningSource::Default: return "default";
    case TuningSource::TuningFile: return "tuning file";
    case TuningSource::Preference: return "preference";
  }
  return "?";
}

namespace {

// The value as a number, for the numeric checks; nothing for texts and lists.
std::optional<double> AsNumber(const TuningValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return *i;
  if (const auto* f = std::get_if<float>(&value)) return *f;
  return std::nullopt;
}

}  // namespace

bool Accepts(TuningCheck check, const TuningValue& value) {
  const std::optional<double> number = AsNumber(value);
  // A NaN or infinite float poisons every price and timer it reaches.
  if (number && !std::isfinite(*number)) return false;
  switch (check) {
    case TuningCheck::Any: return true;
    case TuningCheck::Positive: return number && *number > 0.0;
    case TuningCheck::BelowTwo: return number && *number < 2.0;
    case TuningCheck::AtLeastOne: return number && *number >= 1.0;
  }
  return false;
}

std::string_view Describe(TuningCheck check) {
  switch (check) {
    case TuningCheck::Any: return "must be a finite number";
    case TuningCheck::Positive: return "must be above 0";
    case TuningCheck::BelowTwo: return "must be below 2";
    case TuningCheck::AtLeastOne: return "must be at least 1";
  }
  return "";
}

namespace {

std::string FormatFloat(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatValue(const TuningValue& value) {
  struct Formatter {
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FormatFloat(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return v; }
    std::string operator()(const std::vector<float>& v) const {
      std::string text = "[";
      for (size_t i = 0; i < v.size(); ++i) text += (i ? ", " : "") + FormatFloat(v[i]);
      return text + "]";
    }
  };
  return std::visit(Formatter{}, value);
}

}  // namespace town
