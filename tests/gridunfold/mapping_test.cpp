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
  EXPECT_NEAR(hit.t, 0.3015, 2e-6);
}

TEST(CellPatches, OpenNurbsPatchHasTheSameParameters) {
  UnfoldCell cell = rectangleCell(0, 0, 2, 1);
  cell.flatCorners = flatImageOf(cell.quad());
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
    cell.flattened = i != 5;
    line.push_back(grids.cells.add(cell));
  }
  PointMapper mapper(buildCellPatches(grids, {}), kTolerance);
  const ON_3dVector normal(1, 0, 0);

  const MappedPoint hovering =
      mapper.mapPointThroughCells(ON_3dPoint(64.1, 0.5, 0.01), normal).value();
  EXPECT_TRUE(isAt(hovering.flat, ON_3dPoint(0.2, 641, 0), 1e-5));
  EXPECT_TRUE(isAt(hovering.onPatch, ON_3dPoint(64.1, 0.5, 0), 1e-5));
  EXPECT_TRUE(isAt(mapper.mapPointThroughCells(ON_3dPoint(1, 1, 0), normal).value().flat,
                   ON_3dPoint(2, 2, 0)));
  EXPECT_TRUE(isAt(mapper.mapPointFallback(ON_3dPoint(3.502, 0.249, 0)).value().flat,
                   ON_3dPoint(1, 30.5, 0)));

  // Just past the net's last cell, on its patch carried on: where it lies, not at the border. Off
  // that patch, as beyond a crease, it is drawn in to the border.
  EXPECT_TRUE(isAt(mapper.mapPointThroughCells(ON_3dPoint(100.2, 0.5, 0), normal).value().flat,
                   ON_3dPoint(2.4, 991, 0), 1e-9));
  EXPECT_TRUE(isAt(mapper.mapPointThroughCells(ON_3dPoint(100.2, 0.5, 0.01), normal).value().flat,
                   ON_3dPoint(2, 991, 0), 1e-9));

  EXPECT_FALSE(mapper.mapPointThroughCells(ON_3dPoint(5.5, 0.5, 0), normal));
  EXPECT_FALSE(mapper.mapPointThroughCells(ON_3dPoint(2.5, 0.5, 0.85), normal));
}

}  // namespace
}  // namespace flenvik::test
