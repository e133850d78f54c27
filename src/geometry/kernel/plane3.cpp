/*
 * Makes planes from directions, points and triangles, derives frames and mirror matrices from
 * them, and moves them. The constructors compute the offset from the finished normal, so `normal`
 * must stay declared before `offset`.
 */
#include "geometry/kernel/plane3.h"

namespace flenvik {

Plane3::Plane3(const Vec3& direction, const Vec3& point)
    : normal(direction.unitized()), offset(normal.dot(point)) {}

Plane3::Plane3(const Vec3& a, const Vec3& b, const Vec3& c)
    : normal(planeNormal(a, b, c)), offset(normal.dot(a)) {}

Plane3::Plane3(const TriangleRecord& triangle)
    : normal(triangle.normal), offset(normal.dot(triangle.vertex0)) {}

Matrix4 Plane3::frameAt(const Vec3& point) const {
  const Vec3 size = normal.abs();
  // An axis other than the normal's largest component cannot be parallel to it, so the cross
  // product does not vanish. Normal z takes x and yields the world's own axes.
  const Vec3 auxiliary = size.x >= size.y && size.x >= size.z ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 yAxis = normal.cross(auxiliary).unitized();
  const Vec3 xAxis = yAxis.cross(normal).unitized();
  Matrix4 frame(false);
  frame.setFrame(xAxis, yAxis, xAxis.cross(yAxis).unitized(), project(point));
  return frame;
}

Matrix4 Plane3::mirrorMatrix() const {
  const Plane3 throughOrigin(normal, 0.0);
  Matrix4 matrix(false);
  // Axes are directions and mirror without the offset; only the origin's image carries it. For the
  // plane z = 2 that is (0, 0, 4).
  matrix.setFrame(throughOrigin.mirror({1, 0, 0}), throughOrigin.mirror({0, 1, 0}),
                  throughOrigin.mirror({0, 0, 1}), mirror({0, 0, 0}));
  return matrix;
}

Plane3& Plane3::transform(const Matrix4& matrix) {
  // A point of the plane, taken while normal and offset still belong together.
  const Vec3 point = matrix.transformPoint(normal * offset);
  normal = matrix.transformVector(normal).unitized();
  offset = normal.dot(point);
  return *this;
}

}  // namespace flenvik
