// B-spline blocks, sampling, chains and curve records.

#include <algorithm>
#include <cstring>

#include "geometry/chains.h"
#include "geometry/curve_loops.h"
#include "geometry/curve_sampling.h"
#include "geometry/host_bspline.h"
#include "geometry/lengths.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

std::vector<double> block(const HostBSplineHeader& header, std::vector<double> knotsAndPoints) {
  // Two doubles in front make 16 bytes of room for the header, which is copied in as raw bytes. A
  // larger header would overwrite the first knots.
  knotsAndPoints.insert(knotsAndPoints.begin(), 2, 0);
  std::memcpy(knotsAndPoints.data(), &header, sizeof header);
  return knotsAndPoints;
}

std::unique_ptr<ON_NurbsCurve> line(const ON_3dPoint& a, const ON_3dPoint& b) {
  // The header gives three coordinates, order 2 and two points. That calls for 2 + 2 knots,
  // followed by six coordinates.
  return nurbsFromBlock(block({3, 2, 2, 0}, {0, 0, 1, 1, a.x, a.y, a.z, b.x, b.y, b.z}));
}

/// The sides of a square, counter-clockwise, with those of the set bits turned round.
std::vector<Polyline> squareSides(unsigned turned) {
  const Polyline corners{ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0),
                         ON_3dPoint(0, 1, 0)};
  std::vector<Polyline> sides;
  for (int k = 0; k < 4; ++k) {
    sides.push_back({corners[k], corners[(k + 1) % 4]});
    // Bit k turns side k: `turned` = 5 reverses sides 0 and 2.
    if (turned >> k & 1) std::ranges::reverse(sides.back());
  }
  return sides;
}

TEST(BSplineBlock, ReadsPlainAndHomogeneousControlPoints) {
  EXPECT_NEAR(sampledCurveLength(line(ON_3dPoint(1, 1, 1), ON_3dPoint(4, 5, 1)).get()), 5, 1e-12);
  // A quarter circle as a rational quadratic. Its middle control point is (1, 1, 0) with weight w,
  // stored already multiplied by the weight as (w, w, 0, w).
  const double w = std::sqrt(0.5);
  const auto arc =
      nurbsFromBlock(block({4, 3, 3, 0}, {0, 0, 0, 2, 2, 2, 1, 0, 0, 1, w, w, 0, w, 0, 1, 0, 1}));
  EXPECT_TRUE(isAt(arc->PointAt(1), ON_3dPoint(w, w, 0)));
  // The ends are given in the opposite order to the curve's and still match. The arc's midpoint
  // lies on the curve but is no end of it.
  EXPECT_TRUE(runsBetween(*arc, {ON_3dPoint(0, 1, 0), ON_3dPoint(1, 0, 0)}, 1e-9));
  EXPECT_FALSE(runsBetween(*arc, {ON_3dPoint(0, 1, 0), ON_3dPoint(w, w, 0)}, 1e-9));
}

TEST(BSplineBlock, RefusesWhatIsNoCurve) {
  // These ten doubles are just what {3, 2, 2, 0} calls for. Each header below departs from it in
  // one field: four coordinates would need 12 doubles, three points 14, and 0x7FFFFFFF points
  // overflow a 32-bit size.
  const std::vector<double> segment{0, 0, 1, 1, 0, 0, 0, 1, 1, 1};
  const HostBSplineHeader headers[] = {{4, 2, 2, 0}, {2, 2, 2, 0},  {3, 1, 2, 0},
                                       {3, 2, 3, 0}, {3, 2, -2, 0}, {3, 2, 0x7FFFFFFF, 0}};
  for (const auto& header : headers) EXPECT_FALSE(nurbsFromBlock(block(header, segment)));
  // Here the sizes fit but the contents do not: the knots descend, then a coordinate is NaN. Last
  // comes a block too short even for a header.
  EXPECT_FALSE(nurbsFromBlock(block({3, 2, 2, 0}, {1, 1, 0, 0, 0, 0, 0, 1, 1, 1})));
  EXPECT_FALSE(nurbsFromBlock(block({3, 2, 2, 0}, {0, 0, 1, 1, 0, 0, 0, 1, 1, std::nan("")})));
  EXPECT_FALSE(nurbsFromBlock({}));
}

TEST(BSplineBlock, RefusesAbsurdPointsAndWeights) {
  // -1.23432101234321e+308 is openNURBS's mark of an unset value; it is finite.
  for (const double x : {-1.23432101234321e+308, 1e200, -1e11}) {
    SCOPED_TRACE(x);
    EXPECT_FALSE(nurbsFromBlock(block({3, 2, 2, 0}, {0, 0, 1, 1, x, 0, 0, 1, 1, 1})));
  }
  for (const double w : {0.0, -0.5, -1.0}) {
    SCOPED_TRACE(w);
    EXPECT_FALSE(nurbsFromBlock(block({4, 2, 2, 0}, {0, 0, 1, 1, 0, 0, 0, 1, w, w, 0, w})));
  }
  // The same layout with weight 1 is accepted, so the refusals above are due to the weight alone.
  EXPECT_TRUE(nurbsFromBlock(block({4, 2, 2, 0}, {0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1})));
}

