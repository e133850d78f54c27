/*
 * Checks how a point near the net finds its place on a cell's bilinear patch, and from there in
 * the flat pattern. The engine's sample search and its halving of boxes are held against plain
 * versions written out here: plainGridSearch tries the samples in order, and plainInversion halves
 * a box by calling it on both halves. Scattered cells and points from fixed seeds feed both sides,
 * and the answers must be equal, not just close. The remaining tests use rectangles whose answers
 * can be worked out by hand, first for one cell and then for PointMapper over a line of cells.
 */
#include <cmath>
#include <limits>
#include <random>

#include "geometry/surface_params.h"
#include "gridunfold/cell_patches.h"
#include "gridunfold/fixtures.h"
#include "gridunfold/patch_inversion.h"
#include "gridunfold/point_mapping.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

TEST(PatchInversion, FindsTheFootOrTheNearestPointOfTheBorder) {
  // On this cell s runs up the y axis and t along x, so x = 0.617 of a width of 2 gives t =
  // 0.3085. For x = 2.1 and x = -0.3 the plane across x misses the cell, and the border still
  // answers.
  const UnfoldCell cell = rectangleCell(0, 0, 2, 1);
  const struct {
    ON_3dPoint point;
    double s, t, distance;
  } cases[] = {{ON_3dPoint(0.617, 0.731, 0), 0.731, 0.3085, 0},
               {ON_3dPoint(0.617, 0.731, 0.2), 0.731, 0.3085, 0.2},
               {ON_3dPoint(0.001, 0.4, 0.2), 0.4, 0.0005, 0.2},  // Over a box at the border.
               {ON_3dPoint(2.1, 0.4, 0), 0.4, 1, 0.1},
               {ON_3dPoint(-0.3, -0.4, 0), 0, 0, 0.5}};
  for (const auto& [point, s, t, distance] : cases) {
    for (const PatchHit& hit : {invertOnCellPatch(point, ON_3dVector(1, 0, 0), cell, kTolerance),
                                invertOnCellPatchUnconstrained(point, cell, kTolerance)}) {
      EXPECT_TRUE(isAt(ON_3dPoint(hit.s, hit.t, hit.distance), ON_3dPoint(s, t, distance), 2e-4));
      EXPECT_EQ(hit.exact, distance == 0);
    }
  }
}

/// Numbers from -1 to 1, and points scattered as far about a point.
struct Scatter {
  explicit Scatter(unsigned seed) : random(seed) {}

  double unit() { return numbers(random); }
  ON_3dPoint around(const ON_3dPoint& p, double spread) {
    return p + ON_3dVector(unit(), unit(), unit()) * spread;
  }

  std::mt19937 random;
  std::uniform_real_distribution<double> numbers{-1, 1};
};

/// What ends the search of a box, as the engine sets it from its tolerance.
constexpr double kExactSample = 10 * kTolerance;
/// A side of a box shorter than this has no direction.
constexpr double kShortestSide = 0.01 * kTolerance;

/// The search as plainly stated: every sample in order, the first within kExactSample, else the
/// nearest.
PatchHit plainGridSearch(const ON_3dPoint& point, const BilinearPatch& patch, const PatchBox& box) {
  constexpr int kDivisions = 20;
  PatchHit best;
  for (int i = 0; i <= kDivisions; ++i) {
    for (int j = 0; j <= kDivisions; ++j) {
      const double s = box.s.ParameterAt(1.0 * i / kDivisions);
      const double t = box.t.ParameterAt(1.0 * j / kDivisions);
      const double distance = patch.pointAt(s, t).DistanceTo(point);
      if (distance < kExactSample) return {s, t, distance, true};
      // Being strict, this keeps the first of equally near samples and passes over distances that
      // are not a number; the engine has to break ties the same way.
      if (distance < best.distance) best = {s, t, distance};
    }
  }
  return best;
}

