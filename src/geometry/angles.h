#pragma once

#include <algorithm>
#include <optional>

#include "geometry/points.h"

namespace flenvik {

/// π as the angle and length measures have it. Their results depend on these five decimals.
constexpr double kShortPi = 3.14159;

/// For the dot product of two unit vectors, which rounding can carry beyond ±1.
inline double clampedAcos(double cosine) { return std::acos(std::clamp(cosine, -1.0, 1.0)); }

/// Nothing when a vector is zero.
std::optional<double> angleBetween(ON_3dVector a, ON_3dVector b);

/// 0 when a vector is zero.
inline double vectorAngle(const ON_3dVector& a, const ON_3dVector& b) {
  return angleBetween(a, b).value_or(0);
}

/// From `a` to `b`, counter-clockwise about `normal`: in [0, 2 kShortPi]. Within 1e-5 of no turn
/// or half a turn, the side is not looked at.
double orientedAngle(const ON_3dVector& a, const ON_3dVector& b, const ON_3dVector& normal);

}  // namespace flenvik
