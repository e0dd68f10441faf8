// Shared variables and references: read and write rules.
#include <gtest/gtest.h>

#include <memory>

#include "core/generic_reference.h"
#include "core/generic_variable.h"

namespace town {
namespace {

TEST(GenericVariable, KeepsAWrittenValueUntilTheAssetIsLoadedAgain) {
  IntVariable level(5);
  EXPECT_TRUE(level.isDefault);
  EXPECT_EQ(level.Value(), 5);
  EXPECT_EQ(level._originalValue, 5) << "reading the default copies it into the runtime value";
  level.SetValue(7);
  EXPECT_FALSE(level.isDefault);
  EXPECT_EQ(level.Value(), 7);
  EXPECT_EQ(level._defaultValue, 5);
  level.OnEnable();
  EXPECT_EQ(level.Value(), 5);
}

TEST(GenericVariable, AnAuthoredDefaultChangedWhileDefaultIsReadAnew) {
  Vector3Variable offset(engine::Vec3(1, 2, 3));
  EXPECT_EQ(offset.Value(), engine::Vec3(1, 2, 3));
  offset._defaultValue = engine::Vec3(4, 5, 6);
  EXPECT_EQ(offset.Value(), engine::Vec3(4, 5, 6));
}

TEST(GenericReference, ReadsAndWritesItsConstantOrItsVariable) {
  GenericReference<int> constant(3);
  EXPECT_TRUE(constant.UseConstant);
  EXPECT_EQ(constant.Value(), 3);
  constant.SetValue(4);
  EXPECT_EQ(constant.ConstantValue, 4);

  auto shared = std::make_shared<IntVariable>(10);
  GenericReference<int> first, second;
  for (GenericReference<int>* reference : {&first, &second}) {
    reference->UseConstant = false;
    reference->Variable = shared;
  }
  EXPECT_EQ(first.Value(), 10);
  first.SetValue(11);
  EXPECT_EQ(second.Value(), 11) << "both references share the variable";
  EXPECT_EQ(first.ConstantValue, 0);
  // Switching to the constant leaves the variable alone.
  first.UseConstant = true;
  first.SetValue(99);
  EXPECT_EQ(shared->Value(), 11);
}

TEST(GenericReference, AReferenceToNoVariableFallsBackToItsConstant) {
  GenericReference<float> reference(2.5f);
  reference.UseConstant = false;
  EXPECT_EQ(reference.Value(), 2.5f);
  reference.SetValue(3.5f);
  EXPECT_EQ(reference.ConstantValue, 3.5f);
}

}  // namespace
}  // namespace town
