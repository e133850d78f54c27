// Flat placement, angles, lengths and the small measures.

#include "geometry/measures.h"

#include <random>

#include "geometry/angles.h"
#include "geometry/colors.h"
#include "geometry/flat_placement.h"
#include "geometry/lengths.h"
#include "geometry/surface_params.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

/// Over [0, 1] x [0, 1], through the corners at (0, 0), (1, 0), (0, 1) and (1, 1).
ON_NurbsSurface bilinear(const Polyline& corners) {
  ON_NurbsSurface patch(3, false, 2, 2, 2, 2);
  // The four rounds set both the corners and the knots. The corner index counts u first, and each
  // direction gets the knots 0 and 1, which order 2 with two control points needs.
  for (int k = 0; k < 4; ++k) {
    patch.SetCV(k % 2, k / 2, corners[k]);
    patch.SetKnot(k / 2, k % 2, k % 2);
  }
  return patch;
}

TEST(FlatPlacement, BothFormsFindTheApexAcrossTheSide) {
  const ON_3dPoint a(1, 2, 0);
  const ON_3dPoint apex(3, 7, 0);
  // The two circles meet at the apex and at its mirror image across the side. The reference lies
  // far below the side, so the apex above is the farther one, even when b is to the left of a.
  const ON_3dPoint reference(4, -9, 0);
  for (const ON_3dPoint& b :
       Polyline{ON_3dPoint(6, 2, 0), ON_3dPoint(5, 3, 0), ON_3dPoint(-4, 1, 0)}) {
    const double r1 = a.DistanceTo(apex);
    const double r2 = b.DistanceTo(apex);
    const ApexChoice choice = triangleApexFromSides(r1, a, r2, b, reference);
    EXPECT_TRUE(isAt(choice.farther, apex));
    const ApexPlacement placement = placeApexFromSides(r1, a, r2, b, reference);
    EXPECT_EQ(placement.pointCount, 2);
    EXPECT_TRUE(isAt(placement.apex.farther, apex));
    EXPECT_TRUE(isAt(placement.apex.nearer, choice.nearer));
  }
}

TEST(FlatPlacement, SidesThatMakeNoTriangleStillGiveAPoint) {
  const ON_3dPoint a(0, 0, 0);
  const ON_3dPoint b(10, 0, 0);
  // The two forms differ when the circles do not meet. The first takes the middle of the side, 5.
  // The second takes the middle of the gap, which runs from 1 to 10 - 3 = 7, so 4.
  EXPECT_TRUE(isAt(triangleApexFromSides(1, a, 3, b, a).farther, ON_3dPoint(5, 0, 0)));
  EXPECT_TRUE(isAt(placeApexFromSides(1, a, 3, b, a).apex.farther, ON_3dPoint(4, 0, 0)));
  // 7 + 3 is exactly the length of the side, so the circles touch in one point.
  EXPECT_EQ(placeApexFromSides(7, a, 3, b, a).pointCount, 1);
  const ON_3dPoint aboveA(0, 0, 2);
  // The centres differ only in height, and placement is done in plan, where they coincide.
  EXPECT_EQ(placeApexFromSides(3, a, 3, aboveA, b).code, ApexPlacement::Code::kCentresCoincide);

  // A reference on the side itself cannot choose.
  EXPECT_GT(triangleApexFromSides(6, a, 6, b, a).nearer.y, 0);
  EXPECT_EQ(placeApexFromSides(6, a, 6, b, a).code, ApexPlacement::Code::kEquallyFar);
}

