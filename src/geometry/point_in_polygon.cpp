/*
 * Decides whether a point lies in a polygon by counting where the outline crosses a ray towards
 * +x: an odd count is inside. There are three counts, which differ in how they treat the outline
 * itself: one with a tolerance, and two exact ones that take opposite ends of an edge as part of
 * it. The triangle and quad tests first measure the distance to the outline in space, and only
 * then count in XY.
 */
#include "geometry/point_in_polygon.h"

#include <algorithm>
#include <array>

namespace flenvik {
namespace {

constexpr double kTriangleTolerance = 0.001;

/// Counts the crossings of a ray from `p` towards +x.
template <class Point>
PolygonSide classify(std::span<const Point> polygon, const Point& p, double tolerance,
                     PolygonSide onBoundary) {
  // An empty polygon skips the loop and is answered as outside.
  const size_t count = polygon.size();
  bool inside = false;
  for (size_t k = 0; k < count; ++k) {
    const Point& a = polygon[k];
    const Point& b = polygon[k + 1 < count ? k + 1 : 0];
    // The first test only spares most vertices the square root.
    if (std::abs(p.y - a.y) < tolerance && p.DistanceTo(a) < tolerance) return onBoundary;
    const auto [low, high] = std::minmax(a.y, b.y);
    if (p.y < low || p.y > high) continue;

    // At heights 0, 1, 2 for a, b, c and p.y = 1 the outline passes through and the count flips;
    // at 0, 1, 0 it only touches and does not.
    if (p.y == low || p.y == high) {
      // Through a vertex, the ray crosses only if the outline goes on to the other side.
      if (std::abs(p.y - b.y) < tolerance && b.x >= p.x) {
        const Point& c = polygon[(k + 2) % count];
        if (p.y >= std::min(a.y, c.y) && p.y <= std::max(a.y, c.y)) inside = !inside;
      }
      continue;
    }

    if (p.x > std::max(a.x, b.x)) continue;
    // Here p.y lies strictly between the two ends, so a nearly level edge is within tolerance in
    // height, and crossingX below never divides by zero.
    if (high - low < tolerance && p.x >= std::min(a.x, b.x)) return onBoundary;
    const bool upright = std::abs(a.x - b.x) < tolerance;
    const double x = upright ? a.x : crossingX(a, b, p.y);
    if (std::abs(p.x - x) < tolerance) return onBoundary;
    if (upright || x > p.x) inside = !inside;
  }
  return inside ? PolygonSide::kInside : PolygonSide::kOutside;
}

int pointInPolygonCrossings(std::span<const ON_2dPoint> polygon, const ON_2dPoint& p) {
  int crossings = 0;
  for (size_t k = 0; k < polygon.size(); ++k) {
    if (rayCrossesEdge(polygon[k], polygon[(k + 1) % polygon.size()], p)) ++crossings;
  }
  return crossings;
}

// Sums the cross products of neighbouring corners, which is twice the area: the unit square taken
// counter-clockwise gives 0 + 1 + 1 + 0 = 2, so 1.
template <class Point>
double signedArea(std::span<const Point> polygon) {
  double twice = 0;
  for (size_t k = 0; k < polygon.size(); ++k) {
    const Point& a = polygon[k];
    const Point& b = polygon[(k + 1) % polygon.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2;
}

// Beyond the end of an edge there is no foot, and a corner counts only within its tolerance. For
// corners (0,0), (1,0), (0,1) the point (-1,-1) gets 2.12, from the slanted edge, not the 1.41 to
// the nearest corner.
double distanceToOutline(std::span<const ON_3dPoint> corners, const ON_3dPoint& point,
                         double cornerTolerance) {
  double distance = kFarAway;
  for (size_t k = 0; k < corners.size(); ++k) {
    if (point.DistanceTo(corners[k]) < cornerTolerance) return 0;
    const ON_Line edge(corners[k], corners[(k + 1) % corners.size()]);
    double t = 0;
    edge.ClosestPointTo(point, &t);
    if (t > 0 && t < 1) distance = std::min(distance, point.DistanceTo(edge.PointAt(t)));
  }
  return distance;
}

// The distance takes in z but the count drops it, so a point far above the interior is still
// inside.
bool isOnOrInside(std::span<const ON_3dPoint> corners, const ON_3dPoint& point, double tolerance) {
  if (distanceToOutline(corners, point, tolerance) < tolerance) return true;
  UvPolyline polygon;
  for (const ON_3dPoint& corner : corners) polygon.emplace_back(corner.x, corner.y);
  return isPointInsidePolygon(std::move(polygon), ON_2dPoint(point.x, point.y));
}

}  // namespace

PolygonSide classifyPointInPolygon(std::span<const ON_2dPoint> polygon, const ON_2dPoint& point,
                                   double tolerance, PolygonSide onBoundary) {
  return classify(polygon, point, tolerance, onBoundary);
}

PolygonSide classifyPointInPolygon3d(std::span<const ON_3dPoint> polygon, const ON_3dPoint& point,
                                     double tolerance, PolygonSide onBoundary) {
  return classify(polygon, point, tolerance, onBoundary);
}

bool pointInPolygon(std::span<const ON_2dPoint> polygon, const ON_2dPoint& point) {
  return polygon.size() >= 3 && pointInPolygonCrossings(polygon, point) % 2 == 1;
}

bool pointInPolygonXY(std::span<const ON_3dPoint> polygon, const ON_3dPoint& point) {
  bool inside = false;
  for (size_t k = 0; k < polygon.size(); ++k) {
    const ON_3dPoint& a = polygon[k];
    const ON_3dPoint& b = polygon[(k + polygon.size() - 1) % polygon.size()];
    // An edge holds its lower end and not its upper one. With heights 0, 1, 2 and the ray at 1,
    // only the edge from 1 to 2 counts. A level edge never spans the ray, which keeps crossingX
    // from dividing by zero.
    const bool spansRay = (a.y <= point.y) != (b.y <= point.y);
    if (spansRay && point.x < crossingX(a, b, point.y)) inside = !inside;
  }
  return inside;
}

bool isPointInsidePolygon(UvPolyline polygon, const ON_2dPoint& point) {
  if (polygonSignedArea(polygon) < 0) std::ranges::reverse(polygon);
  return pointInPolygon(polygon, point);
}

double polygonSignedArea(std::span<const ON_2dPoint> polygon) { return signedArea(polygon); }

double polylineSignedAreaXY(std::span<const ON_3dPoint> polygon) { return signedArea(polygon); }

bool isPointInTriangle(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                       const ON_3dPoint& c) {
  return isOnOrInside(std::array{a, b, c}, point, kTriangleTolerance);
}

bool isPointInTriangleXY(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                         const ON_3dPoint& c) {
  if (distanceToTriangleEdges(point, a, b, c) < kTriangleTolerance) return true;
  // Reversing swaps the ends handed to crossingX, so one winding gives the same rounding for
  // either order of the corners.
  std::array corners{a, b, c};
  if (polylineSignedAreaXY(corners) < 0) std::ranges::reverse(corners);
  return pointInPolygonXY(corners, point);
}

// The corners must follow one another round the quad. With a tolerance of 0 the distance test
// never passes and the count alone decides.
bool isPointInQuad(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                   const ON_3dPoint& c, const ON_3dPoint& d, double tolerance) {
  return isOnOrInside(std::array{a, b, c, d}, point, tolerance);
}

double distanceToTriangleEdges(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                               const ON_3dPoint& c) {
  return distanceToOutline(std::array{a, b, c}, point, kTriangleTolerance);
}

}  // namespace flenvik
