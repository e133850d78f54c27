/*
 * Checks on small flat sheets how a pattern's next corner is placed: by a step over the mesh, by
 * translation from neighbouring cells, or from two neighbours at once. Each expected point can be
 * worked out by hand, and beside it the tests ask whether the corner counts as lying on the
 * surface. A stepper is built from the mesh, the outlines and a step length, and the outlines
 * matter because a mesh may run on beyond them. The last tests cover the mending of missing
 * corners and the plane crossings of polylines.
 */
#include "gridunfold/stepping.h"

#include "gridunfold/fixtures.h"
#include "gridunfold/off_surface.h"
#include "gridunfold/polyline_crossings.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

const ON_3dVector kX(1, 0, 0);
const ON_3dVector kY(0, 1, 0);

TEST(Stepping, FollowsTheSurfaceAndGoesStraightOnPastItsEdge) {
  Sheet sheet;  // A floor that is trimmed at y = 0.8, and a wall at x = 1.
  sheet.add(flatSquare, 8,
            {ON_2dPoint(0, 0), ON_2dPoint(1, 0), ON_2dPoint(1, 0.8), ON_2dPoint(0, 0.8)});
  sheet.add([](double u, double v) { return ON_3dPoint(1, v, u); }, 8);
  const SurfaceStepper stepper(sheet.mesh, sheet.outlines, 0.25);
  const ON_3dVector rising(-0.8, 0, 0.6);

  // The step is measured straight from the start, not along the surface: over the crease, 0.2
  // across and 0.15 up make 0.25. Past an edge the corner goes straight on and is marked as off
  // the surface. With 0.1 of floor left, the floor leads and the rising direction is ignored: 0.1
  // - 0.25 = -0.15 at height 0. With 0.005 left, the given direction leads: 0.005 - 0.8 * 0.25 =
  // -0.195, and 0.6 * 0.25 = 0.15 up.
  const struct {
    const char* what;
    ON_3dPoint start;
    ON_3dVector direction;
    ON_3dPoint expected;
    bool onSurface;
  } cases[] = {
      {"within a face", ON_3dPoint(0.3, 0.3, 0), kX, ON_3dPoint(0.55, 0.3, 0), true},
      {"onto a vertex", ON_3dPoint(0.25, 0.25, 0), kX, ON_3dPoint(0.5, 0.25, 0), true},
      {"onto the outline", ON_3dPoint(0.3, 0.55, 0), kY, ON_3dPoint(0.3, 0.8, 0), true},
      {"over a crease", ON_3dPoint(0.8, 0.3, 0), kX, ON_3dPoint(1, 0.3, 0.15), true},
      {"from a right-angled crease", ON_3dPoint(1, 0.3, 0), kX, ON_3dPoint(1, 0.3, 0.25), true},
      {"beyond the outline", ON_3dPoint(0.3, 0.7, 0), kY, ON_3dPoint(0.3, 0.95, 0), false},
      {"beyond the mesh", ON_3dPoint(0.1, 0.3, 0), -kX, ON_3dPoint(-0.15, 0.3, 0), false},
      {"led by the rest of the face", ON_3dPoint(0.1, 0.3, 0), rising, ON_3dPoint(-0.15, 0.3, 0),
       false},
      {"too little left to lead", ON_3dPoint(0.005, 0.3, 0), rising, ON_3dPoint(-0.195, 0.3, 0.15),
       false},
      {"from a hair beside the mesh's edge", ON_3dPoint(0.3, 1 - 1e-9, 1e-9), kY,
       ON_3dPoint(0.3, 1.25, 0), false},
  };
  for (const auto& [what, start, direction, expected, onSurface] : cases) {
    // The cutting plane is upright and holds the direction. For `rising` this normal is 0.8 long
    // and is passed on unscaled.
    const ON_3dVector normal = ON_CrossProduct(direction, ON_3dVector::ZAxis);
    const PlacedCorner corner = stepper.stepOnSurface({.point = start}, normal, direction);
    EXPECT_TRUE(isAt(corner.where.point, expected, 1e-8)) << what;
    EXPECT_EQ(corner.onSurface, onSurface) << what;
  }
}

