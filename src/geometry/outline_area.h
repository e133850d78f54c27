// The area that a pattern's outline encloses, for the checks that compare it with the faces'.

#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// The closed loops that the curves make, joined end to end where their ends meet within the
/// outline's tolerance, either way round; none when some curve does not close into a loop. Curves
/// of fewer than two points are left out.
std::vector<Polyline> joinIntoLoops(const std::vector<const Polyline*>& curves);

/// The area that a closed loop in the XY plane encloses.
double areaInPlane(const Polyline& loop);

}  // namespace flenvik
