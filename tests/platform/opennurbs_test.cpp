// What the add-in relies on in openNURBS. These hold for the real library too, and run against it
// when it replaces the subset.

#include <gtest/gtest.h>
#include <opennurbs.h>

#include <cmath>
#include <memory>

#include "support/points.h"

namespace flenvik::test {
namespace {

TEST(OpenNurbs, DefaultsAreUnsetOrEmpty) {
  // A default transformation is not the identity. It takes this point to the origin, so code that
  // wants "no change" must ask for the identity.
  EXPECT_TRUE(isAt(ON_Xform() * ON_3dPoint(1, 2, 3), ON_3dPoint(0, 0, 0)));
  EXPECT_EQ(ON_Interval()[1], ON_UNSET_VALUE);

  ON_BoundingBox box;
  EXPECT_FALSE(box.IsValid());
  EXPECT_FALSE(box.IsPointIn(ON_3dPoint(0, 0, 0)));
  // Growing an invalid box starts from the point alone. Had the box first counted as holding the
  // origin, m_min would be (0, 0, 0) here.
  box.Set(ON_3dPoint(4, 5, 6), true);
  EXPECT_TRUE(isAt(box.m_min, ON_3dPoint(4, 5, 6)));
  EXPECT_TRUE(box.IsPointIn(ON_3dPoint(4, 5, 6)));
}

TEST(OpenNurbs, IntervalMayDecrease) {
  // The ends keep their order, so the length is 2 - 5 = -3 and the parameter at 0.25 is 0.75 * 5 +
  // 0.25 * 2 = 4.25. Only Min() sorts them.
  const ON_Interval interval(5, 2);
  EXPECT_EQ(interval.Length(), -3);
  EXPECT_EQ(interval.Min(), 2);
  EXPECT_EQ(interval.ParameterAt(0.25), 4.25);
}

TEST(OpenNurbs, UnitizesTinyVectorsButNotZero) {
  // The square of 1e-200 underflows to 0, so a plain root of the sum of squares would take this
  // vector for zero.
  ON_3dVector tiny(1e-200, 0, 0);
  EXPECT_TRUE(tiny.Unitize());
  EXPECT_EQ(tiny.x, 1);
  ON_3dVector zero(0, 0, 0);
  EXPECT_FALSE(zero.Unitize());
  EXPECT_EQ(zero.Length(), 0);
}

TEST(OpenNurbs, LengthsNeitherOverflowNorCatchANaN) {
  // The squares, about 1e401, exceed the range of a double. Dividing by the largest coordinate
  // first avoids that: 4e200 * sqrt(1 + 0.75²) = 5e200.
  EXPECT_DOUBLE_EQ(ON_3dVector(3e200, 0, 4e200).Length(), 5e200);
  EXPECT_DOUBLE_EQ(ON_2dVector(3e200, 4e200).Length(), 5e200);
  EXPECT_DOUBLE_EQ(ON_3dVector(3e-200, 4e-200, 0).Length(), 5e-200);
  // So a point with a NaN is as near as can be to any other: test it with isFinite.
  const double nan = std::nan("");
  EXPECT_EQ(ON_3dVector(nan, 0, 0).Length(), 0);
  EXPECT_EQ(ON_2dVector(nan, 0).Length(), 0);
  EXPECT_EQ(ON_3dPoint(1, 2, 3).DistanceTo(ON_3dPoint(1 + nan, 2, 3)), 0);
  // A NaN gives the same false as the zero vector, so the result does not tell the two apart.
  EXPECT_FALSE(ON_3dVector(nan, 0, 0).Unitize());
}

TEST(OpenNurbs, ChoosesThePerpendicularByTheLargestCoordinates) {
  // The two coordinates of largest size change places, one of them with its sign turned, and the
  // third becomes 0. So (1, 2, 3) gives (0, 3, -2), whose dot product with it is 6 - 6 = 0. The
  // result is not unitized, and (1, 1, 1) shows that a tie goes to x and y.
  const std::pair<ON_3dVector, ON_3dPoint> cases[] = {
      {ON_3dVector(0, 0, 1), ON_3dPoint(1, 0, 0)},  {ON_3dVector(0, 0, -1), ON_3dPoint(-1, 0, 0)},
      {ON_3dVector(1, 0, 0), ON_3dPoint(0, 1, 0)},  {ON_3dVector(0, 1, 0), ON_3dPoint(0, 0, 1)},
      {ON_3dVector(1, 1, 1), ON_3dPoint(-1, 1, 0)}, {ON_3dVector(1, 2, 3), ON_3dPoint(0, 3, -2)},
      {ON_3dVector(1, 3, 2), ON_3dPoint(0, -2, 3)}, {ON_3dVector(2, 1, 3), ON_3dPoint(3, 0, -2)},
      {ON_3dVector(2, 3, 1), ON_3dPoint(3, -2, 0)}, {ON_3dVector(3, 1, 2), ON_3dPoint(-2, 0, 3)},
      {ON_3dVector(3, 2, 1), ON_3dPoint(-2, 3, 0)}};
  ON_3dVector perpendicular(0, 0, 0);
  for (const auto& [vector, expected] : cases) {
    EXPECT_TRUE(perpendicular.PerpendicularTo(vector));
    EXPECT_TRUE(isAt(ON_3dPoint(perpendicular), expected));
  }
  EXPECT_FALSE(perpendicular.PerpendicularTo(ON_3dVector(0, 0, 0)));
}

TEST(OpenNurbs, FramesInvertAndMirror) {
  // The first axis has length 2 and is kept so: (1, 1, 1) goes to (1, 2, 3) + (0, 2, 0) + (0, 0,
  // 1) + (1, 0, 0) = (2, 4, 4). The inverse must therefore undo the scale as well as the turn; a
  // transposed matrix would not do.
  const ON_Xform frame(ON_3dPoint(1, 2, 3), ON_3dVector(0, 2, 0), ON_3dVector(0, 0, 1),
                       ON_3dVector(1, 0, 0));
  EXPECT_TRUE(isAt(frame * ON_3dPoint(1, 1, 1), ON_3dPoint(2, 4, 4)));
  EXPECT_TRUE(isAt(frame.Inverse() * ON_3dPoint(2, 4, 4), ON_3dPoint(1, 1, 1)));
  // The default matrix is singular. Its inverse means nothing, but it must not bring infinities or
  // NaNs into later sums.
  EXPECT_TRUE(std::isfinite((ON_Xform().Inverse() * ON_3dPoint(1, 1, 1)).x));

  ON_Xform mirror;
  // The normal need not have unit length. The mirror is the plane x + y = 1, which takes (0, 0) to
  // (1, 1) and leaves z alone.
  mirror.Mirror(ON_3dPoint(1, 0, 0), ON_3dVector(5, 5, 0));
  EXPECT_TRUE(isAt(mirror * ON_3dPoint(0, 0, 7), ON_3dPoint(1, 1, 7)));
  // The right-hand factor acts first: the frame gives (2, 4, 4), which lies 2 + 4 - 1 = 5 beyond x
  // + y = 1, so x and y each lose 5.
  EXPECT_TRUE(isAt((mirror * frame) * ON_3dPoint(1, 1, 1), ON_3dPoint(-3, -1, 4)));
}

TEST(OpenNurbs, DegenerateLinesAndPlanesStillAnswer) {
  // A zero normal defines no plane. The distance is then 0 for this far point, although the
  // closest point is the plane's origin, so the two answers do not agree with each other.
  const ON_Plane flat(ON_3dPoint(1, 2, 3), ON_3dVector(0, 0, 0));
  EXPECT_EQ(flat.DistanceTo(ON_3dPoint(9, 9, 9)), 0);
  EXPECT_TRUE(isAt(flat.ClosestPointTo(ON_3dPoint(9, 9, 9)), ON_3dPoint(1, 2, 3)));
  // A line without length acts as its single point, while the next one is infinite: the foot of
  // (9, 3, 4) is (9, 0, 0), far past the line's second point, and the distance is 5.
  EXPECT_EQ(ON_Line(ON_3dPoint(1, 0, 0), ON_3dPoint(1, 0, 0)).DistanceTo(ON_3dPoint(1, 3, 4)), 5);
  EXPECT_EQ(ON_Line(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)).DistanceTo(ON_3dPoint(9, 3, 4)), 5);
}

TEST(OpenNurbs, IntersectsInfiniteLines) {
  double t = 0;
  double s = 0;
  EXPECT_FALSE(ON_Intersect(ON_Line(ON_3dPoint(0, 0, 1), ON_3dPoint(1, 0, 1)), ON_xy_plane, &t));
  // A parallel line fails yet still writes a parameter, so the result must be checked before t is
  // used.
  EXPECT_EQ(t, 0.5);
  EXPECT_TRUE(
      ON_Intersect(ON_Line(ON_3dPoint(0, 0, 2e-12), ON_3dPoint(1, 0, 1e-12)), ON_xy_plane, &t));
  // The line sinks by only 1e-12 for each unit of t and still counts as crossing. From a height of
  // 2e-12 it reaches the plane at t = 2.
  EXPECT_NEAR(t, 2, 1e-9);

  const ON_Line alongX(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0));
  // These lines do not meet; they pass 5 apart in z. The call still succeeds and gives the
  // parameters of the nearest points, x = 3 on the first and y = 1 + s = 0 on the second.
  EXPECT_TRUE(ON_Intersect(alongX, ON_Line(ON_3dPoint(3, 1, 5), ON_3dPoint(3, 2, 5)), &t, &s));
  EXPECT_FALSE(ON_Intersect(alongX, ON_Line(ON_3dPoint(0, 1, 0), ON_3dPoint(2, 1, 0)), &t, &s));
  // Read after the parallel pair failed, these are still the values of the call before it: that
  // failure leaves t and s untouched.
  EXPECT_NEAR(t, 3, 1e-12);
  EXPECT_NEAR(s, -1, 1e-12);

