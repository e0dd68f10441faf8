#include "services/remote_config_manager.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "engine/log.h"
#include "services/float_truncation.h"
#include "services/remote_settings.h"

namespace town {
namespace {

using Member = std::variant<int32_t RemoteConfigManager::*, float RemoteConfigManager::*, bool RemoteConfigManager::*,
                            std::string RemoteConfigManager::*, std::vector<float> RemoteConfigManager::*>;

struct Table {
  std::vector<TuningField> fields;
  std::vector<Member> members;  // same index as fields
};

// Built on first use: the defaults include two documents that are themselves built
// on first use, and nothing here may depend on the order of static construction.
const Table& TheTable() {
  static const Table table = [] {
    Table t;
#define TOWNLINK_TUNING_ROW(field, key, type, def, origin, check)                                         \
  t.fields.push_back(TuningField{static_cast<int>(t.fields.size()), #field, key, TuningType::type,        \
                                 TuningOrigin::origin, TuningCheck::check, TuningValue(TuningCpp_##type(def))}); \
  t.members.emplace_back(Member(&RemoteConfigManager::field));
    TOWNLINK_REMOTE_CONFIG_VALUES(TOWNLINK_TUNING_ROW)
#undef TOWNLINK_TUNING_ROW
    return t;
  }();
  return table;
}

}  // namespace

RemoteConfigManager::RemoteConfigManager(std::shared_ptr<const RemoteSettings> settings, engine::Log* log)
    : settings_(std::move(settings)), log_(log) {
  sources_.fill(TuningSource::Default);
  SetAll();
}

// ---- settings groups ---------------------------------------------------------------

void RemoteConfigManager::SetAll() {
  CheckIsRemoteWorking();
  SetLevelSettings();
  SetHappineesSettings("Set1");
  SetHappineesSettings("Set2");
  SetAdsSettings();
  CurrencySettings();
  SetQualitySettings();
  MapSettings();
}

void RemoteConfigManager::LookUpGroup(TuningOrigin group) {
  for (const TuningField& field : Fields()) {
    if (field.origin != group || !settings_) continue;
    if (const TuningValue* value = settings_->Find(field.key)) Assign(field, *value, TuningSource::TuningFile);
  }
}

void RemoteConfigManager::CheckIsRemoteWorking() {
  LookUpGroup(TuningOrigin::RemoteCheck);
  if (!log_) return;
  if (IsRemoteWorking == 0) log_->Info("remote not loaded");
  if (IsRemoteWorking == 1) log_->Info("remote loaded");
}

void RemoteConfigManager::SetLevelSettings() {
  // The copies come first, so a tuning file that names "LevelRemoteSettings" wins.
  RemoteLevelPattern = DefaultLevelPattern;
  LevelRemoteSettings = DefaultLevelRemoteSettings;
  sources_[FindField("RemoteLevelPattern")->index] = sources_[FindField("DefaultLevelPattern")->index];
  sources_[FindField("LevelRemoteSettings")->index] = sources_[FindField("DefaultLevelRemoteSettings")->index];
  LookUpGroup(TuningOrigin::LevelSettings);
}

void RemoteConfigManager::SetHappineesSettings(std::string_view setType) {
  if (setType == "Set1") LookUpGroup(TuningOrigin::HappinessSet1);
  if (setType == "Set2") LookUpGroup(TuningOrigin::HappinessSet2);
}

void RemoteConfigManager::SetAdsSettings() {
  LookUpGroup(TuningOrigin::AdsSettings);
  BannerActive = 0;
  sources_[FindField("BannerActive")->index] = TuningSource::Default;
}

void RemoteConfigManager::CurrencySettings() { LookUpGroup(TuningOrigin::CurrencySettings); }

void RemoteConfigManager::SetQualitySettings() {
  LookUpGroup(TuningOrigin::QualitySettings);
  QualityIndexForHighEnd = QualityIndexForHighEndIOS;
  sources_[FindField("QualityIndexForHighEnd")->index] = sources_[FindField("QualityIndexForHighEndIOS")->index];
}

void RemoteConfigManager::MapSettings() { LookUpGroup(TuningOrigin::MapSettings); }

// ---- lookups -------------------------------------------------------------------------

int RemoteConfigManager::GetInt(std::string_view key, int _default) const {
  const TuningValue* value = settings_ ? settings_->Find(key) : nullptr;
  const auto* number = value ? std::get_if<int32_t>(value) : nullptr;
  return number ? *number : _default;
}

float RemoteConfigManager::GetFloat(std::string_view key, float _default) const {
  const TuningValue* value = settings_ ? settings_->Find(key) : nullptr;
  const auto* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : _default;
}

std::string RemoteConfigManager::GetString(std::string_view key, const std::string& _default) const {
  const TuningValue* value = settings_ ? settings_->Find(key) : nullptr;
  const auto* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : _default;
}

// ---- level formulas --------------------------------------------------------------------

int RemoteConfigManager::Multipler(int cost, float multipler, int level) {
  for (int i = 0; i < level; ++i) {
    // Truncating at every step is part of the game's prices: Multipler(15, 1.1, 2)
    // is 17, not 18.
    const float product = static_cast<float>(cost) * multipler;
    cost = TruncateToInt(product);
  }
  return cost;
}

float RemoteConfigManager::MultiplerForSpeedValue(float cost, float multipler, int level) {
  for (int i = 0; i < level; ++i) {
    // Written as the game always computed it, each step rounded to float: the
    // results differ from cost * (2 - multipler) in the last bits.
    const float grown = cost * multipler;
    const float growth = grown - cost;
    cost = cost - growth;
  }
  return cost;
}

int RemoteConfigManager::UpgradeCostMultipler(int level, int firstValue, UpgradeTypes /*type*/) {
  static constexpr std::string_view kFactors = "1.0/1.2/1.5/2/2.5/2.8/3.2/3.5/4.5/5/6/7/8/9/10";
  std::vector<std::string_view> entries;
  for (size_t start = 0; start <= kFactors.size();) {
    const size_t end = std::min(kFactors.find('/', start), kFactors.size());
    entries.push_back(kFactors.substr(start, end - start));
    start = end + 1;
  }
  const std::string_view entry = entries[static_cast<size_t>(std::clamp(level, 0, int(entries.size()) - 1))];
  float factor = 0.0f;
  std::from_chars(entry.data(), entry.data() + entry.size(), factor);  // invariant: '.' is the separator
  return TruncateToInt(factor * static_cast<float>(firstValue));
}

// ---- the field table ---------------------------------------------------------------------

std::span<const TuningField> RemoteConfigManager::Fields() { return TheTable().fields; }

const TuningField* RemoteConfigManager::FindField(std::string_view field) {
  for (const TuningField& f : Fields())
    if (f.field == field) return &f;
  return nullptr;
}

const TuningField* RemoteConfigManager::FindByKey(std::string_view key) {
  if (key.empty()) return nullptr;
  for (const TuningField& f : Fields())
    if (f.key == key) return &f;
  return nullptr;
}

TuningValue RemoteConfigManager::ValueOf(const TuningField& field) const {
  return std::visit([this](auto member) { return TuningValue(this->*member); },
                    TheTable().members[static_cast<size_t>(field.index)]);
}

void RemoteConfigManager::Assign(const TuningField& field, const TuningValue& value, TuningSource source) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(this->*member)>;
        if (const T* typed = std::get_if<T>(&value)) {
          this->*member = *typed;
          sources_[static_cast<size_t>(field.index)] = source;
        }
      },
      TheTable().members[static_cast<size_t>(field.index)]);
}

TuningSource RemoteConfigManager::SourceOf(const TuningField& field) const {
  return sources_[static_cast<size_t>(field.index)];
}

}  // namespace town
