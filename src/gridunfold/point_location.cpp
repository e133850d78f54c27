/*
 * Places a point in space on the sample mesh. The nearest triangle is found first, and the point
 * is then dropped onto that triangle's plane, where a frame with 2D axes allows polygon and area
 * tests. One caller gets a face with its (u, v), the other a point in space drawn to edges and
 * vertices. Both take the snap distance from the mesh's tolerance, so they agree on what counts as
 * near.
 */
#include "gridunfold/point_location.h"

#include <algorithm>

#include "geometry/point_in_polygon.h"

namespace flenvik::gridunfold {
namespace {

/// Of the engine's tolerance: 0.001 on faces half a metre across, a fifth of a mesh square.
constexpr double kSnapShare = 100;

Vec3 toVec3(const ON_3dPoint& p) { return {p.x, p.y, p.z}; }

/// A triangle's own plane, with x along its first edge.
class TriangleFrame {
 public:
  // The fields are set in the order of their declaration: x reads vertices, and normal reads both,
  // so that order must stay. The cross product of two unit vectors is shorter than one unless they
  // are square to each other, hence the outer unitized.
  TriangleFrame(const TriangleCorners& triangle, double snapDistance)
      : snapDistance(snapDistance),
        vertices{triangle.vertex0, triangle.vertex1, triangle.vertex2},
        x(unitized(vertices[1] - vertices[0])),
        normal(unitized(ON_CrossProduct(x, unitized(vertices[2] - vertices[0])))) {}

  bool isDegenerate() const { return normal.LengthSquared() == 0; }

  /// The foot of the point, or a vertex that it comes near.
  ON_3dPoint snappedFootOf(const ON_3dPoint& point) const {
    ON_3dPoint foot = point - ON_DotProduct(point - vertices[0], normal) * normal;
    for (const ON_3dPoint& vertex : vertices) {
      // The vertex is copied unchanged, which lets isVertex compare for equality without a
      // tolerance.
      if (foot.DistanceTo(vertex) < snapDistance) foot = vertex;
    }
    return foot;
  }

  bool isVertex(const ON_3dPoint& point) const { return std::ranges::count(vertices, point) > 0; }

  // The second axis is normal x x, so vertex2 comes out with a positive y and the outline runs
  // counterclockwise. Corners (0,0,0), (4,0,0), (1,3,0) become (0,0), (4,0), (1,3).
  ON_2dPoint inPlane(const ON_3dPoint& point) const {
    const ON_3dVector offset = point - vertices[0];
    return ON_2dPoint(ON_DotProduct(offset, x), ON_DotProduct(offset, ON_CrossProduct(normal, x)));
  }

  UvPolyline outline() const {
    return {inPlane(vertices[0]), inPlane(vertices[1]), inPlane(vertices[2])};
  }

 private:
  double snapDistance;
  std::array<ON_3dPoint, 3> vertices;
  ON_3dVector x;
  ON_3dVector normal;
};

}  // namespace

// The search space is taken from the mesh's box at this moment, so the faces must be added before
// the locator is made.
PointLocator::PointLocator(const SampleMesh& mesh)
    : mesh(mesh), triangleTree(toVec3(mesh.sampleBox.m_min), toVec3(mesh.sampleBox.m_max)) {}

std::optional<TriangleCorners> PointLocator::nearestSampleTriangle(const ON_3dPoint& point) const {
  size_t nearest = 0;
  double best = kFarAway;
  int found = 0;
  // The growth asks once, and building the whole tree would cost more than all its cells.
  triangleTree.findNearestAmong(mesh, toVec3(point), nearest, best, found);
  if (found) return mesh.triangle(nearest);

  // When the search finds no triangle, all of them are walked. The strict comparison keeps the
  // lower number of two that are equally near.
  std::optional<TriangleCorners> nearestByCentroid;
  for (size_t k = 0; k < mesh.triangleCount(); ++k) {
    const TriangleCorners triangle = mesh.triangle(k);
    const double distance = triangle.centroid().DistanceTo(point);
    if (distance < best) {
      best = distance;
      nearestByCentroid = triangle;
    }
  }
  return nearestByCentroid;
}

SectionPoint PointLocator::locateOnSampleMesh(const ON_3dPoint& point) const {
  const std::optional<TriangleCorners> triangle = nearestSampleTriangle(point);
  if (!triangle) return {.point = point};
  if (const auto uv = barycentricUv(point, *triangle, kSnapShare * mesh.tolerance)) {
    return {*uv, point, triangle->faceIndex};
  }
  // Reached only for a degenerate triangle, which has no weights, so its first vertex stands in
  // for the point. A foot beside a sound triangle does not come here: it gets the first vertex's
  // (u, v) but keeps its own position.
  return {triangle->uv0, triangle->vertex0, triangle->faceIndex};
}

std::optional<ON_3dPoint> PointLocator::snapToSampleMesh(const ON_3dPoint& point) const {
  const std::optional<TriangleCorners> t = nearestSampleTriangle(point);
  if (!t) return std::nullopt;
  const double snapDistance = kSnapShare * mesh.tolerance;
  for (const ON_Line& edge : {ON_Line(t->vertex0, t->vertex1), ON_Line(t->vertex0, t->vertex2),
                              ON_Line(t->vertex1, t->vertex2)}) {
    double along = 0;
    edge.ClosestPointTo(point, &along);
    const ON_3dPoint foot = edge.PointAt(along);
    // The ends are left out because snappedFootOf deals with vertices below. The first edge that
    // is near enough wins, even if a later one is nearer.
    if (along > 0 && along < 1 && foot.DistanceTo(point) < snapDistance) return foot;
  }

  const TriangleFrame frame(*t, snapDistance);
  if (frame.isDegenerate()) return std::nullopt;
  const ON_3dPoint foot = frame.snappedFootOf(point);
  if (frame.isVertex(foot) || isPointInsidePolygon(frame.outline(), frame.inPlane(foot))) {
    return foot;
  }
  return std::nullopt;
}

std::optional<ON_2dPoint> barycentricUv(const ON_3dPoint& point, const TriangleCorners& triangle,
                                        double snapDistance) {
  const TriangleFrame frame(triangle, snapDistance);
  if (frame.isDegenerate()) return std::nullopt;
  const UvPolyline outline = frame.outline();
  const ON_2dPoint foot = frame.inPlane(frame.snappedFootOf(point));
  if (!isPointInsidePolygon(outline, foot)) return triangle.uv0;

  // A vertex's weight is the area left when the foot takes its place, as a share of the whole. In
  // the outline (0,0), (4,0), (1,3) of area 6, the foot (2,1) leaves 2.5 for vertex 1 and 2 for
  // vertex 2, so the weights are 5/12 and 1/3. The first vertex's 1/4 is implied by starting from
  // uv0.
  const auto weightOf = [&](int vertex) {
    UvPolyline part = outline;
    part[vertex] = foot;
    return std::abs(polygonSignedArea(part) / polygonSignedArea(outline));
  };
  return triangle.uv0 + (triangle.uv1 - triangle.uv0) * weightOf(1) +
         (triangle.uv2 - triangle.uv0) * weightOf(2);
}

}  // namespace flenvik::gridunfold
