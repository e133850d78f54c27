// Cutting polylines in space. Each piece starts with the point that ends the one before.

#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// Cuts at the half-plane y = 0, x >= 0. A straight edge, and a polyline with an end on the
/// half-plane, stay whole.
std::vector<Polyline> splitAtPositiveX(const Polyline& polyline, double tolerance);

/// Cuts where `cutter` first passes within the tolerance, or else where it passes nearest. Nothing
/// when no two segments pass each other at all.
std::optional<std::pair<Polyline, Polyline>> splitAtFirstMeeting(const Polyline& polyline,
                                                                 const Polyline& cutter,
                                                                 double tolerance);

}  // namespace flenvik
