#pragma once
// A field that holds either a constant or a link to a shared variable. Reading and
// writing go to the constant when UseConstant is set, otherwise to the variable. A
// reference set to use a variable but linked to none falls back to its constant, so
// an authoring slip reads a plain value instead of crashing.
#include <memory>
#include <utility>

#include "core/generic_variable.h"

namespace town {

template <class T>
class GenericReference {
 public:
  GenericReference() = default;
  explicit GenericReference(T value) : ConstantValue(std::move(value)) {}

  T Value() const {
    if (UseConstant || !Variable) return ConstantValue;
    return Variable->Value();
  }
  void SetValue(T value) {
    if (UseConstant || !Variable)
      ConstantValue = std::move(value);
    else
      Variable->SetValue(std::move(value));
  }

  bool UseConstant = true;
  T ConstantValue{};
  // Variables are assets shared by every reference that links them.
  std::shared_ptr<GenericVariable<T>> Variable;
};

}  // namespace town
