#include "faceunfold/elliptic_sections.h"

#include <algorithm>

#include "geometry/angles.h"

namespace flenvik {
namespace {

/// The nearest point's parameter is 0 on both sides of the cut; the angle tells them apart.
double sectionParameter(const ON_Ellipse& section, const ON_3dPoint& point, double angle) {
  constexpr double kFullTurn = 6.2831853;
  constexpr double kOnCut = 0.001;
  if (angle < kOnCut) return 0;
  if (std::abs(angle - kFullTurn) < kOnCut) return kFullTurn;
  double t = 0;
  section.ClosestPointTo({point.x, point.y, 0}, &t);
  return t;
}

}  // namespace

bool hasEllipticSection(const AnalyticFrame& frame) {
  constexpr double kCircularCone = 1e-5;
  constexpr double kCircularCylinder = 0.001;
  return std::abs(frame.sectionRatio - 1) > (frame.hasApex() ? kCircularCone : kCircularCylinder);
}

ON_3dPoint developEllipticPoint(const AnalyticFrame& frame, const ON_3dPoint& point, double angle) {
  const double radius = frame.sectionRadius(point.z);
  const ON_Ellipse section(ON_xy_plane, radius, radius * frame.sectionRatio);
  const double t = sectionParameter(section, point, angle);
  if (frame.hasApex()) return developEllipticConeArc(section, frame.apexHeight - point.z, t);
  return {ellipseArcLength(section, 0, t), point.z, 0};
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
  const int steps = std::max(1, static_cast<int>(t / kStep));
  const ON_3dPoint apex(0, 0, depth);

  // Each chord and the rulings to its ends make a thin triangle. Their angles at the apex add up.
  double angle = 0;
  ON_3dPoint previous = section.PointAt(0);
  for (int i = 1; i <= steps; ++i) {
    const ON_3dPoint point = section.PointAt(t * i / steps);
    const double slant = apex.DistanceTo(previous);
    const double chord = previous.DistanceTo(point);
    const double outwards = apex.DistanceTo(point) - slant;
    angle += std::atan2(std::sqrt(std::max(chord * chord - outwards * outwards, 0.0)), slant);
    previous = point;
  }
  return ON_3dPoint(std::cos(angle), std::sin(angle), 0) * apex.DistanceTo(previous);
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
  return std::abs(x * x + y * y - 1) < kEquationTolerance;
}

}  // namespace flenvik
