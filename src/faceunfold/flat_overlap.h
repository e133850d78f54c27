// Whether flat outlines would overlap once cut from the sheet.

#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// The drawn curves of a flat piece, in the XY plane. Together they close, in any order.
using FlatCurves = std::vector<Polyline>;

/// Whether two pieces that may touch along their edges also cover some of the same sheet: an
/// outline of one crosses an outline of the other, or a point of one lies inside the other. Where
/// the two are within `tolerance` of each other, they only touch.
bool piecesOverlap(const FlatCurves& a, const FlatCurves& b, double tolerance);

/// Whether a piece's outline crosses itself farther than `tolerance` from the ends of the two
/// segments that cross.
bool crossesItself(const FlatCurves& curves, double tolerance);

/// The diagonal of the box of all the points.
double flatExtent(const FlatCurves& curves);

}  // namespace flenvik
