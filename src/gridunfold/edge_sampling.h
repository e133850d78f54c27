// Points along the edges and curves of the part.

#pragma once

#include <vector>

#include "geometry/host_queries.h"

namespace flenvik::gridunfold {

// `curve` is the edge's curve or its base curve; a free curve has no `edge`. The samples run with
// the curve, whichever way the edge does.

/// The points from which a face's outline in (u, v) is made. None for a B-spline edge that is
/// shorter than `lengthTolerance`, or for an empty range.
Polyline sampleEdgeInUv(HostCurve& curve, HostEdge* edge, double lengthTolerance);

/// The points that are carried into the plane.
std::vector<CurvePoint> sampleEdgeWithTangents(HostCurve& curve, HostEdge* edge, double tolerance);

/// The unit normal of the plane that holds the whole curve. A straight curve has none.
std::optional<ON_3dVector> isEdgePlanar(HostCurve& curve);

}  // namespace flenvik::gridunfold