  ON_3dPoint a(0, 0, 0);
  ON_3dPoint b(0, 0, 0);
  // The sphere lies behind the line's start, and both points count. The half chord is sqrt(5² -
  // 3²) = 4, so they lie at -10 - 4 and -10 + 4, in the line's direction.
  EXPECT_EQ(ON_Intersect(alongX, ON_Sphere(ON_3dPoint(-10, 3, 0), 5), a, b), 2);
  EXPECT_TRUE(isAt(a, ON_3dPoint(-14, 0, 0)));
  EXPECT_TRUE(isAt(b, ON_3dPoint(-6, 0, 0)));
  // A line that only touches the sphere counts as a miss, though the point of contact is still
  // written to a.
  EXPECT_EQ(ON_Intersect(alongX, ON_Sphere(ON_3dPoint(-10, 5, 0), 5), a, b), 0);
  EXPECT_TRUE(isAt(a, ON_3dPoint(-10, 0, 0)));
}

TEST(OpenNurbs, ArcNeedsOnlyTheSlightestTurn) {
  const ON_Arc shallow(ON_3dPoint(-0.003, 0, 0), ON_3dPoint(0, 1e-9, 0), ON_3dPoint(0.003, 0, 0));
  ASSERT_TRUE(shallow.IsValid());
  // With a half chord of 0.003 and a rise of 1e-9 the radius is about 0.003² / (2 * 1e-9) = 4500.
  // So nearly straight points make an arc, and only collinear or coinciding ones, as below, do
  // not.
  EXPECT_TRUE(isAt(shallow.Center(), ON_3dPoint(0, -4500, 0), 1e-3));
  EXPECT_FALSE(ON_Arc(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 1), ON_3dPoint(3, 3, 3)).IsValid());
  EXPECT_FALSE(ON_Arc(ON_3dPoint(0, 0, 0), ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)).IsValid());
}

