// What the block tree's boxes are made and tested with: their axes, and two doubles worked on side
// by side.

#pragma once

#include <emmintrin.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "geometry/points.h"

namespace flenvik::gridunfold {

/// Two doubles side by side, each worked on with the very same operations as alone.
using Lanes = double __attribute__((vector_size(2 * sizeof(double))));
using LaneBits = int64_t __attribute__((vector_size(2 * sizeof(double))));

inline Lanes absolute(Lanes value) {
  constexpr LaneBits kAllButSign = {INT64_MAX, INT64_MAX};
  return reinterpret_cast<Lanes>(reinterpret_cast<LaneBits>(value) & kAllButSign);
}

// A comparison's lanes are all ones or all zeros: their signs tell it in one instruction.
inline bool isTrueInBoth(LaneBits test) { return _mm_movemask_pd(__m128d(test)) == 3; }
inline bool isTrueInEither(LaneBits test) { return _mm_movemask_pd(__m128d(test)) != 0; }

/// The slab's plane in one lane and the cut's in the other: the growth's cut tests a box against
/// both, and each lane has the arithmetic of a test against one plane.
struct PlaneLanes {
  PlaneLanes(const ON_Plane& a, double halfWidthA, const ON_Plane& b, double halfWidthB)
      : x{a.origin.x, b.origin.x},
        y{a.origin.y, b.origin.y},
        z{a.origin.z, b.origin.z},
        normalX{a.zaxis.x, b.zaxis.x},
        normalY{a.zaxis.y, b.zaxis.y},
        normalZ{a.zaxis.z, b.zaxis.z},
        halfWidth{halfWidthA, halfWidthB} {}

  Lanes x, y, z;  ///< Of the origins.
  Lanes normalX, normalY, normalZ;
  Lanes halfWidth;
};

/// Where a vector's length is the root of its coordinates' squares without underflow or overflow.
/// Between these bounds the box's axes are worked out with that plain formula, which the lanes
/// below repeat; outside them with `unitized`.
constexpr double kLeastPlainSquare = 1e-280;
constexpr double kMostPlainSquare = 1e280;

inline bool isPlainSquare(double squared) {
  return squared > kLeastPlainSquare && squared < kMostPlainSquare;
}

inline ON_3dVector unitAlong(const ON_3dVector& v) {
  const double squared = v.LengthSquared();
  if (!isPlainSquare(squared)) return unitized(v);
  const double length = std::sqrt(squared);
  return ON_3dVector(v.x / length, v.y / length, v.z / length);
}

/// Below it, rounding would leave the axes askew.
constexpr double kLeastAxesSine = 1e-3;

/// Orthonormal axes, the first along the longer of two vectors and the second towards the other.
inline std::array<ON_3dVector, 3> axesAlong(ON_3dVector first, ON_3dVector second) {
  if (first.LengthSquared() < second.LengthSquared()) std::swap(first, second);
  const ON_3dVector x = unitAlong(first);
  const ON_3dVector normal = ON_CrossProduct(x, unitAlong(second));
  const double squared = normal.LengthSquared();
  const double sine = isPlainSquare(squared) ? std::sqrt(squared) : normal.Length();
  if (sine < kLeastAxesSine) return {ON_3dVector::XAxis, ON_3dVector::YAxis, ON_3dVector::ZAxis};
  const ON_3dVector z = unitAlong(normal);
  return {x, ON_CrossProduct(z, x), z};
}

/// Two vectors side by side, one in each lane.
struct VectorLanes {
  static VectorLanes of(const ON_3dVector& a, const ON_3dVector& b) {
    return {Lanes{a.x, b.x}, Lanes{a.y, b.y}, Lanes{a.z, b.z}};
  }
  ON_3dVector operator[](int lane) const { return ON_3dVector(x[lane], y[lane], z[lane]); }

  Lanes x, y, z;
};

/// `axesAlong` of two pairs of vectors at once, each lane with its arithmetic; none where either
/// lane leaves the plain formula or the sine's bound, which `axesAlong` then handles alone.
inline std::optional<std::array<VectorLanes, 3>> axesAlongBoth(const VectorLanes& first,
                                                               const VectorLanes& second) {
  const auto squares = [](const VectorLanes& v) { return v.x * v.x + v.y * v.y + v.z * v.z; };
  const auto pick = [](LaneBits mask, const VectorLanes& yes, const VectorLanes& no) {
    return VectorLanes{mask ? yes.x : no.x, mask ? yes.y : no.y, mask ? yes.z : no.z};
  };
  const auto plain = [](Lanes squared) {
    return isTrueInBoth(squared > kLeastPlainSquare && squared < kMostPlainSquare);
  };
  // Correctly rounded in each lane, as std::sqrt is.
  const auto root = [](Lanes squared) { return Lanes(_mm_sqrt_pd(__m128d(squared))); };
  const auto divided = [](const VectorLanes& v, Lanes length) {
    return VectorLanes{v.x / length, v.y / length, v.z / length};
  };
  const auto cross = [](const VectorLanes& a, const VectorLanes& b) {
    return VectorLanes{a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
  };

  const Lanes firstSquared = squares(first);
  const Lanes secondSquared = squares(second);
  const LaneBits swapped = firstSquared < secondSquared;
  const Lanes longerSquared = swapped ? secondSquared : firstSquared;
  const Lanes shorterSquared = swapped ? firstSquared : secondSquared;
  if (!plain(longerSquared) || !plain(shorterSquared)) return std::nullopt;
  const VectorLanes x = divided(pick(swapped, second, first), root(longerSquared));
  const VectorLanes towards = divided(pick(swapped, first, second), root(shorterSquared));
  const VectorLanes normal = cross(x, towards);
  const Lanes normalSquared = squares(normal);
  if (!plain(normalSquared)) return std::nullopt;
  const Lanes sine = root(normalSquared);
  if (isTrueInEither(sine < kLeastAxesSine)) return std::nullopt;
  const VectorLanes z = divided(normal, sine);
  return std::array<VectorLanes, 3>{x, cross(z, x), z};
}

}  // namespace flenvik::gridunfold
