// Point lists, and the few conveniences that openNURBS lacks.

#pragma once

#include <opennurbs.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace flenvik {

/// Points in the model, or in the flat pattern (z = 0).
using Polyline = std::vector<ON_3dPoint>;

/// Points in a surface's parameter plane: x is u, y is v.
using UvPolyline = std::vector<ON_2dPoint>;

/// Where every search for a least distance starts: farther than any two points of a part.
constexpr double kFarAway = 1e10;

/// The zero vector stays zero.
inline ON_3dVector unitized(ON_3dVector v) {
  v.Unitize();
  return v;
}

inline ON_3dPoint midpoint(const ON_3dPoint& a, const ON_3dPoint& b) { return (a + b) * 0.5; }

/// Whether a number can belong to a part, its pattern or the host's account of them: finite, and
/// short of kFarAway. openNURBS marks an evaluation that failed with ON_UNSET_VALUE, which is
/// finite, and takes the length of a vector with a NaN for 0, so no test of distance catches those.
/// Beyond kFarAway squares overflow, and searches for a least distance would miss the point.
inline bool isFiniteValue(double value) { return std::abs(value) < kFarAway; }

inline bool isFinite(const ON_3dPoint& p) {
  return isFiniteValue(p.x) && isFiniteValue(p.y) && isFiniteValue(p.z);
}

inline bool areFinite(std::span<const double> values) {
  return std::ranges::all_of(values, isFiniteValue);
}

inline void transformPoints(Polyline& points, const ON_Xform& xform) {
  for (ON_3dPoint& point : points) point.Transform(xform);
}

}  // namespace flenvik
