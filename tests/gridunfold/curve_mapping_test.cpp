/*
 * Checks how samples of a curve are carried to flat points, on a net small enough to work out by
 * hand, and how edges are sampled and tested for a plane. The fixture makes one cell with an
 * invented flat image; curves added to the host go through the mapper, and the results are read
 * from the pattern that it fills.
 */
#include "gridunfold/curve_mapping.h"

#include "geometry/host_bspline.h"
#include "gridunfold/edge_sampling.h"
#include "gridunfold/fixtures.h"
#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

/// A net of one cell, 100 mm square, whose flat image (s t, 0) is crowded near the origin.
class OneCellNet : public testing::Test {
 protected:
  OneCellNet() {
    UnfoldCell cell = rectangleCell(0, 0, 0.1, 0.1);
    // Three corners lie at the origin and the fourth at (1, 0), so blending them gives x = s t:
    // the middle of the cell goes to 0.25, not 0.5.
    cell.flatCorners.fill(ON_2dPoint(0, 0));
    cell.flatCorners[kUpperRight].x = 1;
    cell.flattened = true;
    grids.upperRightColumns.emplace_back().push_back(grids.cells.add(cell));
    points = PointMapper(buildCellPatches(grids, {}), kTolerance);
  }

  // Returns the newest group in the pattern, so read it before mapping another curve.
  const CurveRecordLoop& map(const std::vector<standin::Point>& through) {
    mapper.mapReferenceCurve(*host.part.addReferenceCurve(through));
    return pattern.mappedCurves.back();
  }

  TestHost host{"plates at a right angle"};
  FaceList faces = host.faces();
  ColumnGrids grids;
  PointMapper points;
  FlatPattern pattern;
  // Made before the constructor body runs, while the point mapper is still empty. The tests depend
  // on the cell assigned there reaching this mapper, which must also stay below the members it is
  // built from.
  CurveMapper mapper{faces, points, kTolerance, pattern};
};

TEST_F(OneCellNet, ThinsTheFlatPointsButNotTheirSources) {
  const CurveRecordLoop& group = map({{0, 0, 0}, {50, 50, 0}, {100, 100, 0}});
  ASSERT_EQ(group.size(), 1U);
  EXPECT_EQ(group[0].sourcePoints.size(), 101U);
  const Polyline& flat = pattern.flatPolylines.back();
  // Along the diagonal x is about t squared, so the first of 100 steps covers only some 0.0001. A
  // gap above 0.001 shows that crowded points were left out.
  EXPECT_GT(flat[1].DistanceTo(flat[0]), 0.001);
  EXPECT_TRUE(isAt(flat.back(), ON_3dPoint(1, 0, 0), 2e-3));
}

TEST_F(OneCellNet, DropsSamplesBeyondTheNetAndReusesTheLatestImageOfAnEnd) {
  // Five samples over 800 mm lie 200 mm apart, so only the first is on the cell.
  EXPECT_TRUE(map({{50, 50, 0}, {850, 50, 0}}).empty());  // One point is no curve.

  // The cell would send this point to (0.25, 0), so (7, 8) can only come from this entry.
  pattern.mappedEndPoints.push_back({ON_3dPoint(0.05, 0.05, 0), ON_3dPoint(7, 8, 0)});
  // Samples fall at x = 50, 100, 150, 200 and 250; the first two are on the cell, the second right
  // on its rim.
  const CurveRecordLoop& group = map({{50, 50, 0}, {250, 50, 0}});
  ASSERT_EQ(group.size(), 1U);
  EXPECT_EQ(group[0].sourcePoints.size(), 2U);
  EXPECT_TRUE(isAt(pattern.flatPolylines.back().front(), ON_3dPoint(7, 8, 0)));
}

TEST_F(OneCellNet, KeepsAPointSquareToItsCurveUnlessAFreeCurveLiesOnAFace) {
  const standin::Point middle = host.part.pointOnFace(2);
  const ON_3dPoint point = inMetres(middle);
  const ON_3dVector normal = unitized(ON_3dVector(inMetres(host.part.normalOfFace(2, middle))));
  // The plate is flat, so a chord between two of its points serves as a tangent.
  const ON_3dVector tangent = inMetres(host.part.pointOnFace(2, 0.7, 0.6)) - point;
  const ON_3dVector across = ON_CrossProduct(normal, unitized(tangent));

  const struct {
    ON_3dPoint point;
    const HostEdge* edge;
    HostFace& face;  ///< A free curve ignores it.
    ON_3dVector expected;
  } cases[] = {{point, host.part.edge(1), *faces[1], across},
               {point, nullptr, *faces[0], normal},
               {point + 0.001 * normal, nullptr, *faces[0], across}};
  for (const auto& row : cases) {
    const ON_3dVector found = mapper.edgeNormalOnFace({row.point, tangent}, row.edge, row.face);
    EXPECT_NEAR(ON_DotProduct(found, row.expected), 1, 1e-9);
  }
}

TEST(EdgeSampling, OnlyABentCurveInOnePlaneIsPlanar) {
  TestHost host("two plates");
  const auto normalOf = [&](const std::vector<standin::Point>& through) {
    return isEdgePlanar(*curveOf(*host.part.addReferenceCurve(through)));
  };
  // A straight curve lies in many planes and so has no normal; the next one has a single point 0.1
  // mm out of plane.
  EXPECT_FALSE(normalOf({{0, 0, 0}, {90, 20, 10}}));
  EXPECT_FALSE(normalOf({{0, 0, 5}, {30, 20, 5}, {60, 25, 5.1}, {90, 0, 5}}));
  const auto normal = normalOf({{0, 0, 5}, {30, 20, 5}, {60, 25, 5}, {90, 0, 5}});
  // Either sense of the normal will do.
  EXPECT_NEAR(std::abs(normal.value().z), 1, 1e-12);
}

TEST(EdgeSampling, ASplineEdgeIsSampledByItsSpans) {
  TestHost host("saddle");
  HostEdge& edge = *host.part.edge(1);
  const auto spline = edgeCurveToNurbs(edge);
  ASSERT_TRUE(spline);
  const std::vector<CurvePoint> samples = sampleEdgeWithTangents(*curveOf(edge), &edge, kTolerance);
  // Eight samples to a span and one for the end: 3 spans would give 25.
  EXPECT_EQ(std::ssize(samples), 8 * spline->SpanCount() + 1);
  EXPECT_TRUE(paramsOf(edge).ends.match({samples.front().point, samples.back().point}, 1e-9));
}

}  // namespace
}  // namespace flenvik::test
