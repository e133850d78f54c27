#pragma once

#include "geometry/kernel/vec3.h"

namespace flenvik {

/// A four-cornered patch over the parameter square from (-1, -1) to (1, 1).
///
///     p3 --- p2     eta
///     |       |      ^
///     p0 --- p1      + > xi
struct QuadCorners {
  QuadCorners(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3)
      : p0(p0), p1(p1), p2(p2), p3(p3) {}

  /// Sixteen times the area element of the bilinear patch.
  double jacobianAt(double xi, double eta) const;
  /// Over the four Gauss points: sixteen times the area, exactly so for a planar patch.
  double jacobianSum() const;

  Vec3 p0, p1, p2, p3;
};

struct QuadPlace {
  double xi, eta;
};

/// Both parameters of a point that is not over the quad.
inline constexpr double kOutsideQuad = 10000;

/// Linear on each of the two triangles that the diagonal from p1 to p3 makes.
QuadPlace quadParameters(const QuadCorners& quad, const Vec3& point);

}  // namespace flenvik
