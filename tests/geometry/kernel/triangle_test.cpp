/*
 * Checks triangles and quadrilaterals as measured shapes and as a means to place a point: by
 * distance, by corner weights or by coordinates on a square. One right-angled triangle serves
 * several tests, and awkward input such as corners on one line must give a definite answer.
 */
#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/quad_corners.h"
#include "geometry/kernel/triangle_frame.h"
#include "geometry/kernel/triangle_record.h"

namespace flenvik::test {
namespace {

TriangleRecord rightTriangle() { return {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}; }

TEST(TriangleRecord, MeasuresItself) {
  TriangleRecord triangle(std::array<double, 9>{1, 2, 3, 3, 2, 3, 1, 2, 6});
  EXPECT_EQ(triangle.area(), 3);
  // The normal follows the right-hand rule: (2, 0, 0) x (0, 0, 3) points along -y.
  EXPECT_EQ(triangle.normal, Vec3(0, -1, 0));
  EXPECT_EQ(triangle.centroid(), Vec3(5, 6, 12) * 0.3333333432674408);
  // The normal lies along y, so y is left out: first come the three x values, then the three z
  // values, each times the factor 2.
  EXPECT_EQ(triangle.computeAxisCoords(2).axisCoords, (std::array<double, 6>{2, 6, 2, 6, 6, 12}));
  EXPECT_EQ(rightTriangle().computeAxisCoords(1).axisCoords,
            (std::array<double, 6>{0, 2, 0, 0, 0, 2}));
  EXPECT_EQ(boundsOfTriangles({triangle, rightTriangle()}), (Box3{{0, 0, 0}, {3, 2, 6}}));
}

TEST(TriangleRecord, LocatesPointsWhicheverWayItRuns) {
  const struct {
    Vec3 point;
    bool contained;
    double distance;
  } cases[] = {
      {{0.5, 0.5, -3}, true, 3},  {{1, 0, 0}, true, 0},   {{1, -0.05, 0}, true, 0.05},
      {{1, -0.2, 0}, false, 0.2}, {{-3, 1, 4}, false, 5}, {{-3, -4, 0}, false, 5},
  };
  for (const auto& triangle : {rightTriangle(), TriangleRecord({0, 2, 0}, {2, 0, 0}, {0, 0, 0})}) {
    for (const auto& [point, contained, distance] : cases) {
      EXPECT_EQ(triangle.containsPoint(point, 0.1), contained) << point;
      EXPECT_NEAR(triangle.distanceTo(point), distance, 1e-12) << point;
    }
  }
  // Corners on one line have no normal, and such a triangle must not claim the point.
  EXPECT_FALSE(TriangleRecord({0, 0, 0}, {1, 0, 0}, {2, 0, 0}).containsPoint({9, 9, 9}, 0));
}

TEST(TriangleRecord, MeetsSegmentsAndNeighbours) {
  const TriangleRecord triangle = rightTriangle();
  EXPECT_EQ(segmentHitsTriangle(triangle, {{0, 0, -1}, {1, 1, 1}}), Vec3(0.5, 0.5, 0));
  EXPECT_FALSE(segmentHitsTriangle(triangle, {{2, 2, -1}, {2, 2, 1}}));
  // A segment that starts in the plane is not a hit, even inside the triangle.
  EXPECT_FALSE(segmentHitsTriangle(triangle, {{0.5, 0.5, 0}, {1, 1, 1}}));

  EXPECT_TRUE(triangle.touchesCoplanar({{2, 0, 0}, {0, 2, 0}, {2, 2, 0}}));
  // Sharing an edge is not enough: the third corner leaves the plane. The last triangle lies in
  // the plane but apart.
  EXPECT_FALSE(triangle.touchesCoplanar({{2, 0, 0}, {0, 2, 0}, {2, 2, 1}}));
  EXPECT_FALSE(triangle.touchesCoplanar({{3, 0, 0}, {0, 3, 0}, {3, 3, 0}}));
}

TEST(TriangleFrame, KeepsTheWeightsOfTheNearestPlane) {
  const TriangleFrame ground({0, 0, 0}, {4, 0, 0}, {2, 4, 0});
  const TriangleFrame roof({0, 0, 5}, {4, 0, 5}, {0, 4, 5});
  const Vec3 point(2.5, 1, 2);
  TriangleFrame::Nearest best;
  roof.updateNearest(point, {1, 2, 3}, best);
  ground.updateNearest(point, {4, 5, 6}, best);
  // This offer is as close as the best one, and the earlier ids must stay. The roof is 3 away and
  // the ground 2, hence the squared distance of 4. The weights give back the point: 0.5 * 4 + 0.25
  // * 2 = 2.5 in x and 0.25 * 4 = 1 in y.
  ground.updateNearest(point, {7, 8, 9}, best);
  EXPECT_EQ(best.ids, (std::array{4, 5, 6}));
  EXPECT_EQ(best.weights, (std::array{0.25, 0.5, 0.25}));
  EXPECT_EQ(best.squaredDistance, 4);

  // Corners on one line would lead to a division by zero; the result is zero for both instead.
  const auto [s, t] = TriangleFrame({0, 0, 0}, {1, 1, 1}, {2, 2, 2}).barycentric(point);
  EXPECT_EQ(std::pair(s, t), std::pair(0.0, 0.0));
}

TEST(QuadCorners, MapsBothHalvesOntoTheSquare) {
  const QuadCorners trapezium({0, 0, 0}, {4, 0, 0}, {2, 2, 0}, {0, 2, 0});
  const std::pair<Vec3, QuadPlace> cases[] = {
      {{1, 0, 7}, {-0.5, -1}}, {{2, 2, 0}, {1, 1}}, {{3, 1, 0}, {1, 0}}, {{4, 2, 0}, {1e4, 1e4}}};
  for (const auto& [point, expected] : cases) {
    const auto [xi, eta] = quadParameters(trapezium, point);
    EXPECT_EQ(std::pair(xi, eta), std::pair(expected.xi, expected.eta)) << point;
  }
  // The area is (4 + 2) / 2 * 2 = 6, and the sum comes to sixteen times that.
  EXPECT_NEAR(trapezium.jacobianSum(), 16 * 6, 1e-12);
}

}  // namespace
}  // namespace flenvik::test
