#pragma once

#include <optional>

#include "geometry/points.h"
#include "host/geometry.h"

namespace flenvik {

/// Without a closing segment.
double polylineLength(const Polyline& points);

/// The largest distance of a point from the line through the ends.
double polylineBow(const Polyline& points);

/// The length from `p0` to `p1` along the circle through all three samples; the chord where they
/// are straight or too close together, by `tolerance`. Nothing when they give no arc otherwise.
std::optional<double> arcStepLength(const ON_3dPoint& p0, const ON_3dPoint& p1,
                                    const ON_3dPoint& p2, double tolerance);

/// The same step, for three samples that are held in an array.
inline std::optional<double> arcStepLengthEx(const ON_3dPoint (&samples)[3], double tolerance) {
  return arcStepLength(samples[0], samples[1], samples[2], tolerance);
}

/// By 49 chords; 0 without a curve.
double sampledCurveLength(const ON_Curve* curve);

/// By 1000 chords.
double ellipseLength(const ON_Ellipse& ellipse);

/// The length on a surface of the straight (u, v) segment from `a` to `b`, by 100 chords.
double surfaceSegmentLength(HostSurface& surface, const ON_2dPoint& a, const ON_2dPoint& b);
double parameterSegmentLength(const ON_Surface& surface, const ON_2dPoint& a, const ON_2dPoint& b);

/// The same along an iso-line; -1 when `a` and `b` share neither u nor v.
double isoLineLength(const ON_Surface& surface, const ON_2dPoint& a, const ON_2dPoint& b);

}  // namespace flenvik
