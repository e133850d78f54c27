#include "gridunfold/fixtures.h"
#include "gridunfold/patch_inversion.h"
#include "gridunfold/point_mapping.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

TEST(PatchInversion, FindsTheFootOrTheNearestPointOfTheBorder) {
  const UnfoldCell cell = rectangleCell(0, 0, 2, 1);
  const struct {
    ON_3dPoint point;
    double s, t, distance;
  } cases[] = {{{0.617, 0.731, 0}, 0.731, 0.3085, 0},
               {{0.617, 0.731, 0.2}, 0.731, 0.3085, 0.2},
               {{0.001, 0.4, 0.2}, 0.4, 0.0005, 0.2},  // Over a box at the border.
               {{2.1, 0.4, 0}, 0.4, 1, 0.1},
               {{-0.3, -0.4, 0}, 0, 0, 0.5}};
  for (const auto& [point, s, t, distance] : cases) {
    for (const PatchHit& hit : {invertOnCellPatch(point, {1, 0, 0}, cell, kTolerance),
                                invertOnCellPatchUnconstrained(point, cell, kTolerance)}) {
      EXPECT_TRUE(isAt({hit.s, hit.t, hit.distance}, {s, t, distance}, 2e-4));
      EXPECT_EQ(hit.exact, distance == 0);
    }
  }
}

TEST(PatchInversion, KeepsToThePlaneThroughThePoint) {
  const UnfoldCell cell = rectangleCell(0, 0, 1, 1);
  // The foot is at x = 0.301, but the plane meets the patch at 0.3015.
  const PatchHit hit = invertOnCellPatch({0.301, 0.6, 0.001}, {2, 0, 1}, cell, kTolerance);
  EXPECT_NEAR(hit.t, 0.3015, 2e-6);
}

TEST(CellPatches, OpenNurbsPatchHasTheSameParameters) {
  UnfoldCell cell = rectangleCell(0, 0, 2, 1);
  cell.flatCorners = cell.quad;
  cell.quad[kUpperRight].z = 0.5;
  const ON_NurbsSurface patch = buildCellSurfacePatch(cell);
  EXPECT_TRUE(isAt(patch.PointAt(0.25, 0.5), {1, 0.25, 0.0625}));
  EXPECT_TRUE(isAt(cell.surfacePatch().pointAt(0.25, 0.5), {1, 0.25, 0.0625}));
  EXPECT_TRUE(surfacePatchMatchesCell(patch, cell));
  EXPECT_FALSE(flatPatchMatchesCell(patch, cell));
  EXPECT_TRUE(isAt(cell.flatBox().m_max, {2, 1, 0}));
}

TEST(PointMapper, GoesThroughTheNearestFlatCellOrNone) {
  ColumnGrids grids;
  CellLine& line = grids.upperRightColumns.emplace_back();
  for (int i = 0; i < 100; ++i) {
    UnfoldCell cell = rectangleCell(i, 0, 1, 1);
    cell.flatCorners = rectangleCell(0, 10 * i, 2, 2).quad;  // Apart, to tell which cell was taken.
    cell.flattened = i != 5;
    line.push_back(std::make_unique<UnfoldCell>(cell));
  }
  PointMapper mapper(buildCellPatches(grids, {}), kTolerance);
  const ON_3dVector normal(1, 0, 0);

  const MappedPoint hovering = mapper.mapPointThroughCells({64.1, 0.5, 0.01}, normal).value();
  EXPECT_TRUE(isAt(hovering.flat, {0.2, 641, 0}, 1e-5));
  EXPECT_TRUE(isAt(hovering.onPatch, {64.1, 0.5, 0}, 1e-5));
  EXPECT_TRUE(isAt(mapper.mapPointThroughCells({1, 1, 0}, normal).value().flat, {2, 2, 0}));
  EXPECT_TRUE(isAt(mapper.mapPointFallback({3.502, 0.249, 0}).value().flat, {1, 30.5, 0}));

  EXPECT_FALSE(mapper.mapPointThroughCells({5.5, 0.5, 0}, normal));
  EXPECT_FALSE(mapper.mapPointThroughCells({2.5, 0.5, 0.85}, normal));
}

}  // namespace
}  // namespace flenvik::test