TEST(PatchInversion, SearchesTheSamplesAsThePlainScanDoes) {
  // Twisted, skewed, folded and shrunk cells, far from the origin or not, with points on, over,
  // beside and far from them: what the search passes over never changes its answer.
  Scatter scatter(7);
  const auto unit = [&] { return scatter.unit(); };
  const auto around = [&](const ON_3dPoint& p, double spread) { return scatter.around(p, spread); };
  int exact = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const double size = std::pow(10.0, unit() * 3);
    const ON_3dPoint origin = around(ON_3dPoint::Origin, trial % 2 == 0 ? 0 : 1e4);
    BilinearPatch patch;
    for (ON_3dPoint& corner : patch.corners) corner = around(origin, size);
    if (trial % 7 == 0) patch.corners[kUpperRight] = patch.corners[kUpperLeft];
    PatchBox box;
    for (ON_Interval* side : {&box.s, &box.t}) {
      const double start = (unit() + 1) / 2;
      // A power of two from 1 down to 1/512, as halving yields. The start is scaled by what is
      // left, so that the box stays within 0 and 1: 0.5 with a length of 0.25 gives 0.375 to
      // 0.625.
      const double length = std::pow(2.0, -std::floor((unit() + 1) * 5));
      *side = ON_Interval(start * (1 - length), start * (1 - length) + length);
    }
    const double s = box.s.ParameterAt((unit() + 1) / 2);
    const double t = box.t.ParameterAt((unit() + 1) / 2);
    // Every third point lies on the patch itself; the others are scattered by a share of the
    // cell's size between 1e-8 and 2.
    const double off = std::pow(10.0, unit() * 4 - 4) * size * (trial % 3);
    const ON_3dPoint point = around(patch.pointAt(s, t), off);

    const PatchHit plain = plainGridSearch(point, patch, box);
    const PatchHit hit = gridSearchOnPatch(point, patch, box, kExactSample);
    // Exact comparison is meant: passing over samples may save work but must not change which
    // sample wins, nor its arithmetic.
    EXPECT_EQ(hit.s, plain.s) << trial;
    EXPECT_EQ(hit.t, plain.t) << trial;
    EXPECT_EQ(hit.distance, plain.distance) << trial;
    EXPECT_EQ(hit.exact, plain.exact) << trial;
    exact += plain.exact;
  }
  EXPECT_GT(exact, 100);  // The table reaches both kinds of answer.
  EXPECT_LT(exact, 3900);

  // A failed evaluation leaves a coordinate that is not a number, or not finite.
  for (const double odd : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    BilinearPatch patch{
        {ON_3dPoint(1, 1, 0), ON_3dPoint(0, 1, 0), ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, odd)}};
    const PatchBox box;
    for (const ON_3dPoint& point : {ON_3dPoint(3, 0.5, 0), ON_3dPoint(odd, 0.5, 0)}) {
      const PatchHit plain = plainGridSearch(point, patch, box);
      const PatchHit hit = gridSearchOnPatch(point, patch, box, kExactSample);
      EXPECT_EQ(hit.s, plain.s);
      EXPECT_EQ(hit.t, plain.t);
      EXPECT_EQ(hit.exact, plain.exact);
      // NaN is unequal to itself, so the distances are compared only where they are numbers.
      EXPECT_EQ(std::isnan(hit.distance), std::isnan(plain.distance));
      if (!std::isnan(plain.distance)) {
        EXPECT_EQ(hit.distance, plain.distance);
      }
    }
  }
}

/// invertOnCellPatchUnconstrained as plainly stated: both halves searched in full, the low first.
PatchHit plainInversion(const ON_3dPoint& point, const UnfoldCell& cell) {
  // s is halved five times and t four, which leaves a box of 1/32 by 1/16.
  constexpr int kHalvings = 9;
  const BilinearPatch patch = cell.surfacePatch();
  PatchBox box;
  for (int depth = 0; depth < kHalvings; ++depth) {
    ON_Interval& halved = depth % 2 == 0 ? box.s : box.t;
    // A copy, since `halved` refers into `box` and is overwritten twice below.
    const ON_Interval whole = halved;
    halved = ON_Interval(whole[0], whole.Mid());
    const PatchBox low = box;
    halved = ON_Interval(whole.Mid(), whole[1]);
    const PatchBox high = box;
    const PatchHit inLow = plainGridSearch(point, patch, low);
    // An exact sample in the low half ends the search, even if the high half holds a nearer one.
    if (inLow.exact) return inLow;
    const PatchHit inHigh = plainGridSearch(point, patch, high);
    if (inHigh.exact) return inHigh;
    box = inHigh.distance < inLow.distance ? high : low;
  }
  const bool interior = box.s[0] > 0 && box.s[1] < 1 && box.t[0] > 0 && box.t[1] < 1;
  PatchHit hit;
  // A box that touches no border of the patch is solved on the surface. At the border this is done
  // only for a point over the box; otherwise the nearest point of the box's four edges is taken.
  if (interior || isPointOverPatchBox(box, patch, point, kTolerance)) {
    const ON_NurbsSurface surface = buildCellSurfacePatch(cell);
    const ON_2dPoint st = surfaceParamsOfPoint(point, surface, box.s, box.t)
                              .value_or(ON_2dPoint(box.s.Mid(), box.t.Mid()));
    hit = {st.x, st.y, surface.PointAt(st.x, st.y).DistanceTo(point)};
  } else {
    // With s or t held fixed the patch is a straight line, so each edge is a segment between two
    // corners of the box. The edges of fixed t come first and win a tie, as where two edges meet
    // in the nearest corner.
    for (const double t : {box.t[0], box.t[1]}) {
      const EdgeFoot foot = closestPointOnPatchEdge(
          point, patch.pointAt(box.s[0], t), patch.pointAt(box.s[1], t), box.s, kShortestSide);
      if (foot.distance < hit.distance) hit = {foot.parameter, t, foot.distance};
    }
    for (const double s : {box.s[0], box.s[1]}) {
      const EdgeFoot foot = closestPointOnPatchEdge(
          point, patch.pointAt(s, box.t[0]), patch.pointAt(s, box.t[1]), box.t, kShortestSide);
      if (foot.distance < hit.distance) hit = {s, foot.parameter, foot.distance};
    }
  }
  hit.exact = hit.distance < kExactSample;
  return hit;
}