TEST(CurveSampling, TakesEightStepsThroughEverySpanThatHasALength) {
  // The spans are 8, 0.0001 and 16 long in the parameter. The middle one counts as empty although
  // its control points are 1 apart, so there are 8 + 8 steps and 17 parameters. Steps of 1 and
  // then of 2 give 7 at index 7 and 8.0001 + 2 at index 9.
  const auto curve = nurbsFromBlock(
      block({3, 2, 4, 0}, {0, 0, 8, 8.0001, 24.0001, 24.0001, 0, 0, 0, 1, 0, 0, 1, 1, 0, 2, 1, 0}));
  const auto parameters = curveSampleParameters(*curve, curve->Domain());
  ASSERT_EQ(parameters.size(), 17);
  EXPECT_EQ(parameters[7], 7);
  EXPECT_DOUBLE_EQ(parameters[9], 10.0001);
  EXPECT_EQ(parameters.back(), 24.0001);
}

TEST(CurveSampling, ThinningKeepsBothEnds) {
  const auto alongX = [](std::initializer_list<double> xs) {
    Polyline points;
    for (const double x : xs) points.emplace_back(x, 0, 0);
    return points;
  };
  // Spacing is measured from the last point kept: 0.12 is only 0.06 from its neighbour but 0.12
  // from the start, so it stays. 99.95 is far from 50 and goes all the same, because it crowds the
  // end.
  EXPECT_EQ(thinPolyline(alongX({0, 0.06, 0.12, 50, 99.95, 100})), alongX({0, 0.12, 50, 100}));
}

TEST(Chains, ComeOutHeadToTailHoweverThePiecesRun) {
  for (unsigned turned = 0; turned < 16; ++turned) {
    auto polylines = squareSides(turned);
    std::vector<SectionSegment> segments;
    CurveRecordLoop records{{{}, {}}};  // An edge that could not be mapped has no points.
    // Owns the curves, while `loop` holds plain pointers to them. Growth of the vector moves the
    // owners, not the curves, so the pointers stay valid.
    std::vector<std::unique_ptr<ON_NurbsCurve>> curves;
    CurveLoop loop;
    for (const Polyline& side : polylines) {
      segments.push_back({{.point = side[0]}, {.point = side[1]}});
      records.emplace_back(side, side);
      loop.push_back(curves.emplace_back(line(side[0], side[1])).get());
    }
    orientPolylineChain(polylines, 1e-6);
    orientSegmentChain(segments, 1e-6);
    orientCurveChain(records, 1e-6);
    ASSERT_TRUE(orientCurveLoopEnds(loop));

    // The order of the pieces fixes the sense, so all 16 cases end counter-clockwise. A first side
    // that runs backwards must itself be turned to meet the second.
    EXPECT_EQ(polylines, squareSides(0));
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(segments[k].start.point, polylines[k][0]);
      // The record without points sits at index 0 and shifts the others by one. It must not break
      // the chain.
      EXPECT_EQ(records[k + 1].mappedPoints, polylines[k]);
      EXPECT_TRUE(isAt(loop[k]->PointAtStart(), polylines[k][0]));
    }
    EXPECT_FALSE(isLoopClockwise(loop));
    reverseCurveLoop(loop);
    EXPECT_TRUE(isLoopClockwise(loop));
  }
  EXPECT_FALSE(orientCurveLoopEnds({nullptr}));
}

TEST(CurvePairRecord, EditsLeaveTheWorkingCopyAlone) {
  const Polyline points{ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 2, 0),
                        ON_3dPoint(4, 6, 0)};
  CurvePairRecord record(points, points);
  // The legs are 1, 2 and 5 long. The midpoint is the middle entry of the list, not the place
  // halfway along, which would be (1.6, 2.8, 0). The direction is that of the leg leading up to
  // it.
  EXPECT_EQ(record.mappedLength(), 8);
  EXPECT_TRUE(isAt(record.mappedMidpoint(), ON_3dPoint(1, 2, 0)));
  EXPECT_EQ(record.mappedMidDirection(), ON_3dVector(0, 1, 0));

  record.setMappedSegment(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 2));
  EXPECT_TRUE(isAt(record.mappedMidpoint(), ON_3dPoint(0, 0, 1)));
  EXPECT_EQ(record.workingMappedPoints, points);

  // Over a chord of 2, a bulge of 0.0005 still passes as straight and one of 0.002 does not.
  EXPECT_TRUE(
      isPolylineStraight({ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0.0005, 0), ON_3dPoint(2, 0, 0)}));
  EXPECT_FALSE(
      isPolylineStraight({ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0.002, 0), ON_3dPoint(2, 0, 0)}));
}

}  // namespace
}  // namespace flenvik::test
