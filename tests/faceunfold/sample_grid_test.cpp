/*
 * Lays sample grids flat and checks them against a chart whose answer is known beforehand.
 * AffineChart is already flat, so a right layout is the chart itself, at most shifted or turned.
 * laidOut() computes a grid of 10 by 8 divisions from a picked point, and the tests compare its
 * flat points, lookups and derived images with the chart. The last test needs no grid and checks
 * how points are carried across a seam.
 */
#include "faceunfold/sample_grid.h"

#include "faceunfold/grid_images.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

/// The XY plane, with evenly spaced straight grid lines: u along `du`, v along +x.
class AffineChart final : public SurfaceChart {
 public:
  AffineChart(const ON_3dVector& du, double width) : du(du), width(width) {}

  ON_3dPoint surfacePointAtUV(const ON_2dPoint& uv) const override {
    return ON_3dPoint(uv.y * width, 0, 0) + uv.x * du;
  }
  ON_2dPoint uvOf(const ON_3dPoint& p) const override {
    // Only du has a y part, so y alone gives u; the x that du brought along is then taken off. On
    // kSkewed the point (1.15, 0.5) gives u = 0.5 and v = (1.15 - 0.15) / 2 = 0.5. du.y must not
    // be 0.
    return ON_2dPoint(p.y / du.y, (p.x - p.y / du.y * du.x) / width);
  }
  double segmentLength(const ON_2dPoint& a, const ON_2dPoint& b) const override {
    return surfacePointAtUV(a).DistanceTo(surfacePointAtUV(b));
  }

 private:
  ON_3dVector du;
  double width;
};

SampleGrid laidOut(const AffineChart& chart, const ON_2dPoint& pick, bool symmetric = false) {
  SampleGrid grid(std::make_unique<AffineChart>(chart), {ON_Interval(0, 1), ON_Interval(0, 1)});
  UnfoldOptions options;
  options.gridU = 10;
  options.gridV = 8;
  // The pick is handed over as a point in space, so the grid has to find its own way back to a
  // parameter.
  options.referencePoint = chart.surfacePointAtUV(pick);
  options.symmetric = symmetric;
  EXPECT_TRUE(grid.calculateBasicPoints(options, 1e-5, {}));
  return grid;
}

const AffineChart kSkewed(ON_3dVector(0.3, 1, 0), 2);

TEST(SampleGrid, AffineGridIsLaidCongruentFromAnySeed) {
  // The last three have long, thin, leaning cells.
  const AffineChart kCharts[] = {kSkewed,
                                 {ON_3dVector(0.01, 0.02, 0), 3},
                                 {ON_3dVector(-0.01, 0.02, 0), 3},
                                 {ON_3dVector(2, 3, 0), 0.02}};
  // A seed is the lower corner of a cell: 0.3 of 10 rows is row 3 and 0.75 of 8 columns is column
  // 6. A pick at 1 gives 9 or 7, the start of the last cell, and one far outside falls back to the
  // middle.
  const struct {
    ON_2dPoint pick;
    std::pair<int, int> seed;
  } kPicks[] = {{ON_2dPoint(0, 0), {0, 0}},
                {ON_2dPoint(0.3, 0.75), {3, 6}},
                {ON_2dPoint(1, 0), {9, 0}},
                {ON_2dPoint(1, 1), {9, 7}},
                {ON_2dPoint(1e13, 0), {5, 4}}};
  for (const AffineChart& chart : kCharts) {
    for (const auto& [pick, seed] : kPicks) {
      const SampleGrid grid = laidOut(chart, pick);
      ASSERT_EQ(std::pair(grid.seed().i, grid.seed().j), seed);
      // The seed is laid at the origin, so adding its position must bring each flat point onto the
      // surface point without any turning.
      const ON_3dVector shift(grid.seed().point);
      for (int i = 0; i <= grid.lastRow(); ++i) {
        for (int j = 0; j <= grid.lastColumn(); ++j) {
          ASSERT_TRUE(isAt(grid.at(i, j).flat + shift, grid.at(i, j).point, 1e-8));
        }
      }
    }
  }
}

