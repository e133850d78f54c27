#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "geometry/kernel/plane3.h"
#include "geometry/kernel/point_lists.h"
#include "geometry/kernel/segment3.h"
#include "geometry/kernel/triangle_record.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

/// A closed planar ring. It runs clockwise as seen from the side that its normal points to.
struct Polygon3 {
  Polygon3() = default;

  /// These three clean their input: see `build`. Flags, where given, are one for each point.
  Polygon3(const Vec3List& points, double angle, double tolerance,
           const std::vector<bool>& flags = {});
  Polygon3(const Vec3* points, size_t count, const std::uint8_t* flags, double angle,
           double tolerance);
  Polygon3(const std::vector<std::pair<int, int>>& gridPoints, double angle, double tolerance);

  /// Takes the triangle as it is, with its marks as flags.
  explicit Polygon3(const TriangleRecord& triangle);

  /// Derives `plane` and `projected` from `vertices`.
  void update();

  size_t vertexCount() const { return vertices.size(); }
  /// The index counts round the ring.
  const Vec3& vertex(size_t index) const { return vertices[index % vertices.size()]; }
  /// With the first vertex once more at the end when `closed`.
  Vec3List vertexList(bool closed) const;
  /// The mean of the vertices, good to single precision. Not a number when there are none.
  Vec3 centroid() const { return singlePrecisionMean(vertices); }
  double radius() const;
  std::optional<Box3> box() const { return boxOfPoints(vertices); }
  /// Vertices below the plane pass, however far.
  bool noVertexAbovePlane() const;

  // These four work in the coordinates of `projected`.

  /// Positive for a counter-clockwise ring.
  double signedArea() const;
  /// Of the outline, the upper and the right side count as inside.
  bool containsProjected(const Vec3& point) const;
  /// Touching an edge, or passing through a vertex, is no crossing.
  bool boundaryCrosses(const Segment3& segment) const;
  /// Touching counts, and so does a missing projection.
  bool isSelfIntersecting() const;

  /// Whether the vertices from `first` on to `last`, closed to a ring of their own, turn one way
  /// only. A straight vertex counts as reflex.
  bool isConvexRun(size_t first, size_t last) const;
  bool isConvex() const;

  /// The flags stay with their vertices, and so pass to the neighbouring edge.
  void reverse();
  void rotateStart(size_t start);
  void translate(const Vec3& offset);
  /// Reverses the ring too, so that it turns the same way as before.
  void mirrorY();

  /// Turns the normal to the side of `referenceNormal`, and starts the ring in the middle of its
  /// highest stretch along `up`. A vertex is inserted there if need be.
  void alignStart(const Vec3& referenceNormal, const Vec3& up);

  /// Cuts the ring where it crosses itself, at most once on each edge: a figure of eight gives its
  /// two loops.
  std::vector<Polygon3> splitSelfIntersections() const;

  /// Splices a coplanar hole into the ring over a bridge that is walked there and back. Nothing
  /// changes when no bridge fits. The hole must lie clear of the ring, earlier bridges included.
  void mergeHole(const Polygon3& hole);

  /// Cuts a convex piece off along a chord inside the polygon. Empty when there is none.
  Polygon3 cutConvexPiece();
  /// They cover the polygon exactly, unless it crosses itself.
  std::vector<Polygon3> convexPieces() const;

  /// Removes a coplanar polygon, whichever way it runs: see `polygonDifference`.
  void subtract(const Polygon3& other, std::vector<Polygon3>& furtherPieces);

  Plane3 plane;  ///< Through the first vertex.
  Vec3List vertices;
  /// Each vertex as (a, b, 0) in the coordinate plane that faces the normal best.
  Vec3List projected;
  /// For the edge that starts at each vertex: true on the given outline, false for a chord or
  /// bridge.
  std::vector<bool> edgeFlags;

 private:
  /// Takes the points without those within `tolerance` of the one before, or within `angle` radians
  /// of a straight line. The first always stays. Two points alone get no plane and no projection.
  void build(const Vec3List& points, const std::vector<bool>& flags, double angle,
             double tolerance);

  Segment3 projectedEdge(size_t index) const;
  /// The last edge, of those not next to it, that touches or crosses the given one.
  std::optional<size_t> lastEdgeMeeting(size_t edge) const;
  /// Whether the straight way from a vertex to `target` sets out into the material and passes
  /// through no vertex. The material is on the ring's right as seen against `normal`.
  bool seesFromVertex(size_t index, const Vec3& target, const Vec3& normal) const;
  bool canCutOff(size_t first, size_t last) const;
  Polygon3 cutOff(size_t first, size_t last);
  void splice(size_t at, const Polygon3& hole, size_t holeStart);
};

/// The points as (a, b, 0) in the coordinate plane that faces the normal best.
Vec3List projectOnAxisPlane(const Vec3List& points, const Vec3& normal);

}  // namespace flenvik