TEST(Stepping, ClimbsAWallThatIsCoarselyMeshedBeyondItsCrease) {
  Sheet sheet;
  sheet.add(flatSquare);
  // The wall's mesh is a single square from z = -0.5 to 0.5, and the outline keeps the half above
  // the floor. At y = 0.33 the cut changes triangles at z = -0.17, so one segment runs from there
  // to 0.5, straight through the start on the crease.
  sheet.add([](double u, double v) { return ON_3dPoint(1, v, u - 0.5); }, 1,
            {ON_2dPoint(0.5, 0), ON_2dPoint(1, 0), ON_2dPoint(1, 1), ON_2dPoint(0.5, 1)});
  const SurfaceStepper stepper(sheet.mesh, sheet.outlines, 0.05);
  // The direction points square into the wall, so it favours neither up nor down. The outline
  // decides: the corner must rise to 0.05, not sink into the trimmed half.
  const PlacedCorner corner = stepper.stepOnSurface({.point = ON_3dPoint(1, 0.33, 0)}, kY, kX);
  EXPECT_TRUE(isAt(corner.where.point, ON_3dPoint(1, 0.33, 0.05)) && corner.onSurface);
}

TEST(Stepping, EndThatCoincidesWithTheStartGivesNoDirection) {
  Sheet sheet;
  sheet.add(flatSquare);
  const SurfaceStepper stepper(sheet.mesh, sheet.outlines, 0.1);
  // One end lies behind the start, and the other is ahead by only 1e-12, which is rounding and no
  // direction to go on.
  SectionLines lines{.segmentLists = {{{{.point = ON_3dPoint(-0.1, 0, 0)},
                                        {.point = ON_3dPoint(1e-12, 1e-9, 0)}}}}};
  EXPECT_FALSE(stepper.farthestForwardEndPoint(lines, 0.1, ON_3dPoint(0, 0, 0), kX));

  lines.segmentLists.push_back(
      {{{.point = ON_3dPoint(0.05, 0, 0)}, {.point = ON_3dPoint(0.2, 0, 0)}}});
  // The end at 0.2 lies beyond the length of 0.1 that is passed in, which leaves 0.05 as the
  // farthest.
  EXPECT_EQ(stepper.farthestForwardEndPoint(lines, 0.1, ON_3dPoint(0, 0, 0), kX),
            ON_3dPoint(0.05, 0, 0));
}

