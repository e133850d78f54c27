// Arcs, ellipses and spheres.

#pragma once

#include "on_linear.h"

class ON_Arc {
 public:
  /// Through three points. Not valid when they are collinear or two of them coincide.
  ON_Arc(const ON_3dPoint& start, const ON_3dPoint& inner, const ON_3dPoint& end);

  bool IsValid() const { return radius > 0; }
  const ON_3dPoint& Center() const { return center; }
  double Radius() const { return radius; }

 private:
  ON_3dPoint center;
  double radius = 0;
};

class ON_Ellipse {
 public:
  ON_Ellipse(const ON_Plane& plane, double radiusX, double radiusY)
      : plane(plane), radius{radiusX, radiusY} {}

  ON_3dPoint PointAt(double t) const {
    return plane.PointAt(radius[0] * std::cos(t), radius[1] * std::sin(t));
  }

  /// Writes a t in [0, 2π).
  bool ClosestPointTo(const ON_3dPoint& point, double* t) const;

  ON_Plane plane;
  double radius[2];
};

class ON_Sphere {
 public:
  ON_Sphere(const ON_3dPoint& center, double radius) : radius(radius), center(center) {}

  ON_3dPoint Center() const { return center; }

  double radius;

 private:
  ON_3dPoint center;
};

/// Returns 2, with `a` before `b` along the line, or 0, with `a` the line's point nearest the
/// centre. A line that only grazes the sphere misses it.
int ON_Intersect(const ON_Line& line, const ON_Sphere& sphere, ON_3dPoint& a, ON_3dPoint& b);
