#include "services/remote_settings.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/io.h"
#include "engine/log.h"
#include "services/remote_config_manager.h"

namespace town {
namespace {

// Ordered, so the log reports the members in the order the file gives them.
using Json = nlohmann::ordered_json;

// A tuning file is a handful of values; anything near this size is not one.
constexpr std::uintmax_t kTuningFileCap = 4u * 1024u * 1024u;

void Warn(engine::Log* log, const std::string& line) {
  if (log) log->Warning(line);
}

std::string Shown(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  constexpr size_t kLongest = 60;
  if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
  return text;
}

// The JSON value converted to the field's type, or nothing when it is not one.
std::optional<TuningValue> Convert(const Json& value, TuningType type) {
  switch (type) {
    case TuningType::Int:
      if (value.is_number_integer()) {
        // number_unsigned is also "integer"; both go through the widest signed type.
        if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
          return std::nullopt;
        const int64_t n = value.get<int64_t>();
        if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return TuningValue(static_cast<int32_t>(n));
      }
      return std::nullopt;
    case TuningType::Float:
      if (value.is_number()) {
        const float f = static_cast<float>(value.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return TuningValue(f);
      }
      return std::nullopt;
    case TuningType::Text:
      if (value.is_string()) return TuningValue(value.get<std::string>());
      return std::nullopt;
    case TuningType::Bool:
    case TuningType::FloatList:
      return std::nullopt;  // no looked-up value has these types
  }
  return std::nullopt;
}

std::string_view Expected(TuningType type) {
  switch (type) {
    case TuningType::Int: return "an integer in the int32 range";
    case TuningType::Float: return "a finite number";
    case TuningType::Text: return "a text";
    default: return "a value the tuning file cannot give";
  }
}

// Why a known field name is not a key the tuning file can set.
std::string NotTunable(std::string_view key) {
  const TuningField* field = RemoteConfigManager::FindField(key);
  if (field && field->origin == TuningOrigin::Preference)
    return " (it is a preference value: change it in the preference store or the tuning panel)";
  if (field && field->key.empty()) return " (it is built in and has no lookup key)";
  if (field) return " (its lookup key is \"" + std::string(field->key) + "\")";
  return "";
}

}  // namespace

RemoteSettings RemoteSettings::FromJsonText(std::string_view text, std::string origin, engine::Log* log) {
  RemoteSettings settings;
  settings.origin_ = std::move(origin);
  const std::string prefix = "Tuning file " + settings.origin_ + ": ";
  const Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    Warn(log, prefix + "not valid JSON; no values taken");
    return settings;
  }
  if (!document.is_object()) {
    Warn(log, prefix + "expected a JSON object of key to value; no values taken");
    return settings;
  }
  for (const auto& [key, value] : document.items()) {
    const TuningField* field = RemoteConfigManager::FindByKey(key);
    if (!field || !field->IsLookedUp()) {
      Warn(log, prefix + "unknown key \"" + key + "\" ignored" + NotTunable(key));
      continue;
    }
    std::optional<TuningValue> converted = Convert(value, field->type);
    if (!converted) {
      Warn(log, prefix + "\"" + key + "\" ignored: expected " + std::string(Expected(field->type)) + ", found " +
                    Shown(value));
      continue;
    }
    if (!Accepts(field->check, *converted)) {
      Warn(log, prefix + "\"" + key + "\" ignored: " + std::string(Describe(field->check)) + ", found " +
                    Shown(value));
      continue;
    }
    settings.values_.emplace_back(key, std::move(*converted));
  }
  if (log) log->Info(prefix + std::to_string(settings.values_.size()) + " value(s) taken");
  return settings;
}

RemoteSettings RemoteSettings::FromFile(const std::filesystem::path& file, engine::Log* log) {
  std::string error;
  const std::optional<std::string> text = engine::ReadFile(file, kTuningFileCap, &error);
  if (!text) {
    Warn(log, "Tuning file " + file.string() + ": cannot be read (" + error + "); no values taken");
    RemoteSettings none;
    none.origin_ = file.string();
    return none;
  }
  return FromJsonText(*text, file.string(), log);
}

RemoteSettings RemoteSettings::ForStartup(const std::filesystem::path& tuningFlag,
                                          const std::filesystem::path& dataFolder, engine::Log* log) {
  if (!tuningFlag.empty()) return FromFile(tuningFlag, log);
  const std::filesystem::path inFolder = dataFolder / kDataFolderFileName;
  std::error_code error;
  if (std::filesystem::exists(inFolder, error)) return FromFile(inFolder, log);
  return RemoteSettings();
}

const TuningValue* RemoteSettings::Find(std::string_view key) const {
  for (const auto& [name, value] : values_)
    if (name == key) return &value;
  return nullptr;
}

}  // namespace town
