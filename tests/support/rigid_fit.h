#pragma once

#include <vector>

#include "standin/document/spline.h"

namespace flenvik::test {

/// The largest distance from a point of `drawn` to `exact`, once `drawn` has been moved, and if
/// need be mirrored, to fit best in the sense of least squares. Both lie in the XY plane, and
/// neither is empty.
double deviationAfterFit(const std::vector<standin::Polyline>& drawn,
                         const std::vector<standin::Polyline>& exact);

}  // namespace flenvik::test