TEST(OpenNurbs, FindsTheFootOnAnEllipse) {
  const ON_Ellipse ellipse(ON_xy_plane, 2, 1);
  double t = 0;
  for (const double expected : {0.3, 2.0, 3.5, 1.5 * ON_PI, 6.0}) {
    // The normal of (2 cos t, sin t) is along (cos t, 2 sin t). A point moved outwards along it
    // keeps its foot, so the parameter must come back.
    const ON_3dVector normal(std::cos(expected), 2 * std::sin(expected), 0);
    ellipse.ClosestPointTo(ellipse.PointAt(expected) + normal, &t);
    EXPECT_NEAR(t, expected, 1e-7);
  }
  ellipse.ClosestPointTo(ON_3dPoint(3, -1e-9, 0), &t);
  // The exact foot lies about 3e-10 before the full turn. It is reported as 0, not as a value just
  // below 2π.
  EXPECT_EQ(t, 0);
}

TEST(OpenNurbs, RationalCurveIsAnExactHalfCircle) {
  const double w = std::sqrt(0.5);
  // Coordinates are already multiplied by their weight: (w, w, 0, w) is the corner (1, 1, 0) with
  // weight w, the cosine of half a quarter turn. The double knot at 3 joins two quarter circles of
  // unequal parameter length.
  const ON_4dPoint controls[] = {ON_4dPoint(1, 0, 0, 1), ON_4dPoint(w, w, 0, w),
                                 ON_4dPoint(0, 1, 0, 1), ON_4dPoint(-w, w, 0, w),
                                 ON_4dPoint(-1, 0, 0, 1)};
  const double knots[] = {2, 2, 3, 3, 5, 5};
  const std::unique_ptr<ON_NurbsCurve> curve(ON_NurbsCurve::New(3, true, 3, 5));
  for (int i = 0; i < 5; ++i) curve->SetCV(i, controls[i]);
  for (int i = 0; i < 6; ++i) curve->SetKnot(i, knots[i]);

  ASSERT_EQ(curve->SpanCount(), 2);
  // There is one limit more than there are spans, and a repeated knot gives only one limit.
  std::vector<double> limits(3);
  curve->GetSpanVector(limits.data());
  EXPECT_EQ(limits, (std::vector<double>{2, 3, 5}));

  for (const double t : {1.8, 2.4, 3.7, 5.0, 5.3}) {  // Two lie beyond the domain.
    // Beyond its domain the curve continues the polynomials of the end span, and so stays on the
    // circle.
    EXPECT_NEAR(curve->PointAt(t).DistanceTo(ON_3dPoint(0, 0, 0)), 1, 1e-12);
    const ON_3dVector slope = (curve->PointAt(t + 1e-6) - curve->PointAt(t - 1e-6)) / 2e-6;
    EXPECT_LT((curve->DerivativeAt(t) - slope).Length(), 1e-8);
  }

  const ON_3dPoint before = curve->PointAt(2.4);
  curve->Reverse();
  EXPECT_EQ(curve->Domain()[0], -5);
  // Reversing negates the parameter, [2, 5] becoming [-5, -2], so the point at 2.4 is now found at
  // -2.4.
  EXPECT_TRUE(isAt(curve->PointAt(-2.4), before));
}

