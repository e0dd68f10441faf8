#pragma once
// The tuning object: every tuning value of the game as a plain member, the settings
// groups that look them up at start-up, and the level formulas that turn a base
// value, a growth factor and a level into a price, a quantity or an interval.
// One lives in GlobalVariables::RemoteConfig; every part of the game reads it.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/remote_config_values.h"
#include "services/tuning_field.h"

namespace engine {
class Log;
}

namespace town {

class RemoteSettings;

using TuningCpp_Int = int32_t;
using TuningCpp_Float = float;
using TuningCpp_Bool = bool;
using TuningCpp_Text = std::string;
using TuningCpp_FloatList = std::vector<float>;

class RemoteConfigManager {
 public:
  enum class UpgradeTypes : uint8_t { NONE = 0, STOCK = 1, SPEED = 2, CAR_EARNING = 3, STORE_UPGRADE = 4 };

  // Sets the defaults and runs SetAll. `settings` answers the lookups (no source:
  // every lookup answers with its default); `log` receives the remote-check line.
  explicit RemoteConfigManager(std::shared_ptr<const RemoteSettings> settings = nullptr, engine::Log* log = nullptr);

  // ---- the values (preference values stay 0 until GameSettings loads them) ----
#define TOWNLINK_DECLARE_TUNING(field, key, type, def, origin, check) \
  TuningCpp_##type field =                                            \
      TuningOrigin::origin == TuningOrigin::Preference ? TuningCpp_##type{} : TuningCpp_##type(def);
  TOWNLINK_REMOTE_CONFIG_VALUES(TOWNLINK_DECLARE_TUNING)
#undef TOWNLINK_DECLARE_TUNING

  // ---- settings groups ----
  void SetAll();
  void CheckIsRemoteWorking();
  void SetLevelSettings();
  void SetHappineesSettings(std::string_view setType);  // "Set1" or "Set2"; others do nothing
  void SetAdsSettings();
  void CurrencySettings();
  void SetQualitySettings();
  void MapSettings();

  // ---- remote-settings lookups: the source's value, else `_default` ----
  int GetInt(std::string_view key, int _default) const;
  float GetFloat(std::string_view key, float _default) const;
  std::string GetString(std::string_view key, const std::string& _default) const;

  // ---- level formulas, in 32-bit float with truncation toward zero ----
  // `level` times: cost = trunc(cost * multipler); saturates at the int32 range.
  static int Multipler(int cost, float multipler, int level);
  // `level` times: cost = cost - (cost * multipler - cost).
  static float MultiplerForSpeedValue(float cost, float multipler, int level);
  // trunc(factor[level] * firstValue) over the fixed factor list; `type` is not read.
  // A level outside 0..14 uses the nearest end of the list.
  static int UpgradeCostMultipler(int level, int firstValue, UpgradeTypes type);
  static int CostMultipler(int cost) { return cost; }

  // ---- the field table ----
  static std::span<const TuningField> Fields();
  static const TuningField* FindField(std::string_view field);
  // The looked-up or preference value stored under `key` (never a built-in one).
  static const TuningField* FindByKey(std::string_view key);

  TuningValue ValueOf(const TuningField& field) const;
  // Stores a value of the field's type (others are ignored) and notes its source.
  void Assign(const TuningField& field, const TuningValue& value, TuningSource source);
  TuningSource SourceOf(const TuningField& field) const;

  static constexpr int kFieldCount = 0
#define TOWNLINK_COUNT_TUNING(...) +1
      TOWNLINK_REMOTE_CONFIG_VALUES(TOWNLINK_COUNT_TUNING)
#undef TOWNLINK_COUNT_TUNING
      ;

 private:
  void LookUpGroup(TuningOrigin group);

  std::shared_ptr<const RemoteSettings> settings_;
  engine::Log* log_ = nullptr;
  std::array<TuningSource, kFieldCount> sources_{};
};

}  // namespace town
