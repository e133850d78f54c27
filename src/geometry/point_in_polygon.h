// Polygons in the XY plane or in (u, v). A polygon is an open list of vertices, in either order;
// the closing edge is implied.

#pragma once

#include <algorithm>
#include <span>

#include "geometry/points.h"

namespace flenvik {

enum class PolygonSide { kOutside = 0, kInside = 1, kBoundary = 2 };

/// Answers `onBoundary` within `tolerance` of a vertex, or of an edge as measured along x. A point
/// on an edge that is exactly level is not recognised as such.
PolygonSide classifyPointInPolygon(std::span<const ON_2dPoint> polygon, const ON_2dPoint& point,
                                   double tolerance,
                                   PolygonSide onBoundary = PolygonSide::kBoundary);

/// The same; only the distance to a vertex looks at z.
PolygonSide classifyPointInPolygon3d(std::span<const ON_3dPoint> polygon, const ON_3dPoint& point,
                                     double tolerance,
                                     PolygonSide onBoundary = PolygonSide::kBoundary);

/// Without a tolerance. On the outline, the first counts the upper and right edges as inside and
/// the second the lower and left ones.
bool pointInPolygon(std::span<const ON_2dPoint> polygon, const ON_2dPoint& point);
bool pointInPolygonXY(std::span<const ON_3dPoint> polygon, const ON_3dPoint& point);

/// The x at which the line through `a` and `b` has the height `y`.
template <class Point>
double crossingX(const Point& a, const Point& b, double y) {
  return (y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x;
}

/// Whether the ray from `p` towards +x crosses the edge from `a` to `b`, as `pointInPolygon` counts
/// it: the edge holds its upper end and not its lower one. Inline: each step of the growth asks
/// it of the edges near its corners.
inline bool rayCrossesEdge(const ON_2dPoint& a, const ON_2dPoint& b, const ON_2dPoint& p) {
  if (p.y <= std::min(a.y, b.y) || p.y > std::max(a.y, b.y) || p.x > std::max(a.x, b.x))
    return false;
  return a.x == b.x || p.x <= crossingX(a, b, p.y);
}

/// `pointInPolygon` on the polygon taken counter-clockwise, so that the rounding on its outline
/// does not depend on its order.
bool isPointInsidePolygon(UvPolyline polygon, const ON_2dPoint& point);

/// Positive when counter-clockwise.
double polygonSignedArea(std::span<const ON_2dPoint> polygon);
double polylineSignedAreaXY(std::span<const ON_3dPoint> polygon);

/// Inside as seen along z, or in space within 0.001 (`tolerance`) of the outline.
bool isPointInTriangle(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                       const ON_3dPoint& c);
bool isPointInTriangleXY(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                         const ON_3dPoint& c);
bool isPointInQuad(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                   const ON_3dPoint& c, const ON_3dPoint& d, double tolerance);

/// To the nearest foot strictly inside an edge, kFarAway without one, 0 within 0.001 of a corner.
double distanceToTriangleEdges(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                               const ON_3dPoint& c);

}  // namespace flenvik
