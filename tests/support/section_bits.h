// Whether two cuts agree to the last bit: a quicker cut must give what the plain one gives.

#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "geometry/mesh_section.h"

namespace flenvik::test {

inline testing::AssertionResult haveSameBits(const SectionPoint& a, const SectionPoint& b) {
  const std::array<double, 5> first{a.uv.x, a.uv.y, a.point.x, a.point.y, a.point.z};
  const std::array<double, 5> second{b.uv.x, b.uv.y, b.point.x, b.point.y, b.point.z};
  for (size_t k = 0; k < first.size(); ++k) {
    // Bits are compared instead of values: 0.0 and -0.0 differ here although == calls them equal,
    // and a NaN matches one with the same bits.
    if (std::bit_cast<uint64_t>(first[k]) != std::bit_cast<uint64_t>(second[k])) {
      return testing::AssertionFailure()
             << "coordinate " << k << ": " << first[k] << " against " << second[k];
    }
  }
  // Reached once all five coordinates match, so a differing coordinate is reported first.
  if (a.faceIndex != b.faceIndex || a.index != b.index) {
    return testing::AssertionFailure() << "other face or index";
  }
  return testing::AssertionSuccess();
}

inline testing::AssertionResult haveSameBits(const SectionSegment& a, const SectionSegment& b) {
  // Direction counts: a segment with its ends swapped does not match. The point's message is kept,
  // and the end it belongs to is appended.
  if (auto start = haveSameBits(a.start, b.start); !start) return start << " at the start";
  if (auto end = haveSameBits(a.end, b.end); !end) return end << " at the end";
  return testing::AssertionSuccess();
}

}  // namespace flenvik::test
