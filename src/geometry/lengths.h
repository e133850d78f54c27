#pragma once

#include <optional>

#include "geometry/points.h"
#include "host/geometry.h"

namespace flenvik {

/// Without a closing segment.
double polylineLength(const Polyline& points);

/// The largest distance of a point from the line through the ends.
double polylineBow(const Polyline& points);

/// The length from `p0` to `p1` along `arc`, which passes through both.
double lengthAlongArc(const ON_Arc& arc, const ON_3dPoint& p0, const ON_3dPoint& p1);

/// The length from `p0` to `p1` along the circle through all three samples; the chord where they
/// are straight or too close together, by `tolerance`. Nothing when they give no arc otherwise.
/// Always inline: the grid measures every side of every cell, and an optional answer returned from
/// a call was read back before it was all written.
[[gnu::always_inline]] inline std::optional<double> arcStepLength(const ON_3dPoint& p0,
                                                                  const ON_3dPoint& p1,
                                                                  const ON_3dPoint& p2,
                                                                  double tolerance) {
  const double chord = p0.DistanceTo(p1);
  if (chord < tolerance || p1.DistanceTo(p2) < tolerance) return chord;
  if (ON_Line(p0, p2).DistanceTo(p1) < tolerance) return chord;

  const ON_Arc arc(p0, p1, p2);
  if (!arc.IsValid()) return std::nullopt;
  return lengthAlongArc(arc, p0, p1);
}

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
