#pragma once

#include <optional>
#include <vector>

#include "geometry/kernel/matrix4.h"
#include "geometry/kernel/polyline3.h"
#include "geometry/kernel/segment3.h"
#include "geometry/kernel/triangle_record.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

/// The points p with normal . p = offset. "Above" is the side that the normal points to. Distances,
/// projections, mirror images and frames take the normal to be a unit vector.
struct Plane3 {
  Plane3() = default;
  /// Takes the normal as it is.
  Plane3(const Vec3& normal, double offset) : normal(normal), offset(offset) {}
  /// Unitizes the normal.
  Plane3(const Vec3& direction, const Vec3& point);
  Plane3(const Vec3& a, const Vec3& b, const Vec3& c);
  /// Takes the triangle's stored normal as it is.
  explicit Plane3(const TriangleRecord& triangle);

  /// Exact, and blind to the tolerance.
  bool operator!=(const Plane3& other) const {
    return normal != other.normal || offset != other.offset;
  }

  double signedDistance(const Vec3& point) const { return normal.dot(point) - offset; }
  bool contains(const Vec3& point) const { return std::abs(signedDistance(point)) < tolerance; }
  Vec3 project(const Vec3& point) const { return point - normal * signedDistance(point); }
  Vec3 mirror(const Vec3& point) const { return point - normal * (2 * signedDistance(point)); }

  /// From a frame at the point's projection, with z along the normal, to the world.
  Matrix4 frameAt(const Vec3& point) const;
  Matrix4 mirrorMatrix() const;
  /// The matrix must keep angles: the normal is carried along like any other vector.
  Plane3& transform(const Matrix4& matrix);

  /// Where the segment's infinite line meets the plane; nothing when it is parallel.
  std::optional<double> lineParameter(const Segment3& segment) const;
  /// A meeting at an end counts when `inclusive`, and one anywhere on the line when `unbounded`.
  std::optional<Vec3> intersectSegment(const Segment3& segment, bool inclusive,
                                       bool unbounded) const;
  /// Nothing for a triangle that lies in the plane; a segment of no length for one that touches it.
  std::optional<Segment3> intersectTriangle(const TriangleRecord& triangle) const;
  /// Where the edge from `vertex0` to `vertex1` meets the plane.
  std::optional<Vec3> intersectFirstEdge(const TriangleRecord& triangle) const;
  /// The meetings with an open chain, in its order. A vertex on the plane can come twice.
  Vec3List intersectPolyline(const Vec3List& chain) const;
  std::optional<Vec3> firstIntersection(const Vec3List& chain) const;
  /// A piece of the common line; nothing for parallel planes.
  std::optional<Segment3> intersectPlane(const Plane3& other) const;

  /// The runs of an open chain above the plane, out to where they meet it. A chain that starts
  /// above has its first point twice.
  std::vector<Polyline3> piecesAbove(const Vec3List& chain) const;
  /// The same for several chains. Pieces of one chain whose ends meet are merged.
  std::vector<Polyline3> piecesAboveAll(const std::vector<Vec3List>& chains) const;

  Vec3 normal{0, 0, 1};
  double offset = 0;
  double tolerance = 0.0001;  ///< A point nearer than this lies on the plane.
};

/// Puts a plane through the mean of the points, and tells whether all lie within `tolerance` of it.
/// It is exact for coplanar points, but no least-squares fit. False for no points.
bool fitPlane(const Vec3List& points, Plane3& plane, double tolerance);

}  // namespace flenvik