TEST(OpenNurbs, ControlPointsAreHomogeneousOnEveryCurve) {
  for (const auto& [dimension, rational] : {std::pair(3, false), {3, true}, {4, true}}) {
    const std::unique_ptr<ON_NurbsCurve> curve(ON_NurbsCurve::New(dimension, rational, 2, 2));
    for (int i = 0; i < 2; ++i) {
      curve->SetKnot(i, i);
      // The last control point is (2, 4, 6) with weight 2, which means (1, 2, 3). A curve without
      // weights must divide when the point is set, or it would end at (2, 4, 6).
      curve->SetCV(i, ON_4dPoint(2 * i, 4, 6, 2));
    }
    EXPECT_TRUE(isAt(curve->PointAtEnd(), ON_3dPoint(1, 2, 3)));
  }
}

TEST(OpenNurbs, SurfaceReproducesAPolynomial) {
  // z = u² v, from its blossom: u1 u2 v1 at each control point's knots.
  const double uKnots[] = {0, 0, 1, 3, 3};
  const double vKnots[] = {1, 2};
  ON_NurbsSurface surface(3, false, 3, 2, 4, 2);
  for (int i = 0; i < 5; ++i) surface.SetKnot(0, i, uKnots[i]);
  for (int j = 0; j < 2; ++j) {
    surface.SetKnot(1, j, vKnots[j]);
    for (int i = 0; i < 4; ++i) {
      // Control point i of a quadratic belongs to the knots i and i + 1. For i = 2 these are 1 and
      // 3, giving x = 2 and z = 3v.
      const double u1 = uKnots[i];
      const double u2 = uKnots[i + 1];
      surface.SetCV(i, j, ON_3dPoint((u1 + u2) / 2, vKnots[j], u1 * u2 * vKnots[j]));
    }
  }

  double values[9];
  ASSERT_TRUE(surface.Evaluate(2, 1.5, 1, 3, values));
  // The values are the point, then the derivative along u, then along v, three numbers each. At u
  // = 2, v = 1.5 the heights are u²v = 6, 2uv = 6 and u² = 4.
  EXPECT_TRUE(isAt(ON_3dPoint(values), ON_3dPoint(2, 1.5, 6)));
  EXPECT_TRUE(isAt(ON_3dPoint(values + 3), ON_3dPoint(1, 0, 6)));
  EXPECT_TRUE(isAt(ON_3dPoint(values + 6), ON_3dPoint(0, 1, 4)));

  surface.SetDomain(0, 0.0, 1.0);
  surface.Transform(ON_Xform(ON_3dPoint(0, 0, 1), ON_3dVector(1, 0, 0), ON_3dVector(0, 1, 0),
                             ON_3dVector(0, 0, 1)));
  // The domain 0 to 3 now runs from 0 to 1, so the old u = 2 is at 2/3, and the shift lifts its
  // height from 6 to 7.
  EXPECT_TRUE(isAt(surface.PointAt(2.0 / 3, 1.5), ON_3dPoint(2, 1.5, 7)));

  surface.SetWeight(3, 1, 2);
  // SetWeight keeps the stored x, y and z, so the point itself moves: the corner (3, 2, 19) with
  // weight 2 is now (1.5, 1, 9.5). It also makes a surface created without weights rational.
  EXPECT_TRUE(isAt(surface.PointAt(1, 2), ON_3dPoint(1.5, 1, 9.5)));
  EXPECT_EQ(surface.ControlPoint(3, 1).x, 3);
  EXPECT_EQ(surface.ControlPoint(3, 1).w, 2);
}

}  // namespace
}  // namespace flenvik::test