TEST(Measures, RoundingAtTheLimitsGivesNoNaN) {
  // The fixed seed repeats the same values on each run.
  std::mt19937 random(1);
  std::uniform_real_distribution<double> any(0.1, 1);
  for (int i = 0; i < 1000; ++i) {
    const double r1 = any(random);
    const double r2 = any(random);
    // The sum r1 + r2 is rounded, so the circles can seem to miss each other by a last digit and
    // must still count as touching. A tiny error in the distance moves the point sideways by about
    // its square root, hence the wide limit.
    const auto touching = intersectCircles2d(ON_2dPoint(0, 0), r1, ON_2dPoint(r1 + r2, 0), r2);
    ASSERT_TRUE(touching);
    ASSERT_LT(touching->left.DistanceTo(ON_2dPoint(r1, 0)), 1e-7);

    const ON_3dVector v(any(random), any(random), any(random));
    ASSERT_NEAR(orientedAngle(v, 3 * v, ON_3dVector(0, 0, 1)), 0, 1e-7);
    ASSERT_NEAR(vectorAngle(v, -3 * v), ON_PI, 1e-5);
  }
}

TEST(Measures, AnglesTurnAboutTheNormal) {
  EXPECT_DOUBLE_EQ(orientedAngle(ON_3dVector(2, 0, 0), ON_3dVector(0, 3, 0), ON_3dVector(0, 0, 1)),
                   ON_PI / 2);
  // With the normal turned over, the same pair gives the rest of a full turn. That turn is taken
  // as 6.28318 and not as exactly two pi, so the expected value has to use the same number.
  EXPECT_DOUBLE_EQ(orientedAngle(ON_3dVector(2, 0, 0), ON_3dVector(0, 3, 0), ON_3dVector(0, 0, -1)),
                   6.28318 - ON_PI / 2);
  // A turn of 9e-6 the other way would come out as almost a full turn; so close to zero it has to
  // give a small angle.
  EXPECT_LT(orientedAngle(ON_3dVector(1, 0, 0), ON_3dVector(1, -9e-6, 0), ON_3dVector(0, 0, 1)),
            1e-5);
  // A zero vector has no direction, so there is no value.
  EXPECT_FALSE(angleBetween(ON_3dVector(0, 0, 0), ON_3dVector(1, 0, 0)));
}

TEST(Measures, StepFollowsTheArcUnlessItIsStraight) {
  // The three points lie on a circle of radius 2, and the step from the first to the second is a
  // quarter of it: 2 * pi / 2 = pi.
  EXPECT_DOUBLE_EQ(
      *arcStepLength(ON_3dPoint(2, 0, 1), ON_3dPoint(0, 2, 1), ON_3dPoint(0, -2, 1), 1e-5), ON_PI);
  // A third point this close to the line gives a nearly endless radius, so the straight distance
  // is used. In the next case the last two points almost coincide, with the same result.
  EXPECT_EQ(arcStepLength(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(7, 1e-5, 0), 1e-5),
            3);
  EXPECT_EQ(
      arcStepLengthEx({ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(3, 1e-6, 0)}, 1e-5), 3);
  // With the third point on the first there is no circle, and this form returns no value.
  EXPECT_FALSE(arcStepLength(ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(0, 0, 0), 1e-5));
  EXPECT_NEAR(ellipseLength(ON_Ellipse(ON_xy_plane, 2, 1)), 9.688448, 3e-5);
}

TEST(Measures, IsoLinesAreMeasuredInBothDirections) {
  const auto patch = bilinear(
      {ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(0, 4, 0), ON_3dPoint(3, 4, 0)});
  // The line runs from v = 1 down to 0, and its length must still be positive.
  EXPECT_NEAR(isoLineLength(patch, ON_2dPoint(0.5, 1), ON_2dPoint(0.5, 0)), 4, 1e-12);
  EXPECT_NEAR(isoLineLength(patch, ON_2dPoint(0, 0.5), ON_2dPoint(1, 0.5)), 3, 1e-12);
  // Neither u nor v stays constant on the diagonal, so it is no iso line and gives -1. The general
  // form measures it as 5, from the sides 3 and 4.
  EXPECT_EQ(isoLineLength(patch, ON_2dPoint(0, 0), ON_2dPoint(1, 1)), -1);
  EXPECT_NEAR(parameterSegmentLength(patch, ON_2dPoint(0, 0), ON_2dPoint(1, 1)), 5, 1e-12);
}

