// The closed outlines that a sketch's curves form in the XY plane.

#pragma once

#include <vector>

#include "standin/document/spline.h"

namespace flenvik::test {

/// The widest gap that is left when every end is paired with another, the nearest first.
double closureGap(const std::vector<standin::Polyline>& curves);

/// Chains the curves into polygons. Where more than two ends meet, as they do when each piece of a
/// pattern draws its own edges, the order of drawing decides.
std::vector<standin::Polyline> chainOutlines(std::vector<standin::Polyline> curves);

/// Crossings that cut off next to no area, as two ends do that overshoot a joint, do not count.
int countSelfCrossings(const standin::Polyline& outline);

struct Coverage {
  double area = 0;     ///< An outline within an odd number of others is a hole.
  double overlap = 0;  ///< Shared by outlines of which neither holds the other.
};

Coverage coverageOf(std::vector<standin::Polyline> outlines);

}  // namespace flenvik::test
