/*
 * Builds polygons from small hand-made outlines and from random ones, and checks what each
 * operation leaves behind. The fixed cases compare exact corners, flags and areas; the random ones
 * check rules that hold for whatever outline comes up. A polygon carries its vertices, one edge
 * flag for each vertex, a plane and the vertices projected on an axis plane, and the operations
 * under test have to change these together. The convex-piece tests share one helper, which weighs
 * the pieces against the polygon they came from.
 */
#include "geometry/kernel/constants.h"
#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/polygon3.h"
#include "geometry/kernel/polyline_lists.h"

namespace flenvik::test {
namespace {

TEST(Polygon3, BuildsFromTrueCornersOnly) {
  const Vec3List plain = rectangle(0, 0, 2, 1);
  const Vec3List dented = inPlane({{0, 0}, {1, 0.1}, {2, 0}, {2, 1}, {0, 1}});
  const Vec3List startsMidway = inPlane({{1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}});
  // Repeated points, points a hair off the straight and a last point that closes on the first all
  // go. A dent of 0.1 stays, and so does the first point even where it is no corner: startsMidway
  // keeps (1, 0) on the side from (0, 0) to (2, 0). Two equal points leave nothing, while three
  // leave one.
  const std::pair<Vec3List, Vec3List> cases[] = {
      {inPlane({{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}), plain},
      {inPlane({{0, 0}, {1, 0.001}, {2, 0}, {2, 1}, {0, 1}}), plain},
      {inPlane({{0, 0}, {0, 0}, {2, 0}, {2, 1}, {0, 1}, {0.0005, 0}}), plain},
      {dented, dented},
      {startsMidway, startsMidway},
      {inPlane({{0, 0}, {1, 0}}), inPlane({{0, 0}, {1, 0}})},
      {inPlane({{1, 1}, {1, 1}}), {}},
      {inPlane({{1, 1}, {1, 1}, {1, 1}}), inPlane({{1, 1}})},
  };
  for (const auto& [points, corners] : cases) {
    EXPECT_TRUE(same(Polyline3(points).toPolygon().vertices, corners));
  }
}

TEST(Polygon3, FlagsFollowTheirVertices) {
  const Vec3List points = inPlane({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}});
  const std::uint8_t flags[] = {1, 1, 0, 7, 1};
  // The flag 7 counts as true. The vertex (1, 0) lies on a straight side, so it goes together with
  // one flag, and 1, 0, 7, 1 remain for the four corners.
  Polygon3 polygon(points.data(), points.size(), flags, 0, 0);
  EXPECT_EQ(polygon.edgeFlags, (std::vector{true, false, true, true}));
  // Five steps on four vertices are one step, so (2, 0) with its false flag comes first. Mirroring
  // negates y and reverses the order, which makes it the last vertex, and the shift by one lands
  // it at (2, 1). The flags are reversed in the same way as the vertices.
  polygon.rotateStart(5);
  polygon.mirrorY();
  polygon.translate({0, 1, 0});
  EXPECT_TRUE(same(polygon.vertexList(true), inPlane({{0, 1}, {0, 0}, {2, 0}, {2, 1}, {0, 1}})));
  EXPECT_EQ(polygon.edgeFlags, (std::vector{true, true, true, false}));

  // A flag of 256 comes out as false, since its low byte is zero, while 2 comes out as true.
  const TriangleRecord triangle(points[0], points[2], points[3], 1, 256, 2);
  EXPECT_EQ(Polygon3(triangle).edgeFlags, (std::vector{true, false, true}));
}

TEST(Polygon3, ProjectsOnAnAxisPlaneThatShowsIt) {
  const struct {
    Vec3 across, up, normal;
    double area;
  } cases[] = {
      {{2, 0, 0}, {0, 3, 0}, {0, 0, -1}, 6}, {{2, 0, 0}, {0, 0, 3}, {0, 1, 0}, 6},
      {{0, 2, 0}, {0, 0, 3}, {-1, 0, 0}, 6}, {{0, 2, 0}, {-3, 0, 3}, {-1, 0, -1}, 6},
      {{2, 0, 0}, {0, 3, 3}, {0, 1, -1}, 6},
  };
  for (const auto& [across, up, normal, area] : cases) {
    const Polygon3 polygon = polygonOf({{}, across, across + up, up});
    EXPECT_TRUE(samePoint(polygon.plane.normal, normal.unitized()));
    EXPECT_EQ(polygon.signedArea(), area) << normal;
    EXPECT_NEAR(polygon.radius(), (across + up).length() / 2, 1e-12);
    EXPECT_TRUE(polygon.noVertexAbovePlane());
  }
}

TEST(Polygon3, ContainsItsUpperAndRightSides) {
  // The lower and left sides do not belong to the square, so of two squares that share a side only
  // one claims a point on it. The points at y = 9 lie straight above the square and in line with
  // its corners and middle.
  const Polygon3 square(std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 0, 0);
  for (const Vec3& point : inPlane({{1, 1}, {1, 2}, {2, 1}})) {
    EXPECT_TRUE(square.containsProjected(point)) << point;
  }
  for (const Vec3& point : inPlane({{3, 1}, {1, 0}, {0, 1}, {1, 9}, {2, 9}, {0, 9}})) {
    EXPECT_FALSE(square.containsProjected(point)) << point;
  }
}

TEST(Polygon3, StartsInTheMiddleOfItsTop) {
  const Vec3List expected = inPlane({{5, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}});
  for (size_t variant = 0; variant < 8; ++variant) {
    Polygon3 square = polygonOf(rectangle(0, 0, 10, 10));
    if (variant >= 4) square.reverse();
    square.rotateStart(variant);
    // Whatever the start and the direction were, the result runs the way that fits the given
    // normal and begins at a new vertex halfway along the top side. The square thus grows to five
    // vertices, and the flag list has to grow with it.
    square.alignStart({0, 0, -1}, {0, 1, 0});
    EXPECT_TRUE(same(square.vertices, expected)) << variant;
    EXPECT_EQ(square.edgeFlags.size(), expected.size());
  }
  Polygon3 gable = polygonOf(inPlane({{0, 0}, {10, 0}, {3, 10}}));
  // One highest vertex needs no new point; the list is only turned to start there.
  gable.alignStart({0, 0, -1}, {0, 1, 0});
  EXPECT_TRUE(same(gable.vertices, inPlane({{3, 10}, {0, 0}, {10, 0}})));

  // A top that slopes by less than a fiftieth of the height counts as level.
  Polygon3 leaning = polygonOf(inPlane({{0, 0}, {10, 0}, {10, 10}, {0, 9.9}}));
  // The top rises by 0.1 over a height of 10, a hundredth, so its middle (5, 9.95) becomes the
  // start.
  leaning.alignStart({0, 0, -1}, {0, 1, 0});
  EXPECT_TRUE(samePoint(leaning.vertex(0), {5, 9.95, 0}));

  const Vec3 spot(5, 5, 5);
  Polygon3 collapsed(TriangleRecord(spot, spot, spot));
  // Three equal points have neither a height nor a normal, and the call must leave them as they
  // are.
  collapsed.alignStart({0, 0, -1}, {0, 1, 0});
  EXPECT_TRUE(same(collapsed.vertices, {spot, spot, spot}));
}

TEST(Polygon3, ABowTieSplitsIntoTwoTriangles) {
  // With equal loops it has no area, and so no normal.
  for (const double right : {2, 5}) {
    const Polygon3 tie = polygonOf(inPlane({{-2, -2}, {right, right}, {right, -right}, {-2, 2}}));
    EXPECT_TRUE(tie.isSelfIntersecting());
    // The edges cross at (0, 0). The first loop keeps the original start and passes through the
    // crossing; the second begins at it. With right = 5 the loops have the areas 4 and 25, so a
    // normal exists, and the split must work the same either way.
    const std::vector<Polygon3> loops = tie.splitSelfIntersections();
    ASSERT_EQ(loops.size(), 2U);
    EXPECT_TRUE(same(loops[0].vertices, inPlane({{-2, -2}, {0, 0}, {-2, 2}})));
    EXPECT_TRUE(same(loops[1].vertices, inPlane({{0, 0}, {right, right}, {right, -right}})));
  }
  EXPECT_FALSE(polygonOf(rectangle(0, 0, 1, 1)).isSelfIntersecting());
  // Two vertices give an edge and its way back, which lie on each other and count as an
  // intersection.
  EXPECT_TRUE(polygonOf(inPlane({{0, 0}, {1, 0}})).isSelfIntersecting());
}

TEST(Polygon3, BridgesToAHoleRoundItAndNotThroughIt) {
  Polygon3 plate = polygonOf(rectangle(0, 0, 9, 9));
  // The first bridge on offer, from (6, 6) to (0, 0), crosses no edge.
  plate.mergeHole(polygonOf(inPlane({{6, 6}, {6, 3}, {3, 3}, {3, 6}})));
  // The bridge from (9, 0) to (6, 6) is walked in both directions, so both its ends appear twice:
  // 4 + 4 + 2 = 10 vertices. The line to (0, 0) would run through the inside of the hole by way of
  // its corner (3, 3).
  EXPECT_TRUE(same(
      plate.vertices,
      inPlane({{0, 0}, {9, 0}, {6, 6}, {6, 3}, {3, 3}, {3, 6}, {6, 6}, {9, 0}, {9, 9}, {0, 9}})));
  // The two false flags belong to the bridge, once on the way in and once on the way out, so that
  // it does not count as outline.
  EXPECT_EQ(plate.edgeFlags,
            (std::vector{true, false, true, true, true, true, false, true, true, true}));
  EXPECT_EQ(plate.signedArea(), 72);
}

TEST(Polygon3, AHoleTakesTheAxisPlaneOfItsOutline) {
  const auto onSlope = [](Vec3List points, double rise) {
    // The offset of 20 keeps z well apart from x. Without it both axis planes would give almost
    // the same numbers at this slope, and a mixture of the two would go unnoticed.
    for (Vec3& point : points) point.z = 20 + rise * point.x;
    return polygonOf(points);
  };
  // Just either side of 45 degrees, so the two come with different axis planes.
  Polygon3 plate = onSlope(rectangle(0, 0, 9, 9), 1 + 1e-12);
  plate.mergeHole(onSlope(rectangle(3, 3, 6, 6), 1 - 1e-12));
  // Plate and hole run the same way here, so 81 - 9 = 72 comes out only if the merge turns the
  // hole round.
  EXPECT_NEAR(std::abs(plate.signedArea()), 72, 1e-9);
  EXPECT_TRUE(same(plate.projected, projectOnAxisPlane(plate.vertices, plate.plane.normal)));
}

/// The pieces are convex, run as the polygon does, and add up to its area.
testing::AssertionResult isCoveredByItsPieces(const Polygon3& polygon) {
  // Each piece is measured about the normal of the whole polygon and not its own, so a piece that
  // runs backwards shows up with a negative area.
  const Vec3& normal = polygon.plane.normal;
  double missing = areaAround(polygon, normal);
  for (const Polygon3& piece : polygon.convexPieces()) {
    if (!piece.isConvex()) return testing::AssertionFailure() << "a piece is not convex";
    const double area = areaAround(piece, normal);
    if (area <= 0) return testing::AssertionFailure() << "a piece has the area " << area;
    missing -= area;
  }
  if (std::abs(missing) < 1e-9) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "the area is off by " << missing;
}

TEST(ConvexPieces, CoverAnLFromEveryStartAndFlagOnlyItsOutline) {
  Polygon3 shape = polygonOf(inPlane({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
  for (size_t start = 0; start < shape.vertexCount(); ++start, shape.rotateStart(1)) {
    EXPECT_TRUE(isCoveredByItsPieces(shape)) << start;
    double outline = 0;
    for (const Polygon3& piece : shape.convexPieces()) {
      for (size_t k = 0; k < piece.vertexCount(); ++k) {
        // Cuts between pieces must carry a false flag, otherwise they would add to the outline of
        // 2 + 1 + 1 + 1 + 1 + 2 = 8. For the last k, vertex(k + 1) has to wrap to the first
        // vertex, or the closing edge would be missed.
        if (piece.edgeFlags[k]) outline += piece.vertex(k).distanceTo(piece.vertex(k + 1));
      }
    }
    EXPECT_EQ(outline, 8) << start;
  }
}

/// Columns of whole heights: many of its chords run through vertices or along edges.
Vec3List skyline(Dice& dice) {
  Vec3List points = inPlane({{0, 0}, {8, 0}});
  // The tops run from right to left, which closes the base into a counter-clockwise outline.
  // Neighbouring columns of equal height put the same point into the list twice.
  for (int x = 8; x > 0; --x) {
    const double height = 1 + dice.below(4);
    points.insert(points.end(), {Vec3(x, height, 0), Vec3(x - 1, height, 0)});
  }
  return points;
}

TEST(ConvexPieces, CoverRandomOutlines) {
  Dice dice;
  for (int round = 0; round < 1000; ++round) {
    // Even rounds take stars of 4 to 28 points, odd rounds take skylines. Each outline is tried
    // flat and again after a random motion, so that tilted planes are covered too.
    const Vec3List outline = round % 2 == 0 ? dice.star({}, 4 + round % 25, 1, 10) : skyline(dice);
    ASSERT_TRUE(isCoveredByItsPieces(polygonOf(outline))) << round;
    ASSERT_TRUE(isCoveredByItsPieces(polygonOf(moved(outline, dice.motion())))) << round;
  }
}

bool liesOnABridge(const Polygon3& hole, const Polygon3& plate) {
  // Once a hole has been merged, its bridge is part of the plate's outline, and this finds a later
  // hole that would lie across it.
  return std::ranges::any_of(polylineSegments({Polyline3(plate.projected)}),
                             [&](const Segment3& edge) { return hole.boundaryCrosses(edge); });
}

TEST(ConvexPieces, CoverAPlateAndLeaveItsHolesOpen) {
  Dice dice;
  for (int round = 0; round < 300; ++round) {
    // The plate and its holes share one motion, which keeps them in a common plane.
    const Matrix4 motion = dice.motion();
    Polygon3 plate = polygonOf(moved(dice.star({}, 12, 8, 12), motion));
    double area = areaAround(plate, plate.plane.normal);
    for (const Vec3& centre : inPlane({{-3, 0}, {3, 0}, {0, 4}})) {
      const Polygon3 hole = polygonOf(moved(dice.star(centre, 6, 0.5, 2), motion));
      // A skipped hole changes neither the plate nor the expected area.
      if (liesOnABridge(hole, plate)) continue;
      plate.mergeHole(hole);
      area -= areaAround(hole, plate.plane.normal);
    }
    ASSERT_NEAR(areaAround(plate, plate.plane.normal), area, 1e-9) << round;
    ASSERT_TRUE(isCoveredByItsPieces(plate)) << round;
  }
}

TEST(Polygon3, ScribblesLeaveItsListsInStep) {
  Dice dice;
  for (int round = 0; round < 3000; ++round) {
    // Rounds alternate between an angle limit of zero and one of a degree. The calls that follow
    // work on the same polygon, so each one meets the state left by the one before.
    Polygon3 polygon(dice.scribble(1), round % 2 * kOneDegree, kCoincidence);
    polygon.mergeHole(polygonOf(dice.scribble(0.7)));
    polygon.alignStart({0, 0, 1}, dice.point(1));
    std::vector<Polygon3> results = polygon.splitSelfIntersections();
    for (const Polygon3& piece : polygon.convexPieces()) results.push_back(piece);
    polygon.rotateStart(3);
    results.push_back(polygon);
    for (const Polygon3& result : results) {
      ASSERT_EQ(result.edgeFlags.size(), result.vertexCount());
      // Below three vertices there may be no projection. The area must still be a finite number,
      // even where a scribble has collapsed and offers no usable normal.
      ASSERT_TRUE(result.vertexCount() < 3 || result.projected.size() == result.vertexCount());
      ASSERT_TRUE(std::isfinite(result.signedArea()));
    }
  }
}

}  // namespace
}  // namespace flenvik::test