TEST(PatchInversion, HalvesAsThePlainSearchDoes) {
  // Either half may be searched first, and the other only against it: the same box is kept.
  Scatter scatter(11);
  const auto unit = [&] { return scatter.unit(); };
  const auto around = [&](const ON_3dPoint& p, double spread) { return scatter.around(p, spread); };
  for (int trial = 0; trial < 300; ++trial) {
    const double size = std::pow(10.0, unit() * 2);
    UnfoldCell cell = rectangleCell(0, 0, size, size);
    for (const Corner corner : kCorners) {
      const ON_3dPoint moved = around(cell.corners[corner], size / 3);
      cell.corners.place(corner, PlacedCorner{{ON_2dPoint(moved.x, moved.y), moved}, true});
    }
    const BilinearPatch patch = cell.surfacePatch();
    const double off = size * std::pow(10.0, unit() * 3 - 3) * (trial % 3);
    // The parameters run from -0.2 to 1.2, so some points start past the border, on the patch
    // carried on.
    const ON_3dPoint point =
        around(patch.pointAt((unit() + 1) * 0.7 - 0.2, (unit() + 1) * 0.7 - 0.2), off);

    const PatchHit plain = plainInversion(point, cell);
    const PatchHit hit = invertOnCellPatchUnconstrained(point, cell, kTolerance);
    EXPECT_EQ(hit.s, plain.s) << trial;
    EXPECT_EQ(hit.t, plain.t) << trial;
    EXPECT_EQ(hit.distance, plain.distance) << trial;
    EXPECT_EQ(hit.exact, plain.exact) << trial;
  }
}

TEST(PatchInversion, PlacesAPointOfASmallCellWhereItLies) {
  // A cell 0.1 mm across lies within 0.1 mm of every sample the search takes; the first of them
  // is no answer.
  const UnfoldCell cell = rectangleCell(0, 0, 1e-4, 1e-4);
  const PatchHit hit =
      invertOnCellPatch(ON_3dPoint(0.3e-4, 0.6e-4, 0), ON_3dVector(1, 0, 0), cell, kTolerance);
  EXPECT_NEAR(hit.s, 0.6, 1e-6);
  EXPECT_NEAR(hit.t, 0.3, 1e-6);
  EXPECT_TRUE(hit.exact);
}

TEST(PatchInversion, KeepsToThePlaneThroughThePoint) {
  const UnfoldCell cell = rectangleCell(0, 0, 1, 1);
  // The foot is at x = 0.301, but the plane meets the patch at 0.3015.
  const PatchHit hit =
      invertOnCellPatch(ON_3dPoint(0.301, 0.6, 0.001), ON_3dVector(2, 0, 1), cell, kTolerance);
  // 2 * (x - 0.301) - 0.001 = 0 gives x = 0.3015, and on a unit cell t equals x.
  EXPECT_NEAR(hit.t, 0.3015, 2e-6);
}