TEST(Stepping, EveryCornerFollowsFromEitherOfItsNeighboursAndFromBoth) {
  constexpr double kStep = 0.07;
  Sheet sheet;
  sheet.add(flatSquare);
  const SurfaceStepper stepper(sheet.mesh, sheet.outlines, kStep);
  // A cell i columns to the right and j rows above the middle one, sharing whole sides with its
  // neighbours, so each corner of the middle cell is known beforehand.
  const auto cellAt = [](int i, int j) {
    return rectangleCell(0.44 + i * kStep, 0.45 + j * kStep, kStep, kStep);
  };
  const UnfoldCell cell = cellAt(0, 0);
  const UnfoldCell above = cellAt(0, 1), left = cellAt(-1, 0);
  const UnfoldCell right = cellAt(1, 0), below = cellAt(0, -1);

  // Each corner with either neighbour that can lead to it, then with both. The cells are held by
  // pointer and outlive the loop.
  const std::pair<Corner, Neighbours> cases[] = {{kUpperRight, {.below = &below}},
                                                 {kUpperRight, {.left = &left}},
                                                 {kUpperLeft, {.below = &below}},
                                                 {kUpperLeft, {.right = &right}},
                                                 {kLowerLeft, {.above = &above}},
                                                 {kLowerLeft, {.right = &right}},
                                                 {kLowerRight, {.above = &above}},
                                                 {kLowerRight, {.left = &left}},
                                                 {kUpperRight, {.left = &left, .below = &below}},
                                                 {kUpperLeft, {.right = &right, .below = &below}},
                                                 {kLowerLeft, {.above = &above, .right = &right}},
                                                 {kLowerRight, {.above = &above, .left = &left}}};
  for (const auto& [target, neighbours] : cases) {
    const Corner base = mirrored(target, Side::kLeft);
    const auto stepped = stepper.calcNextPoint_with_vector(cell, neighbours, base, target).value();
    // Translation is given no mesh, so its corner never counts as on the surface, even where it
    // falls on the sheet.
    const auto translated = calcNextPoint_by_translation(neighbours, base, target).value();
    EXPECT_TRUE(isAt(stepped.where.point, cell.corners[target]) && stepped.onSurface) << target;
    EXPECT_TRUE(isAt(translated.where.point, cell.corners[target]) && !translated.onSurface)
        << target;

    // Those neighbours touch the opposite corner, and so cannot place it.
    EXPECT_FALSE(stepper.calcNextPoint_with_vector(cell, neighbours, base, diagonalTo(target)));
    EXPECT_FALSE(calcNextPoint_by_translation(neighbours, base, diagonalTo(target)));
  }
}

TEST(Stepping, CornerBetweenTwoNeighboursKeepsTheirShearAndTrustsTheKneeOnTheSurface) {
  Sheet sheet;
  sheet.add(flatSquare);
  const SurfaceStepper stepper(sheet.mesh, sheet.outlines, 0.1);
  // Builds the two neighbours of a cell whose lower left corner is (x, 0.45), and moves the corner
  // that each shares with it next to the wanted one. A knee counts as on the surface when its z is
  // 0.
  const auto cornerWith = [&](double x, const ON_3dPoint& kneeV, const ON_3dPoint& kneeH) {
    UnfoldCell below = rectangleCell(x, 0.35, 0.1, 0.1);
    UnfoldCell left = rectangleCell(x - 0.1, 0.45, 0.1, 0.1);
    below.corners.place(kUpperRight, PlacedCorner{{.point = kneeV}, kneeV.z == 0});
    left.corners.place(kUpperRight, PlacedCorner{{.point = kneeH}, kneeH.z == 0});
    return stepper.calcCornerFromTwoNeighbours(kUpperRight, below, left).where.point;
  };
  // The left knee is sheared by 0.03, from 0.42 to 0.45. The corner takes the same shear: 0.52 +
  // 0.03 = 0.55.
  EXPECT_TRUE(isAt(cornerWith(0.42, ON_3dPoint(0.52, 0.45, 0), ON_3dPoint(0.45, 0.55, 0)),
                   ON_3dPoint(0.55, 0.55, 0)));
  // The lower knee is off the surface, so completing the parallelogram would give (1.01, 0.55,
  // 0.06). The corner goes one step from the other knee instead: 0.93 + 0.1 = 1.03, level with the
  // sheet.
  EXPECT_TRUE(isAt(cornerWith(0.93, ON_3dPoint(1.01, 0.45, 0.06), ON_3dPoint(0.93, 0.55, 0)),
                   ON_3dPoint(1.03, 0.55, 0)));
}

