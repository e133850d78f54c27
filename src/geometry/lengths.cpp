/*
 * Measures lengths of polylines, arcs, curves, ellipses and segments on surfaces. Polylines and
 * arcs are computed directly; the rest hand a function of a fraction to one sampler, which steps
 * evenly from 0 to 1 and adds up the chords. Chords cut corners, so apart from rounding a sampled
 * length is at most the true one.
 */
#include "geometry/lengths.h"

#include <algorithm>

#include "geometry/angles.h"
#include "geometry/host_queries.h"

namespace flenvik {
namespace {

/// The length of `count` chords through the points that `pointAtFraction` gives from 0 to 1.
template <class PointAtFraction>
double chordLength(int count, PointAtFraction pointAtFraction) {
  double length = 0;
  ON_3dPoint previous = pointAtFraction(0.0);
  for (int i = 1; i <= count; ++i) {
    // Dividing afresh each time makes the last fraction exactly 1, so the final chord reaches the
    // end without drift.
    const ON_3dPoint point = pointAtFraction(static_cast<double>(i) / count);
    length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
}

constexpr int kSegmentChords = 100;

}  // namespace

double polylineLength(const Polyline& points) {
  double length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += points[i - 1].DistanceTo(points[i]);
  return length;
}

double polylineBow(const Polyline& points) {
  if (points.empty()) return 0;
  const ON_Line chord(points.front(), points.back());
  double bow = 0;
  for (const ON_3dPoint& point : points) {
    // The chord's line runs on past both ends, so a point beyond them counts only by its sideways
    // offset.
    bow = std::max(bow, chord.ClosestPointTo(point).DistanceTo(point));
  }
  return bow;
}

double lengthAlongArc(const ON_Arc& arc, const ON_3dPoint& p0, const ON_3dPoint& p1) {
  const double cosine = ON_DotProduct(unitized(p0 - arc.Center()), unitized(p1 - arc.Center()));
  return arc.Radius() * clampedAcos(cosine);
}

double sampledCurveLength(const ON_Curve* curve) {
  constexpr int kChords = 49;
  if (!curve) return 0;
  const ON_Interval domain = curve->Domain();
  // The fraction is mapped onto the curve's own domain: on a domain from 2 to 6, 0.25 samples at
  // 3.
  return chordLength(kChords, [&](double s) { return curve->PointAt(domain.ParameterAt(s)); });
}

double ellipseLength(const ON_Ellipse& ellipse) {
  constexpr int kChords = 1000;
  return chordLength(kChords, [&](double s) { return ellipse.PointAt(2 * kShortPi * s); });
}

double surfaceSegmentLength(HostSurface& surface, const ON_2dPoint& a, const ON_2dPoint& b) {
  return chordLength(kSegmentChords, [&](double s) { return pointAt(surface, a + (b - a) * s); });
}

double parameterSegmentLength(const ON_Surface& surface, const ON_2dPoint& a, const ON_2dPoint& b) {
  return chordLength(kSegmentChords, [&](double s) {
    const ON_2dPoint uv = a + (b - a) * s;
    return surface.PointAt(uv.x, uv.y);
  });
}

double isoLineLength(const ON_Surface& surface, const ON_2dPoint& a, const ON_2dPoint& b) {
  constexpr double kSameParameter = 1e-5;
  const bool sameU = std::abs(a.x - b.x) < kSameParameter;
  const bool sameV = std::abs(a.y - b.y) < kSameParameter;
  if (!sameU && !sameV) return -1;
  // The shared coordinate comes from `a` alone, which keeps the segment exactly on one iso-line:
  // (2, 0) to (2.000001, 5) is measured to (2, 5).
  return parameterSegmentLength(surface, a, sameU ? ON_2dPoint(a.x, b.y) : ON_2dPoint(b.x, a.y));
}

}  // namespace flenvik
