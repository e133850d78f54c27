#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// Eight equal steps through every span of the curve, then the end of `domain`. A span whose step
/// would be under 1e-5 of the domain is passed over.
std::vector<double> curveSampleParameters(const ON_Curve& curve, const ON_Interval& domain);

/// The curve's points at those parameters.
Polyline curveSamplePoints(const ON_Curve& curve, const ON_Interval& domain);

/// Drops inner points that crowd a neighbour, within a thousandth of the length. A spline through
/// them would swing.
Polyline thinPolyline(const Polyline& points);

}  // namespace flenvik
