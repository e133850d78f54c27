// openNURBS copies of the host's B-spline curves.

#pragma once

#include <memory>
#include <span>

#include "geometry/host_queries.h"

namespace flenvik {

/// The curve that a B-spline block describes. Empty when the block contradicts itself, holds a
/// number that is not finite (see isFinite), or a weight of 0 or less.
std::unique_ptr<ON_NurbsCurve> nurbsFromBlock(std::span<const double> block);

/// Empty also for a block of more than 100,000 doubles. Both names are the one conversion.
std::unique_ptr<ON_NurbsCurve> hostBSplineToNurbs(HostCurve& curve);
std::unique_ptr<ON_NurbsCurve> hostCurveToNurbsChecked(HostCurve& curve);

/// Both convert the edge's own curve, never its base curve; the second has no limit of size.
std::unique_ptr<ON_NurbsCurve> edgeCurveToNurbs(HostEdge& edge);
std::unique_ptr<ON_NurbsCurve> hostCurveToNurbs(HostEdge& edge);

/// Whether a converted curve ends where its edge does. If not, it is more of the spline than the
/// edge uses.
bool runsBetween(const ON_Curve& curve, const EndPoints& ends, double tolerance);

}  // namespace flenvik
