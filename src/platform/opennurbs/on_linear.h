// Lines and planes.

#pragma once

#include "on_point.h"

/// Its parameter is 0 at `from` and 1 at `to`, but every query treats it as infinite.
class ON_Line {
 public:
  ON_Line() = default;
  explicit ON_Line(ON_3dPoint from, ON_3dPoint to) : from(from), to(to) {}

  ON_3dVector Direction() const { return to - from; }
  double Length() const { return from.DistanceTo(to); }
  ON_3dPoint PointAt(double t) const {
    // Exact at both ends, and in a coordinate that the ends share.
    const auto blend = [t](double a, double b) { return a == b ? a : (1.0 - t) * a + t * b; };
    return ON_3dPoint(blend(from.x, to.x), blend(from.y, to.y), blend(from.z, to.z));
  }

  /// A line of no length answers with t = 0. Inline: the grid asks it of every side it measures.
  bool ClosestPointTo(const ON_3dPoint& point, double* t) const {
    const ON_3dVector direction = Direction();
    const double squaredLength = direction.LengthSquared();
    *t = squaredLength > 0 ? ON_DotProduct(point - from, direction) / squaredLength : 0;
    return true;
  }
  ON_3dPoint ClosestPointTo(const ON_3dPoint& point) const {
    double t = 0;
    ClosestPointTo(point, &t);
    return PointAt(t);
  }
  double DistanceTo(ON_3dPoint point) const { return point.DistanceTo(ClosestPointTo(point)); }

  ON_3dPoint from, to;
};

class ON_Plane {
 public:
  /// The world's XY plane.
  ON_Plane() = default;

  /// A zero normal leaves all three axes zero. Inline, as the cuts of a mesh make many.
  ON_Plane(const ON_3dPoint& origin, const ON_3dVector& normal) : origin(origin), zaxis(normal) {
    zaxis.Unitize();
    xaxis.PerpendicularTo(zaxis);
    xaxis.Unitize();
    yaxis = ON_CrossProduct(zaxis, xaxis);
  }

  ON_3dPoint PointAt(double s, double t) const { return origin + s * xaxis + t * yaxis; }
  ON_3dPoint ClosestPointTo(ON_3dPoint point) const;

  /// Positive on the side of `zaxis`.
  double DistanceTo(const ON_3dPoint& point) const { return ON_DotProduct(point - origin, zaxis); }

  ON_3dPoint origin{0, 0, 0};
  ON_3dVector xaxis{1, 0, 0}, yaxis{0, 1, 0}, zaxis{0, 0, 1};
};

extern const ON_Plane ON_xy_plane;

/// False, with t = 0.5, when the line is parallel to the plane or lies in it.
bool ON_Intersect(const ON_Line& line, const ON_Plane& plane, double* t);

/// The parameters of the nearest approach. False, with nothing written, for parallel lines.
bool ON_Intersect(const ON_Line& lineA, const ON_Line& lineB, double* a, double* b);
