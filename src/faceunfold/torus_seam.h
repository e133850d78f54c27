// A torus face's boundary at the seam of u, the angle about the torus's axis.

#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// The parts between the jumps from one end of `uRange` to the other, each carried on to its end.
std::vector<UvPolyline> splitAtUSeam(const UvPolyline& polyline, const ON_Interval& uRange);

/// The host puts an edge that runs along the seam at u = 0. This moves it to 2π when both its
/// neighbours are on that side. The loop runs head to tail.
void moveSeamEdgesToTheirNeighbours(std::vector<UvPolyline>& loop);

}  // namespace flenvik
