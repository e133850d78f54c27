// Whether flat outlines would overlap once cut from the sheet.

#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// The drawn curves of a flat piece, in the XY plane. Together they close, in any order; the area
/// that they enclose is taken by the even-odd rule, so holes are left out.
using FlatCurves = std::vector<Polyline>;

/// The area that the curves enclose.
double enclosedArea(const FlatCurves& curves);

/// The area that both pieces cover. Pieces that only touch along their edges share none; where
/// their edges part a little, they share a sliver.
double sharedArea(const FlatCurves& a, const FlatCurves& b);

/// Whether a piece's outline crosses itself: two of its segments cross at an angle, and neither
/// has an end within `tolerance` of an end of the other, as the curves that meet at a corner do.
bool crossesItself(const FlatCurves& curves, double tolerance);

}  // namespace flenvik
