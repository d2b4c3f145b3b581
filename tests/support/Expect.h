#pragma once
// Vector comparisons with a tolerance, component by component.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace TestSupport {

inline void ExpectNear(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "component " << i;
}

}  // namespace TestSupport