TEST(CellPatches, OpenNurbsPatchHasTheSameParameters) {
  UnfoldCell cell = rectangleCell(0, 0, 2, 1);
  cell.flatCorners = flatImageOf(cell.quad());
  // Raised after the flat image was taken, so the patch fits the cell in space but not its flat
  // corners. At s = 0.25 and t = 0.5 the height is 0.5 * 0.125 = 0.0625.
  cell.corners.point[kUpperRight].z = 0.5;
  const ON_NurbsSurface patch = buildCellSurfacePatch(cell);
  EXPECT_TRUE(isAt(patch.PointAt(0.25, 0.5), ON_3dPoint(1, 0.25, 0.0625)));
  EXPECT_TRUE(isAt(cell.surfacePatch().pointAt(0.25, 0.5), ON_3dPoint(1, 0.25, 0.0625)));
  EXPECT_TRUE(surfacePatchMatchesCell(patch, cell, kTolerance));
  EXPECT_FALSE(flatPatchMatchesCell(patch, cell, kTolerance));
  EXPECT_TRUE(isAt(cell.flatBox().m_max, ON_3dPoint(2, 1, 0)));
}

TEST(PointMapper, MapsNothingOnceItsSearchesRunOut) {
  ColumnGrids grids;
  CellLine& line = grids.upperRightColumns.emplace_back();
  for (int i = 0; i < 3; ++i) {
    UnfoldCell cell = rectangleCell(i, 0, 1, 1);
    cell.flatCorners = flatImageOf(cell.quad());
    cell.flattened = true;
    line.push_back(grids.cells.add(cell));
  }
  PointMapper mapper(buildCellPatches(grids, {}), kTolerance, 1);
  const ON_3dVector normal(1, 0, 0);

  EXPECT_TRUE(mapper.mapPointThroughCells(ON_3dPoint(0.5, 0.5, 0), normal));
  EXPECT_FALSE(mapper.isOutOfSearches());
  // The second cell covers this point, so it fails only because the one search allowed is used up.
  // Running out shows once a search is refused, not when the last one is spent.
  EXPECT_FALSE(mapper.mapPointThroughCells(ON_3dPoint(1.5, 0.5, 0), normal));
  EXPECT_TRUE(mapper.isOutOfSearches());
}

TEST(PointMapper, GoesThroughTheNearestFlatCellOrNone) {
  ColumnGrids grids;
  CellLine& line = grids.upperRightColumns.emplace_back();
  for (int i = 0; i < 100; ++i) {
    UnfoldCell cell = rectangleCell(i, 0, 1, 1);
    // Apart, to tell which cell was taken.
    cell.flatCorners = flatImageOf(rectangleCell(0, 10 * i, 2, 2).quad());
    // A point at s and t of cell i maps to (2 * t, 10 * i + 2 * s), so x = 64.1 and y = 0.5 give
    // (0.2, 641). Cell 5 is left unflattened.
    cell.flattened = i != 5;
    line.push_back(grids.cells.add(cell));
  }
  PointMapper mapper(buildCellPatches(grids, {}), kTolerance);
  const ON_3dVector normal(1, 0, 0);

  const MappedPoint hovering =
      mapper.mapPointThroughCells(ON_3dPoint(64.1, 0.5, 0.01), normal).value();
  EXPECT_TRUE(isAt(hovering.flat, ON_3dPoint(0.2, 641, 0), 1e-5));
  EXPECT_TRUE(isAt(hovering.onPatch, ON_3dPoint(64.1, 0.5, 0), 1e-5));
  // This corner belongs to cells 0 and 1; the first wins, as cell 1 would give (0, 12).
  EXPECT_TRUE(isAt(mapper.mapPointThroughCells(ON_3dPoint(1, 1, 0), normal).value().flat,
                   ON_3dPoint(2, 2, 0)));
  // The fallback is coarser: the answer expected is that of t = 0.5 and s = 0.25, where the exact
  // place would be (1.004, 30.498).
  EXPECT_TRUE(isAt(mapper.mapPointFallback(ON_3dPoint(3.502, 0.249, 0)).value().flat,
                   ON_3dPoint(1, 30.5, 0)));

  // Just past the net's last cell, on its patch carried on: where it lies, not at the border. Off
  // that patch, as beyond a crease, it is drawn in to the border.
  EXPECT_TRUE(isAt(mapper.mapPointThroughCells(ON_3dPoint(100.2, 0.5, 0), normal).value().flat,
                   ON_3dPoint(2.4, 991, 0), 1e-9));
  EXPECT_TRUE(isAt(mapper.mapPointThroughCells(ON_3dPoint(100.2, 0.5, 0.01), normal).value().flat,
                   ON_3dPoint(2, 991, 0), 1e-9));

  // Cell 5 has no flat image, and its neighbours, 0.5 away, do not step in for it.
  EXPECT_FALSE(mapper.mapPointThroughCells(ON_3dPoint(5.5, 0.5, 0), normal));
  EXPECT_FALSE(mapper.mapPointThroughCells(ON_3dPoint(2.5, 0.5, 0.85), normal));
}

}  // namespace
}  // namespace flenvik::test
