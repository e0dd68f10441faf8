#pragma once
// Component-wise closeness of vectors, with the failing axis named in the message.
#include <gtest/gtest.h>

#include "engine/math.h"

namespace engine {

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
  EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace engine
