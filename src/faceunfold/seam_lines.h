// The two sides of the seam in the pattern of a band.

#pragma once

#include <vector>

#include "geometry/seams.h"

namespace flenvik {

/// The lines that close a boundary which has been split at the seam. Along each side of the seam,
/// its loose ends lead into the face and out of it by turns, so a hole across the seam stays open.
/// Each line has `steps` equal steps; the low side comes first.
std::vector<UvPolyline> seamLines(const SeamDomain& domain, const std::vector<UvPolyline>& boundary,
                                  int steps);

/// The closure of a face, from its own box rather than its surface's. Nothing when the box closes
/// both ways.
std::optional<Closure> closureOfBox(HostSurface& surface, const UvBox& box);

}  // namespace flenvik