TEST(SampleGrid, SymmetricSeedIsSquareAndTheFrameSwapsItsSides) {
  const SampleGrid grid = laidOut(kSkewed, ON_2dPoint(0.5, 0.5), true);
  // One row step is a tenth of du. The seed cell is laid with a right angle although du leans,
  // first along y; flatFrame then turns the row step to x and puts the column step, 2 / 8 = 0.25,
  // on y.
  const double step = std::hypot(0.03, 0.1);
  EXPECT_TRUE(isAt(grid.at(6, 4).flat, ON_3dPoint(0, step, 0)));
  EXPECT_TRUE(isAt(grid.flatFrame * grid.at(6, 4).flat, ON_3dPoint(step, 0, 0)));
  EXPECT_TRUE(isAt(grid.flatFrame * grid.at(5, 5).flat, ON_3dPoint(0, 0.25, 0), 1e-11));
}

TEST(SampleGrid, LookupInterpolatesAndClamps) {
  // Seeding at (0, 0), which is the origin in space, makes flat points equal surface points, so
  // the chart gives the expected values directly.
  const SampleGrid grid = laidOut(kSkewed, ON_2dPoint(0, 0));
  const std::pair<ON_2dPoint, ON_2dPoint> kCases[] = {
      {ON_2dPoint(0.37, 0.61), ON_2dPoint(0.37, 0.61)},
      {ON_2dPoint(0, 1), ON_2dPoint(0, 1)},
      {ON_2dPoint(-5, 0.2), ON_2dPoint(0, 0.2)},
      {ON_2dPoint(2, 2), ON_2dPoint(1, 1)}};
  for (const auto& [asked, clamped] : kCases) {
    EXPECT_TRUE(isAt(grid.flatPointAtUV(asked).value(), kSkewed.surfacePointAtUV(clamped)));
  }
}

TEST(SampleGrid, NeedsTwoDivisions) {
  SampleGrid grid(std::make_unique<AffineChart>(kSkewed), {ON_Interval(0, 1), ON_Interval(0, 1)});
  UnfoldOptions options;
  options.gridU = 20;
  options.gridV = 1;
  EXPECT_FALSE(grid.calculateBasicPoints(options, 1e-5, {}));
  // After a failed calculation the lookup returns an empty optional and not a point.
  EXPECT_FALSE(grid.flatPointAtUV(ON_2dPoint(0.5, 0.5)));
}

TEST(GridImages, CornerPatchAndCurveImage) {
  const SampleGrid grid = laidOut(kSkewed, ON_2dPoint(0, 0));
  const auto patch = buildCornerPatch(grid);
  ASSERT_TRUE(patch);
  // Patch parameter (1, 0) is not the grid's corner but lies 0.05 of the range beyond it in both
  // directions.
  EXPECT_TRUE(isAt(patch->PointAt(1, 0), kSkewed.surfacePointAtUV(ON_2dPoint(1.05, -0.05))));

  // Order 2 with two control points makes a straight line, for which openNURBS stores 2 + 2 - 2 =
  // 2 knots.
  ON_NurbsCurve line(3, false, 2, 2);
  line.SetKnot(0, 0);
  line.SetKnot(1, 1);
  line.SetCV(0, ON_3dPoint(0.5, 0.1, 7));
  line.SetCV(1, ON_3dPoint(1.5, 0.9, 7));
  const Polyline image = flatImageOfCurve(grid, line);
  ASSERT_EQ(image.size(), 9U);
  // Index 4 is the middle of nine samples, halfway between the control points. Their height of 7
  // is lost, as uvOf reads only x and y.
  EXPECT_TRUE(isAt(image[4], ON_3dPoint(1, 0.5, 0)));
}

TEST(GridImages, OnlyAPointOutsideTheBoxChangesSidesOfTheSeam) {
  const SeamDomain domain{Closure::kInV, {ON_Interval(0, 1), ON_Interval(0, 6)}};
  const UvBox sampled{ON_Interval(0, 1), ON_Interval(4, 6)};
  // 0.0005 lies just past the seam and outside the sampled 4 to 6, so it is moved to the box's
  // edge at 6. 0.002 is too far away and stays. 6 is in the box already and must not jump to 0.
  EXPECT_EQ(wrapIntoSampledBox(domain, sampled, ON_2dPoint(0.5, 0.0005)).y, 6);
  EXPECT_EQ(wrapIntoSampledBox(domain, sampled, ON_2dPoint(0.5, 0.002)).y, 0.002);
  EXPECT_EQ(wrapIntoSampledBox(domain, sampled, ON_2dPoint(0.5, 6)).y, 6);
}

}  // namespace
}  // namespace flenvik::test
