/*
 * Builds triangles and answers area, containment, distance and contact questions about them. The
 * point tests treat each edge as a wall along the normal and rely on the vertices running
 * counter-clockwise around it. `containsPoint` derives that normal from the vertices, while
 * `boundaryDistance`, `distanceTo` and `touchesCoplanar` read the stored one, so a record without
 * it must go through `computeNormal` first.
 */
#include "geometry/kernel/triangle_record.h"

#include <algorithm>

#include "geometry/kernel/plane3.h"

namespace flenvik {
namespace {

/// How far the point is outside the wall that stands on the edge. The triangle runs
/// counter-clockwise around `normal`.
double distanceOutside(const Segment3& edge, const Vec3& normal, const Vec3& point) {
  // For normal (0, 0, 1) and an edge from (0, 0, 0) to (1, 0, 0), the cross product is (0, -1, 0).
  // It points away from the interior, so outside is positive.
  return Plane3(normal.cross(edge.start - edge.end), edge.start).signedDistance(point);
}

}  // namespace

TriangleRecord::TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2)
    : TriangleRecord(vertex0, vertex1, vertex2, 1, 1, 1) {}

TriangleRecord::TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2,
                               int mark0, int mark1, int mark2)
    : TriangleRecord(vertex0, vertex1, vertex2, Vec3(), mark0, mark1, mark2) {
  computeNormal();
}

TriangleRecord::TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2,
                               const Vec3& normal, int mark0, int mark1, int mark2)
    : marks{static_cast<std::uint8_t>(mark0), static_cast<std::uint8_t>(mark1),
            static_cast<std::uint8_t>(mark2)},
      vertex0(vertex0),
      vertex1(vertex1),
      vertex2(vertex2),
      normal(normal) {}

TriangleRecord::TriangleRecord(std::span<const double, 9> xyz)
    : TriangleRecord({xyz[0], xyz[1], xyz[2]}, {xyz[3], xyz[4], xyz[5]}, {xyz[6], xyz[7], xyz[8]}) {
}

TriangleRecord& TriangleRecord::computeAxisCoords(double scale) {
  const Vec3 size = normal.abs();
  // The axis of the normal's largest component is dropped, which keeps the flattened triangle from
  // collapsing to a line. Normal (0, -1, 0) gives axes 0 and 2, so x and z are kept. On a tie x
  // goes before y, and y before z.
  const bool facesX = size.x >= size.y && size.x >= size.z;
  const bool facesY = size.y >= size.x && size.y >= size.z;
  const int first = facesX ? 1 : 0;
  const int second = facesX || facesY ? 2 : 1;
  axisCoords = {vertex0[first],  vertex1[first],  vertex2[first],
                vertex0[second], vertex1[second], vertex2[second]};
  for (double& coordinate : axisCoords) coordinate *= scale;
  return *this;
}

double TriangleRecord::area() const {
  return 0.5 * (vertex0 - vertex1).cross(vertex0 - vertex2).length();
}

std::array<Segment3, 3> TriangleRecord::edges() const {
  return {{{vertex0, vertex1}, {vertex1, vertex2}, {vertex2, vertex0}}};
}

bool TriangleRecord::containsPoint(const Vec3& point, double tolerance) const {
  const Vec3 up = planeNormal(vertex0, vertex1, vertex2);
  // Without a normal every edge plane would be empty, and every point would lie inside.
  if (up == Vec3()) return false;
  return std::ranges::none_of(
      edges(), [&](const Segment3& edge) { return distanceOutside(edge, up, point) > tolerance; });
}

double TriangleRecord::boundaryDistance(const Vec3& point) const {
  for (const Segment3& edge : edges()) {
    if (distanceOutside(edge, normal, point) >= 0) {
      return edge.distanceTo(Plane3(normal, vertex0).project(point));
    }
  }
  return 0;
}

double TriangleRecord::distanceTo(const Vec3& point) const {
  const double height = std::abs(Plane3(*this).signedDistance(point));
  const double aside = boundaryDistance(point);
  // The two distances are at right angles, so a height of 3 and 4 aside give 5. Over the triangle
  // only the height counts.
  return aside > 0 ? std::sqrt(height * height + aside * aside) : height;
}

bool TriangleRecord::touchesCoplanar(const TriangleRecord& other) const {
  // The absolute value accepts triangles that face opposite ways. A normal that is still zero
  // fails here, so such a triangle touches nothing.
  if (std::abs(other.normal.dot(normal)) != 1) return false;
  if (normal.dot(other.vertex0) != normal.dot(vertex0)) return false;
  for (const Segment3& theirs : other.edges()) {
    for (const Segment3& ours : edges()) {
      if (ours.distanceToSegment(theirs, false, false, false) == 0) return true;
    }
  }
  return false;
}

std::optional<Vec3> segmentHitsTriangle(const TriangleRecord& triangle, const Segment3& segment) {
  const Plane3 plane(triangle.vertex0, triangle.vertex1, triangle.vertex2);
  const auto crossing = plane.intersectSegment(segment, /*inclusive=*/false, /*unbounded=*/false);
  // Zero tolerance still accepts a crossing exactly on an edge, since `containsPoint` rejects only
  // distances above it.
  if (!crossing || !triangle.containsPoint(*crossing, 0)) return std::nullopt;
  return crossing;
}

Box3 boundsOfTriangles(const std::vector<TriangleRecord>& triangles) {
  Vec3List vertices;
  for (const TriangleRecord& triangle : triangles) {
    vertices.insert(vertices.end(), {triangle.vertex0, triangle.vertex1, triangle.vertex2});
  }
  return boxOfPoints(vertices).value_or(Box3());
}

}  // namespace flenvik