TEST(Measures, ProjectsOntoAPatch) {
  const ON_Interval unit(0, 1);
  const auto twisted = bilinear(
      {ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0.3), ON_3dPoint(1, 4, 0.2), ON_3dPoint(5, 5, 0)});
  const auto uv = surfaceParamsOfPoint(twisted.PointAt(0.2, 0.9), twisted, unit, unit);
  EXPECT_LT(uv->DistanceTo(ON_2dPoint(0.2, 0.9)), 1e-12);
  // The point lies off the patch, and the result is held to the intervals, here at the corner (3,
  // 0, 0.3).
  EXPECT_EQ(surfaceParamsOfPoint(ON_3dPoint(9, -5, 0), twisted, unit, unit), ON_2dPoint(1, 0));

  const auto collapsed = bilinear(
      {ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0)});
  // The patch has shrunk to a line, so v has no effect on the point and cannot be solved for. The
  // middle of both intervals comes back; a true projection would have u at a third.
  EXPECT_EQ(surfaceParamsOfPoint(ON_3dPoint(1, 1, 1), collapsed, unit, unit), ON_2dPoint(0.5, 0.5));
}

TEST(Measures, SegmentsTrianglesAndFrames) {
  // The foot of the perpendicular would be at x = 7, so the result stops at the end of the
  // segment.
  EXPECT_TRUE(isAt(
      *closestPointOnSegment(ON_3dPoint(7, 4, 0), ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0)).closest,
      ON_3dPoint(4, 0, 0)));
  EXPECT_EQ(
      closestPointOnSegment(ON_3dPoint(1, 4, 0), ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0)).distance,
      4);
  // A segment of only 0.009 counts as having no direction, and no point is returned.
  EXPECT_FALSE(
      closestPointOnSegment(ON_3dPoint(1, 4, 0), ON_3dPoint(0, 0, 0), ON_3dPoint(0.009, 0, 0))
          .closest);

  const auto [moment, area] =
      triangleAreaMoment(ON_3dPoint(0, 0, 1), ON_3dPoint(3, 0, 1), ON_3dPoint(0, 6, 1));
  EXPECT_EQ(area, 9);
  // The moment is the centroid times the area, so dividing by the area gives back the mean of the
  // corners.
  EXPECT_TRUE(isAt(ON_3dPoint(moment / area), ON_3dPoint(1, 2, 1)));
  EXPECT_EQ(pointsCentroid2d({}), ON_2dPoint(0, 0));

  bool valid = true;
  validateFramePoints(valid, ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(5, 1, 0));
  EXPECT_TRUE(valid);
  // The third point must stand off the line through the first two: 1 is enough and 0.04 is not.
  // The flag is passed in and cleared on failure, so it has to be true beforehand.
  validateFramePoints(valid, ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(5, 0.04, 0));
  EXPECT_FALSE(valid);
}

TEST(Colors, SurviveTheRoundTrip) {
  for (const int red : {0, 90, 255}) {
    for (const int green : {17, 130, 200}) {
      for (const int blue : {5, 100, 240}) {
        const ON_3dPoint hsv = *rgbToHsv(red, green, blue);
        // Red sits in the lowest byte, then green, then blue. Adding 0U turns the result into a
        // plain unsigned number for the comparison.
        EXPECT_EQ(hsvToRgb(hsv.x, hsv.y, hsv.z) + 0U, red + (green << 8) + (blue << 16));
      }
    }
  }
  // A hue of 1 is a full turn and gives red. A grey without saturation comes back with its top
  // byte set, unlike the colours above.
  EXPECT_EQ(hsvToRgb(1, 1, 1) + 0U, 0xFFU);
  EXPECT_EQ(hsvToRgb(0, 0, 0.5) + 0U, 0xFF808080U);
  // Black gives no value, so the round trip leaves it out.
  EXPECT_FALSE(rgbToHsv(0, 0, 0));
}

}  // namespace
}  // namespace flenvik::test
