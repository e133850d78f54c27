/*
 * Measures the area of a four-cornered patch, and finds a point's parameters by trying the two
 * triangles of the quad in turn.
 */
#include "geometry/kernel/quad_corners.h"

#include "geometry/kernel/triangle_frame.h"

namespace flenvik {

double QuadCorners::jacobianAt(double xi, double eta) const {
  const Vec3 alongXi = (p1 - p0) * (1 - eta) + (p2 - p3) * (1 + eta);
  const Vec3 alongEta = (p3 - p0) * (1 - xi) + (p2 - p1) * (1 + xi);
  // A unit square gives 2 along each direction, so 4 everywhere and 16 over the four Gauss points.
  return alongXi.cross(alongEta).length();
}

double QuadCorners::jacobianSum() const {
  const double g = std::sqrt(1.0 / 3);
  return jacobianAt(g, g) + jacobianAt(g, -g) + jacobianAt(-g, -g) + jacobianAt(-g, g);
}

QuadPlace quadParameters(const QuadCorners& quad, const Vec3& point) {
  const auto lower = TriangleFrame(quad.p0, quad.p1, quad.p3).barycentric(point);
  if (lower.isInside()) return {2 * lower.s - 1, 2 * lower.t - 1};
  const auto upper = TriangleFrame(quad.p2, quad.p3, quad.p1).barycentric(point);
  // This triangle is measured from p2, so its parameters run down from 1.
  if (upper.isInside()) return {1 - 2 * upper.s, 1 - 2 * upper.t};
  return {kOutsideQuad, kOutsideQuad};
}

}  // namespace flenvik
