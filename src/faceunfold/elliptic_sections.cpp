/*
 * Develops points of cones and cylinders with an elliptic cross-section, and tests whether a point
 * lies on such a surface. `developEllipticPoint` builds the section at the point's height, turns
 * the angle about the axis into an ellipse parameter, and measures from parameter 0 to there in
 * short chords: as arc length for a cylinder, as an angle about the apex for a cone. The caller's
 * angle must already be on the right side of the cut.
 */
#include "faceunfold/elliptic_sections.h"

#include <algorithm>

#include "geometry/angles.h"

namespace flenvik {
namespace {

constexpr double kFullTurn = 6.2831853;

// The ellipse parameter is not the angle about the axis: with half-axes 1 and 2, the point at 45
// degrees has tan t = 0.5, so t is about 0.46.
double nearestParameter(const ON_Ellipse& section, const ON_3dPoint& point) {
  double t = 0;
  section.ClosestPointTo(ON_3dPoint(point.x, point.y, 0), &t);
  return t;
}

// The nearest point's parameter is 0 on both sides of the cut; the angle tells them apart.

double coneParameter(const ON_Ellipse& section, const ON_3dPoint& point, double angle) {
  constexpr double kOnCut = 0.001;
  if (angle < kOnCut) return 0;
  return std::abs(angle - kFullTurn) < kOnCut ? kFullTurn : nearestParameter(section, point);
}

double cylinderParameter(const ON_Ellipse& section, const ON_3dPoint& point, double angle) {
  constexpr double kAtStart = 0.01, kNearEnd = 5;
  if (angle == 0) return 0;
  const double t = nearestParameter(section, point);
  // With t = 0.002 and an angle of 6.28 the point belongs at the far end of the sheet, not at its
  // start.
  return t < kAtStart && angle > kNearEnd ? kFullTurn : t;
}

}  // namespace

bool hasEllipticSection(const AnalyticFrame& frame) {
  constexpr double kCircularCone = 1e-5;
  constexpr double kCircularCylinder = 0.001;
  // A ratio of 1.0005 makes a cone elliptic but leaves a cylinder circular.
  return std::abs(frame.sectionRatio - 1) > (frame.hasApex() ? kCircularCone : kCircularCylinder);
}

ON_3dPoint developEllipticPoint(const AnalyticFrame& frame, const ON_3dPoint& point, double angle) {
  const double radius = frame.sectionRadius(point.z);
  const ON_Ellipse section(ON_xy_plane, radius, radius * frame.sectionRatio);
  if (frame.hasApex()) {
    return developEllipticConeArc(section, frame.apexHeight - point.z,
                                  coneParameter(section, point, angle));
  }
  return ON_3dPoint(ellipseArcLength(section, 0, cylinderParameter(section, point, angle)), point.z,
                    0);
}

double ellipseArcLength(const ON_Ellipse& ellipse, double t0, double t1) {
  constexpr int kChords = 10000;
  double length = 0;
  ON_3dPoint previous = ellipse.PointAt(t0);
  for (int i = 1; i <= kChords; ++i) {
    const ON_3dPoint point = ellipse.PointAt(t0 + (t1 - t0) * i / kChords);
    length += previous.DistanceTo(point);
    previous = point;
  }
  return length;
}

ON_3dPoint developEllipticConeArc(const ON_Ellipse& section, double depth, double t) {
  constexpr double kStep = kShortPi * 0.001;
  // A full turn takes about 2000 steps. At t = 0 one step remains, so that `reach` becomes the
  // slant and the point does not fall onto the apex.
  const int steps = std::max(1, static_cast<int>(t / kStep));
  const ON_3dPoint apex(0, 0, depth);

  // Each chord and the rulings to its ends make a thin triangle. Their angles at the apex add up.
  double angle = 0;
  double reach = 0;
  ON_3dPoint previous = section.PointAt(0);
  for (int i = 1; i <= steps; ++i) {
    const ON_3dPoint point = section.PointAt(t * i / steps);
    const double slant = apex.DistanceTo(previous);
    const double chord = previous.DistanceTo(point);
    const double outwards = apex.DistanceTo(point) - slant;
    // Rounding can make the difference slightly negative, and its root would be NaN.
    const double sideways = std::sqrt(std::max(chord * chord - outwards * outwards, 0.0));
    angle += std::atan2(sideways, slant);
    reach = std::hypot(sideways, slant);
    previous = point;
  }
  return ON_3dPoint(std::cos(angle), std::sin(angle), 0) * reach;
}

bool isOnAnalyticSurface(const AnalyticFrame& frame, const ON_3dPoint& point) {
  constexpr double kCircular = 1e-6;
  constexpr double kRadiusTolerance = 1e-5;
  constexpr double kEquationTolerance = 0.001;
  const double radius = frame.sectionRadius(point.z);
  if (!frame.hasApex() && std::abs(frame.sectionRatio - 1) < kCircular) {
    return std::abs(radius - std::hypot(point.x, point.y)) < kRadiusTolerance;
  }
  const double x = point.x / radius;
  const double y = point.y / (radius * frame.sectionRatio);
  // This limit is relative to the size of the section: at radius 100 a point may be about 0.05 off
  // along x.
  return std::abs(x * x + y * y - 1) < kEquationTolerance;
}

}  // namespace flenvik
