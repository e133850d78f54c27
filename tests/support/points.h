/*
 * Passes or fails a test by the straight distance between two points, and reports the actual point
 * and that distance on failure.
 */
#pragma once

#include <gtest/gtest.h>
#include <opennurbs.h>

namespace flenvik::test {

inline testing::AssertionResult isAt(const ON_3dPoint& actual, const ON_3dPoint& expected,
                                     double tolerance = 1e-12) {
  // The bound is inclusive.
  if (actual.DistanceTo(expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is "
         << actual.DistanceTo(expected) << " from where it should be";
}

}  // namespace flenvik::test
