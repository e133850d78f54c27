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

/// Where every search for a least distance starts.
constexpr double kFarAway = 1e10;

/// The zero vector stays zero.
inline ON_3dVector unitized(ON_3dVector v) {
  v.Unitize();
  return v;
}

inline ON_3dPoint midpoint(const ON_3dPoint& a, const ON_3dPoint& b) { return (a + b) * 0.5; }

inline bool isFinite(const ON_3dPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

inline bool areFinite(std::span<const double> values) {
  return std::ranges::all_of(values, [](double value) { return std::isfinite(value); });
}

inline void transformPoints(Polyline& points, const ON_Xform& xform) {
  for (ON_3dPoint& point : points) point.Transform(xform);
}

}  // namespace flenvik
