/*
 * Checks that the point-in-polygon functions, in UV and in space, agree on points clear of the
 * outline, whichever way round the polygon runs. The other tests cover points on or near an
 * outline, where the answer depends on a tolerance, on the function asked or on a band round a
 * triangle or quad.
 */
#include "geometry/point_in_polygon.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace flenvik::test {
namespace {

TEST(PointInPolygon, EveryTestKnowsANotchedDiamondEitherWayRound) {
  // The rays of the points at y = 0 run through vertices, those at y = 4 graze one.
  UvPolyline polygon{ON_2dPoint(0, -4), ON_2dPoint(4, 0), ON_2dPoint(0, 4),
                     ON_2dPoint(-2, 2), ON_2dPoint(0, 1), ON_2dPoint(-4, 0)};
  const UvPolyline inside{ON_2dPoint(0, 0), ON_2dPoint(1, 1), ON_2dPoint(0, 2),
                          ON_2dPoint(-3, -0.5)};
  // (-1, 1) lies in the notch: at x = -1 the notch is open from y = 0.75 to 1.5.
  const UvPolyline outside{ON_2dPoint(-5, 0), ON_2dPoint(5, 0),  ON_2dPoint(-1, 4),
                           ON_2dPoint(-1, 1), ON_2dPoint(-3, 2), ON_2dPoint(3, 3)};
  // The full diamond has area 32 and the notch takes 3. The sign is positive for the
  // counter-clockwise first pass and turns with the reversal that ends it.
  for (const double area : {29, -29}) {
    Polyline lifted;
    // The polygon lies at z = 5 and the points at z = 0, so the answers must not depend on height.
    for (const auto& vertex : polygon) lifted.emplace_back(vertex.x, vertex.y, 5);
    EXPECT_EQ(polygonSignedArea(polygon), area);
    EXPECT_EQ(polylineSignedAreaXY(lifted), area);

    for (const bool expected : {true, false}) {
      const auto side = expected ? PolygonSide::kInside : PolygonSide::kOutside;
      for (const auto& point : expected ? inside : outside) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y << " in area " << area);
        EXPECT_EQ(pointInPolygon(polygon, point), expected);
        EXPECT_EQ(isPointInsidePolygon(polygon, point), expected);
        EXPECT_EQ(pointInPolygonXY(lifted, ON_3dPoint(point.x, point.y, 0)), expected);
        EXPECT_EQ(classifyPointInPolygon(polygon, point, 1e-6), side);
        EXPECT_EQ(classifyPointInPolygon3d(lifted, ON_3dPoint(point.x, point.y, 0), 1e-6), side);
      }
    }
    std::ranges::reverse(polygon);
  }
}

TEST(PointInPolygon, OutlineHasItsOwnAnswer) {
  const UvPolyline polygon{ON_2dPoint(0, 0), ON_2dPoint(2, 0), ON_2dPoint(1, 1), ON_2dPoint(0, 1)};
  // A corner, a point 5e-7 outside the left side, and one on the slanted side.
  for (const ON_2dPoint& point :
       UvPolyline{ON_2dPoint(0, 0), ON_2dPoint(-5e-7, 0.5), ON_2dPoint(1.5, 0.5)}) {
    EXPECT_EQ(classifyPointInPolygon(polygon, point, 1e-6), PolygonSide::kBoundary);
  }
  EXPECT_EQ(classifyPointInPolygon(polygon, ON_2dPoint(0.5, 0), 1e-6), PolygonSide::kInside);
  EXPECT_FALSE(pointInPolygon({}, ON_2dPoint(0, 0)));

  // Without a tolerance, two polygons that share a side do not both claim it.
  const Polyline inSpace{ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0), ON_3dPoint(1, 1, 0),
                         ON_3dPoint(0, 1, 0)};
  // Each function claims just one of the two level sides: pointInPolygon the upper,
  // pointInPolygonXY the lower.
  for (const double y : {0, 1}) {
    EXPECT_EQ(pointInPolygon(polygon, ON_2dPoint(0.5, y)), y == 1);
    EXPECT_EQ(pointInPolygonXY(inSpace, ON_3dPoint(0.5, y, 0)), y == 0);
  }
}

TEST(PointInPolygon, TrianglesAndQuadsHaveABand) {
  const ON_3dPoint a(0, 0, 0), b(0, 1, 0), c(1, 0, 0);
  // Over the triangle's inside, height does not count. Beside it, distance in space does: 0.0009
  // is accepted, but 0.0009 both sideways and up, about 0.00127, is not.
  for (const auto test : {isPointInTriangle, isPointInTriangleXY}) {
    EXPECT_TRUE(test(ON_3dPoint(0.2, 0.2, 9), a, b, c));
    EXPECT_TRUE(test(ON_3dPoint(0.5, -0.0009, 0), a, b, c));
    EXPECT_FALSE(test(ON_3dPoint(0.5, -0.0009, 0.0009), a, b, c));
  }
  EXPECT_TRUE(isPointInQuad(ON_3dPoint(1.05, 0.5, 0), a, b, ON_3dPoint(1, 1, 0), c, 0.1));
  EXPECT_FALSE(isPointInQuad(ON_3dPoint(1.15, 0.5, 0), a, b, ON_3dPoint(1, 1, 0), c, 0.1));
  EXPECT_EQ(distanceToTriangleEdges(ON_3dPoint(0.5, -0.25, 0), a, b, c), 0.25);
  // The point's perpendicular foot misses all three sides, and the distance to the nearest corner
  // is not given instead.
  EXPECT_EQ(distanceToTriangleEdges(ON_3dPoint(3, -1, 0), a, b, c), kFarAway);
}

}  // namespace
}  // namespace flenvik::test
