// Points along edges and reference curves. A curve that the host fails to give has none.

#pragma once

#include "geometry/host_queries.h"

namespace flenvik {

/// Always 101 points, at equal steps of the curve's parameter.
Polyline tessellateEdge(HostEdge& edge);

/// The two ends of a line; 101 points of any other curve.
Polyline sampleEvenly(HostEdge& edge);
Polyline sampleEvenly(HostRefCurve& reference);

/// As `sampleEvenly`, except that a B-spline is sampled span by span.
Polyline sampleEdgePolyline(HostEdge& edge);

/// `sampleEdgePolyline` for each edge.
std::vector<Polyline> sampleLoop(const FaceLoop& loop);

}  // namespace flenvik
