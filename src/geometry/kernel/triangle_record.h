#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "geometry/kernel/point_lists.h"
#include "geometry/kernel/segment3.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

struct TriangleCorners;

/// The kernel's triangle.
struct TriangleRecord {
  TriangleRecord() = default;

  /// A mesh triangle for the octree. It has no `normal` until `computeNormal` is called.
  TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2,
                 const TriangleCorners* owner)
      : vertex0(vertex0), vertex1(vertex1), vertex2(vertex2), owner(owner) {}

  /// These compute the normal unless it is given. A mark is the low byte of its argument.
  TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2);
  TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2, int mark0,
                 int mark1, int mark2);
  TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2, const Vec3& normal,
                 int mark0, int mark1, int mark2);
  explicit TriangleRecord(std::span<const double, 9> xyz);

  void computeNormal() { normal = planeNormal(vertex0, vertex1, vertex2); }
  /// Fills `axisCoords` from the coordinate plane that faces `normal` best.
  TriangleRecord& computeAxisCoords(double scale);

  double area() const;
  /// Good to single precision only.
  Vec3 centroid() const { return singlePrecisionMean(vertexList()); }
  Vec3List vertexList() const { return {vertex0, vertex1, vertex2}; }
  std::array<Segment3, 3> edges() const;

  /// Whether the point is over the triangle, at any height. Nothing is over one without area.
  bool containsPoint(const Vec3& point, double tolerance) const;

  // The next three rely on the stored `normal`.

  /// Within the triangle's plane, to the first edge that the point is outside of; else 0.
  double boundaryDistance(const Vec3& point) const;
  double distanceTo(const Vec3& point) const;
  /// Whether both lie in one plane and two of their edges meet. All comparisons are exact.
  bool touchesCoplanar(const TriangleRecord& other) const;

  std::array<std::uint8_t, 3> marks{1, 1, 1};  ///< One for each edge.
  Vec3 vertex0, vertex1, vertex2;
  const TriangleCorners* owner = nullptr;  ///< Borrowed.
  Vec3 normal;
  std::array<double, 6> axisCoords{};  ///< The vertices on the first axis, then on the second.
};

/// Where the segment pierces the triangle, strictly between its own ends.
std::optional<Vec3> segmentHitsTriangle(const TriangleRecord& triangle, const Segment3& segment);

/// The box of the origin for no triangles.
Box3 boundsOfTriangles(const std::vector<TriangleRecord>& triangles);

}  // namespace flenvik
