// The half-plane along which a cone or a cylinder is cut open. All points are in the local frame.

#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// Such a point is a cone's apex. It lies on every cut, and its angle is noise.
bool isOnAxis(const ON_3dPoint& point);

/// A ray from the axis in the XY plane. With the axis it spans the cut plane, and the half of that
/// plane on its side is the cut.
class CutRay {
 public:
  explicit CutRay(double angle) : x(std::cos(angle)), y(std::sin(angle)) {}

  ON_3dVector direction() const { return ON_3dVector(x, y, 0); }

  /// Positive on the counter-clockwise side.
  double distanceTo(const ON_3dPoint& point) const { return x * point.y - y * point.x; }

  /// The sign of that distance; 0 on the cut plane.
  int sideOf(const ON_3dPoint& point) const;

  /// Whether an end of the segment lies within 45 degrees of the ray.
  bool faces(const ON_3dPoint& a, const ON_3dPoint& b) const { return faces(a) || faces(b); }

  /// Whether the point is on the cut.
  bool holds(const ON_3dPoint& point) const { return sideOf(point) == 0 && faces(point); }

 private:
  bool faces(const ON_3dPoint& point) const;

  double x;
  double y;
};

/// The pieces between the places where the polyline meets the cut. A straight edge is a ruling and
/// stays whole.
std::vector<Polyline> splitPolylineAtCut(const Polyline& polyline, const CutRay& ray);

}  // namespace flenvik
