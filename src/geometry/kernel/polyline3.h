#pragma once

#include <optional>
#include <vector>

#include "geometry/kernel/point_lists.h"
#include "geometry/kernel/segment3.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

struct Polygon3;

/// The coordinates that count in a length: x and y alone measure a chain as seen along z.
struct ComponentMask {
  bool x = true, y = true, z = true;
};

/// An open chain of points.
struct Polyline3 {
  struct ClosestPlace {
    double arcLength = 0;
    double distance = -1;  ///< Negative when there is no segment.
  };

  Polyline3() = default;
  explicit Polyline3(Vec3List points);
  explicit Polyline3(const Segment3& segment);
  Polyline3(const Vec3* points, size_t count);

  /// The vertices `first` to `last`, both included. Both must exist.
  Polyline3 range(size_t first, size_t last) const;
  Vec3List pointList() const { return vertices; }
  /// Closed and cleaned: see `Polygon3::build`.
  Polygon3 toPolygon() const;

  size_t segmentCount() const { return vertices.empty() ? 0 : vertices.size() - 1; }
  Segment3 segment(size_t index) const { return {vertices[index], vertices[index + 1]}; }

  void reverse();
  /// Reverses the chain too, so that it turns the same way as before.
  void mirrorY();
  void translate(const Vec3& offset);
  /// Moves both ends outwards along their segments.
  void extendEnds(double distance);
  /// Joins another chain (not this one) on with a new segment, whose flag is true.
  void append(const Polyline3& other);
  void appendTo(Polyline3& target) const { target.append(*this); }
  /// Adds the segment at the end that it touches, the front for choice. False when it touches none.
  bool extendBySegment(const Segment3& added, bool flag, double tolerance);

  double length(bool closed) const;
  double lengthToVertex(size_t index) const;
  /// False beyond the end, where `point` is the last vertex. A negative length extrapolates.
  bool pointAtLength(double arcLength, ComponentMask mask, Vec3& point) const;
  /// A fractional vertex index; that of the last vertex beyond the end, and so -1 when empty.
  double parameterAtLength(double arcLength) const;
  ClosestPlace closestArcLength(const Vec3& point) const;
  /// Between two arc lengths, backwards when `from` is the greater. A negative `to` is the end.
  Polyline3 subPolyline(double from, double to, ComponentMask mask) const;
  /// Whether this chain keeps to one fraction of the way from `first` to `second`, with all three
  /// walked in step by relative arc length.
  bool isBlendOf(const Polyline3& first, const Polyline3& second, double tolerance) const;

  /// The earliest of the nearest vertices; -1 when there is none.
  int closestVertex(const Vec3& point) const;
  /// In either direction.
  bool hasSegment(const Segment3& wanted) const;
  /// Of the closed chain, which runs clockwise around it. Every corner counts by its sine.
  Vec3 normal() const;
  Vec3 centroid() const;
  std::optional<Box3> box() const { return boxOfPoints(vertices); }
  /// The vertices at which the chain turns by `minAngle` radians or more.
  std::vector<size_t> sharpCorners(double minAngle, bool closed) const;
  /// Whether the first and the last segment differ in direction by less than `maxAngle` radians.
  bool endsParallel(double maxAngle) const;

  Vec3List vertices;
  std::vector<bool> segmentFlags;  ///< One for each segment: true for one of the input chain.
};

}  // namespace flenvik