TEST(Stepping, StoredLineNearACornerTakesItOffTheSurface) {
  Sheet sheet;
  sheet.add(flatSquare);
  SurfaceStepper stepper(sheet.mesh, sheet.outlines, 0.1);
  const UnfoldCell below = rectangleCell(0.45, 0.35, 0.1, 0.1);
  const UnfoldCell left = rectangleCell(0.35, 0.45, 0.1, 0.1);
  // Each call replaces the stored line, so the cases do not add up. The corner itself falls at
  // (0.55, 0.55).
  const auto isOnSurfaceWith = [&](const Polyline& line) {
    stepper.storedLines = {line};
    return stepper.calcCornerFromTwoNeighbours(kUpperRight, below, left).onSurface;
  };
  const Polyline throughCorner{ON_3dPoint(0.5, 0.5, 0), ON_3dPoint(0.6, 0.6, 0)};
  // Stored lines are ignored until `checkStoredLines` is set.
  EXPECT_TRUE(isOnSurfaceWith(throughCorner));
  stepper.checkStoredLines = true;
  EXPECT_FALSE(isOnSurfaceWith(throughCorner));
  // This line runs 0.1 above the corner, about 0.07 from it at its nearest, and leaves it alone.
  EXPECT_TRUE(isOnSurfaceWith({ON_3dPoint(0.5, 0.6, 0), ON_3dPoint(0.6, 0.7, 0)}));
}

TEST(OffSurface, RespacingMendsTheWorseSideOfAnIsolatedCorner) {
  GrowingCell growing{rectangleCell(0, 0, 1, 1)};
  CellCorners& corners = growing.cell.corners;
  // The side down to (1, 0) is now 3 long and the one to (0, 1) about 2.24. The first is farther
  // from 1, and setting it right gives (1, 1).
  corners.point[kUpperRight] = ON_3dPoint(1, 3, 0);
  corners.computed[kUpperRight] = false;
  // Has to come before the respacing, which goes by the missing marks.
  markMissingCorners(growing);
  respaceIsolatedMissingCorners(growing, 1);
  EXPECT_TRUE(isAt(corners[kUpperRight], ON_3dPoint(1, 1, 0)));

  // With a second corner missing next to it, the first is no longer isolated and must stay, though
  // a length of 5 is asked for.
  growing.missing[kUpperLeft] = true;
  respaceIsolatedMissingCorners(growing, 5);
  EXPECT_TRUE(isAt(corners[kUpperRight], ON_3dPoint(1, 1, 0)));
}

TEST(PolylineCrossings, FindWhereOutlinesAndSectionsPassAPlane) {
  const Polyline bent{ON_3dPoint(0, 0, 0), ON_3dPoint(2, 2, 0), ON_3dPoint(0, 4, 0)};
  const Polyline twoPoints{ON_3dPoint(0, 9, 0), ON_3dPoint(2, 9, 0)};
  // The bent outline is cut at (1, 1) and (1, 3). The line of two points crosses x = 1 as well,
  // but encloses nothing and is passed over.
  EXPECT_EQ(boundaryPlaneCrossings({{bent, twoPoints}}, {ON_3dPoint(1, 0, 0), kX}),
            (Polyline{ON_3dPoint(1, 1, 0), ON_3dPoint(1, 3, 0)}));

  const SectionLines lines{
      .segmentLists = {
          {{{ON_2dPoint(0, 0), ON_3dPoint(0, 0, 0)}, {ON_2dPoint(8, 4), ON_3dPoint(4, 0, 0)}},
           {{ON_2dPoint(8, 4), ON_3dPoint(4, 0, 0)}, {ON_2dPoint(9, 9), ON_3dPoint(5, 0, 0)}}}}};
  const auto crossings = sectionLineCrossings(ON_3dPoint(1, 0, 0), kX, lines, kTolerance);
  ASSERT_EQ(crossings.size(), 1U);
  // x = 1 is a quarter of the way along the first segment, and so is uv (2, 1) on the way to (8,
  // 4).
  EXPECT_EQ(crossings[0].point.uv, ON_2dPoint(2, 1));
  // Just past the joint at x = 4, the second segment crosses the plane and the first ends within
  // the tolerance of it. Both are reported; they are not merged here.
  EXPECT_EQ(sectionLineCrossings(ON_3dPoint(4 + 1e-6, 0, 0), kX, lines, kTolerance).size(), 2U);
}

}  // namespace
}  // namespace flenvik::test
