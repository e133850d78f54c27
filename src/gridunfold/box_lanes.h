// What the block tree's boxes are made and tested with: their axes, and two doubles worked on side
// by side.

#pragma once

#include <array>
#include <cstdint>

#include "geometry/points.h"

namespace flenvik::gridunfold {

/// Orthonormal axes, the first along the longer of two vectors and the second towards the other.
inline std::array<ON_3dVector, 3> axesAlong(ON_3dVector first, ON_3dVector second) {
  constexpr double kLeastSine = 1e-3;  // Below it, rounding would leave the axes askew.
  if (first.LengthSquared() < second.LengthSquared()) std::swap(first, second);
  const ON_3dVector x = unitized(first);
  const ON_3dVector normal = ON_CrossProduct(x, unitized(second));
  if (normal.Length() < kLeastSine) {
    return {ON_3dVector::XAxis, ON_3dVector::YAxis, ON_3dVector::ZAxis};
  }
  const ON_3dVector z = unitized(normal);
  return {x, ON_CrossProduct(z, x), z};
}

/// Two doubles side by side, each worked on with the very same operations as alone.
using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
using LaneBits = int64_t __attribute__((vector_size(2 * sizeof(double))));

inline Lanes absolute(Lanes value) {
  constexpr LaneBits kAllButSign = {INT64_MAX, INT64_MAX};
  return reinterpret_cast<Lanes>(reinterpret_cast<LaneBits>(value) & kAllButSign);
}

inline bool isTrueInBoth(LaneBits test) { return (test[0] & test[1]) != 0; }
inline bool isTrueInEither(LaneBits test) { return (test[0] | test[1]) != 0; }

}  // namespace flenvik::gridunfold
