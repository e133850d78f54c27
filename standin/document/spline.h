#pragma once

#include <array>
#include <vector>

#include "standin/geometry/point.h"

namespace standin {

using Polyline = std::vector<Point>;

/// A cubic Bezier segment: start, two handles, end.
using Bezier = std::array<Point, 4>;

/// The curve that a sketch shows for these points: the cubic spline through them, parametrised by
/// chord length. Two points give a line; a repeated point counts once; where the last point is the
/// first, the curve is smooth across the joint. Empty for fewer than two distinct points.
std::vector<Bezier> splineThrough(const Polyline& points);

/// `splineThrough` as a polyline that strays by under a millionth of its length.
Polyline traceSpline(const Polyline& points);

double lengthOf(const Polyline& polyline);

}  // namespace standin
