/*
 * Checks polygon subtraction against hand-worked rings, areas found by separate clipping, and
 * random scribbles. All but the layered case go through one helper, which puts the polygon cut in
 * place ahead of the pieces split off it, so index 0 is what became of the polygon itself. Where
 * no cut can be made, the tests want the polygon back unchanged, not an empty result.
 */
#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/polygon_difference.h"

namespace flenvik::test {
namespace {

/// What becomes of the polygon itself, then the further pieces.
std::vector<Polygon3> difference(Polygon3 polygon, const Polygon3& cutter) {
  std::vector<Polygon3> pieces;
  polygon.subtract(cutter, pieces);
  pieces.insert(pieces.begin(), polygon);
  return pieces;
}

double totalArea(const std::vector<Polygon3>& pieces, const Vec3& normal) {
  double area = 0;
  for (const Polygon3& piece : pieces) area += areaAround(piece, normal);
  return area;
}

/// Of the part of an outline that lies in a convex counter-clockwise window, by clipping.
double areaWithin(Vec3List outline, const Vec3List& window) {
  for (size_t w = 0; w < window.size(); ++w) {
    const Vec3 side = window[(w + 1) % window.size()] - window[w];
    // Up crossed with a side points to its left, the inside of a counter-clockwise window: side
    // (1, 0, 0) gives (0, 1, 0).
    const Plane3 wall(Vec3(0, 0, 1).cross(side), window[w]);
    Vec3List kept;
    for (size_t k = 0; k < outline.size(); ++k) {
      const Segment3 edge(outline[k], outline[(k + 1) % outline.size()]);
      if (wall.signedDistance(edge.start) >= 0) kept.push_back(edge.start);
      // With both flags false a meeting at the segment's end is no crossing, so a corner on the
      // wall comes in once, as the start of the next edge.
      if (const auto crossing = wall.intersectSegment(edge, false, false))
        kept.push_back(*crossing);
    }
    outline = kept;
  }
  Polygon3 clipped;
  clipped.vertices = outline;
  return areaAround(clipped, {0, 0, -1});
}

TEST(PolygonDifference, CutsASquare) {
  const Vec3List square = rectangle(0, 0, 40, 40);
  // Rings are compared in order, so the starting vertex counts. In the snapped case the side from
  // (60, 20) to (20, 45) climbs 25 over 40, hence the meetings (40, 32.5) and (28, 40).
  const struct {
    const char* name;
    Vec3List cutter;
    std::vector<Vec3List> pieces;
  } cases[] = {
      {"notch",
       rectangle(20, 10, 60, 30),
       {inPlane({{40, 30}, {40, 40}, {0, 40}, {0, 0}, {40, 0}, {40, 10}, {20, 10}, {20, 30}})}},
      {"strip",
       rectangle(10, -10, 30, 50),
       {rectangle(30, 0, 40, 40), inPlane({{10, 40}, {0, 40}, {0, 0}, {10, 0}})}},
      {"corner snapped onto the square's",
       inPlane({{40.05, 40.05}, {60, 20}, {20, 45}}),
       {inPlane({{28, 40}, {0, 40}, {0, 0}, {40, 0}, {40, 32.5}})}},
      {"apart", rectangle(50, 0, 60, 40), {square}},
      {"inside", rectangle(10, 10, 30, 30), {square}},
      {"covering", rectangle(-10, -10, 50, 50), {square}},
      {"touching", inPlane({{40, 20}, {60, 10}, {60, 30}}), {square}},
  };
  for (const auto& [name, cutter, expected] : cases) {
    SCOPED_TRACE(name);
    const std::vector<Polygon3> pieces = difference(polygonOf(square), polygonOf(cutter));
    ASSERT_EQ(pieces.size(), expected.size());
    for (size_t k = 0; k < pieces.size(); ++k) EXPECT_TRUE(same(pieces[k].vertices, expected[k]));
  }
}

TEST(PolygonDifference, LeavesAFigureOfTheSizeOfTheSnapDistance) {
  // The notch case at a tenth of its size: the meetings (4, 1) and (4, 3) lie only 1 from a
  // corner.
  const Polygon3 square = polygonOf(rectangle(0, 0, 4, 4));
  EXPECT_EQ(difference(square, polygonOf(rectangle(2, 1, 6, 3)))[0].vertices, square.vertices);
}

TEST(PolygonDifference, AMeetingNearAVertexMovesToItWhereverTheRingsStart) {
  // The strip's left side passes 1 from the corner (0, 0).
  Polygon3 square = polygonOf(rectangle(0, 0, 40, 40));
  Polygon3 strip = polygonOf(inPlane({{-1.25, -10}, {30, -10}, {30, 50}, {12.25, 50}}));
  // The square turns each time and the strip every fourth, so 16 variants cover every pair of
  // starts.
  for (int variant = 0; variant < 16; ++variant) {
    square.rotateStart(1);
    if (variant % 4 == 0) strip.rotateStart(1);
    const std::vector<Polygon3> pieces = difference(square, strip);
    EXPECT_EQ(pieces.size(), 2U);
    // The move bends that side, which can shift its other meeting by 0.2.
    EXPECT_NEAR(totalArea(pieces, square.plane.normal), 200 + 400, 4.001);
  }
}

TEST(PolygonDifference, LeavesTheAreaThatClippingDoes) {
  Dice dice;
  for (int round = 0; round < 500; ++round) {
    // So large that no meeting falls within the snap distance of a vertex.
    const Vec3List outline = dice.star({}, 5 + round % 12, 2e6, 9e6);
    // Equal radii keep the window convex, as the clipping needs. It can't cover the outline's
    // centre, 8e6 away, and its first corner has an x of at least 12.9e6, beyond the outline's
    // reach of 9e6. So neither ring holds the other, a case in which the polygon would stay whole.
    const Vec3List window = dice.star({8e6, 0, 0}, 4 + round % 3, 7e6, 7e6);
    const Matrix4 motion = dice.motion();
    const Polygon3 polygon = polygonOf(moved(outline, motion));
    const double whole = areaAround(polygon, polygon.plane.normal);
    const auto pieces = difference(polygon, polygonOf(moved(window, motion)));
    ASSERT_NEAR(totalArea(pieces, polygon.plane.normal), whole - areaWithin(outline, window),
                1e-9 * whole)
        << round;
  }
}

TEST(PolygonDifference, SubtractsTheCuttersShadowInEachPlane) {
  std::vector<Polygon3> layers(3, polygonOf(rectangle(0, 0, 40, 40)));
  layers[1].translate({100, 0, 0});
  layers[2].translate({0, 0, 25});
  subtractFromAll(polygonOf(rectangle(10, -10, 35, 50)), layers);

  // Each layer keeps its place with its first piece, 5 * 40 = 200, and the second pieces, 10 * 40
  // = 400, follow at the end in layer order. The layer at x = 100 is out of the cutter's reach.
  const std::pair<double, double> areasAndHeights[] = {
      {200, 0}, {1600, 0}, {200, 25}, {400, 0}, {400, 25}};
  ASSERT_EQ(layers.size(), std::size(areasAndHeights));
  for (size_t k = 0; k < layers.size(); ++k) {
    EXPECT_NEAR(layers[k].signedArea(), areasAndHeights[k].first, 1e-9) << k;
    EXPECT_NEAR(layers[k].vertex(2).z, areasAndHeights[k].second, 1e-9) << k;
  }
}

TEST(PolygonDifference, LeavesThePolygonWhenTheWalkGoesAstray) {
  const std::pair<Vec3List, Vec3List> cases[] = {
      // The walk never comes back to its start.
      {inPlane({{5, 3}, {7, 8}, {5, 5}}), inPlane({{10, 3}, {0, 4}, {2, 10}})},
      // Two crossings and a touch: the walk takes in the cutter's corners outside.
      {rectangle(0, 0, 40, 40), inPlane({{25, 20}, {70, 10}, {50, 70}, {20, 40}, {50, 50}})},
      // Inserted points keep making new meetings.
      {inPlane({{1, 4}, {5, 7}, {5, 8}}), inPlane({{4, 8}, {8, 3}, {0, 11}})},
  };
  for (const auto& [outline, cutter] : cases) {
    const std::vector<Polygon3> pieces = difference(polygonOf(outline), polygonOf(cutter));
    ASSERT_EQ(pieces.size(), 1U);
    // Compared exactly: no inserted or moved point may stay behind in the ring.
    EXPECT_EQ(pieces[0].vertices, outline);
  }
}

TEST(PolygonDifference, EndsOnScribblesAndNeverLosesThePolygon) {
  Dice dice;
  for (int round = 0; round < 20000; ++round) {
    const double spacing = dice.between(0.05, 6);
    const Polygon3 polygon = polygonOf(dice.scribble(spacing));
    // On even rounds both rings share one grid, so corners and sides often coincide.
    const Polygon3 cutter = polygonOf(dice.scribble(round % 2 == 0 ? spacing : 3));
    for (const Polygon3& piece : difference(polygon, cutter)) {
      // A scribble may have fewer than three points itself; only then may a piece be that small.
      ASSERT_TRUE(piece.vertexCount() >= 3 || piece.vertices == polygon.vertices) << round;
      ASSERT_EQ(piece.edgeFlags.size(), piece.vertexCount());
    }
  }
}

}  // namespace
}  // namespace flenvik::test
