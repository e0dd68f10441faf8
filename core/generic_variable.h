#pragma once
// A shared variable: an authored data asset that holds one value of T with an
// authored default. Each time the asset is loaded (enabled) it goes back to its
// default; a written value is kept until then. So a variable starts every run of
// the game at its default, however often it was written in the previous one.
#include <utility>

#include "engine/math.h"

namespace town {

template <class T>
class GenericVariable {
 public:
  GenericVariable() = default;
  explicit GenericVariable(T defaultValue) : _defaultValue(std::move(defaultValue)) {}

  // The asset was loaded: the next read gives the default again.
  void OnEnable() { isDefault = true; }

  // Reading while the default applies copies it into the runtime value.
  const T& Value() {
    if (isDefault) _originalValue = _defaultValue;
    return _originalValue;
  }
  void SetValue(T value) {
    _originalValue = std::move(value);
    isDefault = false;
  }

  T _defaultValue{};   // authored
  T _originalValue{};  // the runtime value
  bool isDefault = true;
};

using BoolVariable = GenericVariable<bool>;
using FloatVariable = GenericVariable<float>;
using IntVariable = GenericVariable<int>;
using Vector3Variable = GenericVariable<engine::Vec3>;

}  // namespace town
