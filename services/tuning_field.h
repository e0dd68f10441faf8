#pragma once
// What the game knows about one tuning value: its name, lookup key, type, built-in
// default, where it comes from at start-up and which values it accepts. The rows
// themselves are in remote_config_values.h; this header holds the vocabulary.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace town {

class RemoteConfigManager;

enum class TuningType : uint8_t { Int, Float, Bool, Text, FloatList };

// Where a value is set during start-up. A looked-up value names the settings group
// of `SetAll` that looks it up; a built-in one is never looked up; a preference
// value is read from the preference store under its own field name.
enum class TuningOrigin : uint8_t {
  BuiltIn,
  Preference,
  LevelSettings,
  HappinessSet1,
  HappinessSet2,
  AdsSettings,
  CurrencySettings,
  QualitySettings,
  MapSettings,
  RemoteCheck,
};

// Values a tuning value accepts. The preference store and the tuning file are
// edited by hand, so a value that would stop the game (a zero period, a zero
// divisor, a store that shrinks to nothing) is refused and the default used.
enum class TuningCheck : uint8_t {
  Any,
  Positive,    // periods, sizes and counts used as divisors
  BelowTwo,    // speed growth: each level multiplies the interval by (2 - m)
  AtLeastOne,  // stock growth: below 1 the capacity truncates towards zero
};

// Where the value in the running tuning object came from (for --print-tuning).
enum class TuningSource : uint8_t { Default, TuningFile, Preference };

using TuningValue = std::variant<int32_t, float, bool, std::string, std::vector<float>>;

struct TuningField {
  int index = 0;
  std::string_view field;
  std::string_view key;  // empty when the value is never looked up
  TuningType type = TuningType::Int;
  TuningOrigin origin = TuningOrigin::BuiltIn;
  TuningCheck check = TuningCheck::Any;
  TuningValue defaultValue;

  bool IsLookedUp() const { return !key.empty() && origin != TuningOrigin::Preference; }
};

std::string_view TypeName(TuningType type);
std::string_view SourceName(TuningSource source);

// Whether `value` (of the field's type) passes the check; Describe words the rule
// for log lines ("must be above 0").
bool Accepts(TuningCheck check, const TuningValue& value);
std::string_view Describe(TuningCheck check);

// One-line text of a value: integers in decimal, floats in their shortest exact
// form, texts as they are, lists as "[a, b]".
std::string FormatValue(const TuningValue& value);

}  // namespace town
