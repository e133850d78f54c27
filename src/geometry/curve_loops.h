// The direction of a closed loop of openNURBS curves.

#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// The curves are borrowed.
using CurveLoop = std::vector<ON_Curve*>;

/// Turns each pair of neighbours so that their nearest ends are an end and a start. Stops with
/// false at a missing curve.
bool orientCurveLoopEnds(const CurveLoop& loop);

void reverseCurveLoop(CurveLoop& loop);

/// As seen from +z, judged by the start of each curve.
bool isLoopClockwise(const CurveLoop& loop);

/// Appends 11 points of the first tenth of the curve, if there is a curve.
void sampleCurveStart(const ON_Curve* curve, Polyline& points);

}  // namespace flenvik
