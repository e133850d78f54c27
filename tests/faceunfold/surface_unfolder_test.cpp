/*
 * Unfolds single faces built by shape name and checks how SurfaceUnfolder classifies them and what
 * it records. unfoldBySurfaceType has to succeed before the surface type, the ruled direction and
 * the curve records are read, and saving the curves comes before the drawn pattern is measured.
 * The later tests pass surfaces and parameter boxes straight to the functions that look for
 * straight iso-lines, vanishing sides and skewed corners. Shapes are built in millimetres, while
 * the code under test works in metres.
 */
#include "faceunfold/surface_unfolder.h"

#include "support/points.h"
#include "support/shape_tools.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

UnfoldOptions gridOptions(const TestHost& host) {
  UnfoldOptions options = host.options();
  options.gridU = options.gridV = 20;
  return options;
}

TEST(SurfaceUnfolder, TellsTheKindOfFace) {
  const struct {
    const char* shape;
    SurfaceType type;
    RuledDirection direction;
    bool gridEngine;
  } kCases[] = {
      {"cone", SurfaceType::kCone, RuledDirection::kNone, false},
      {"tube", SurfaceType::kCylinder, RuledDirection::kNone, false},
      {"octant", SurfaceType::kSphere, RuledDirection::kNone, false},
      {"elbow", SurfaceType::kTorus, RuledDirection::kNone, false},
      {"wave", SurfaceType::kOther, RuledDirection::kConstantU, false},
      {"saddle", SurfaceType::kOther, RuledDirection::kNone, false},
      {"spearhead", SurfaceType::kOther, RuledDirection::kNone, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shape);
    const TestHost host(c.shape);
    SurfaceUnfolder unfolder(host.faces().front(), gridOptions(host));
    ASSERT_TRUE(unfolder.unfoldBySurfaceType());
    EXPECT_EQ(unfolder.surfaceType, c.type);
    EXPECT_EQ(unfolder.ruledDirection, c.direction);
    EXPECT_EQ(unfolder.usesGridEngine(), c.gridEngine);
    // The grid engine leaves unfoldedCurves empty even though the call succeeds, so emptiness
    // alone is no sign of failure.
    EXPECT_EQ(unfolder.unfoldedCurves.empty(), c.gridEngine);
  }
}

TEST(SurfaceUnfolder, PlaneRecordsFollowTheLoopsInTheFrameOfTheBox) {
  const TestHost host("plate with hole");
  SurfaceUnfolder unfolder(host.faces().front(), gridOptions(host));
  ASSERT_TRUE(unfolder.unfoldBySurfaceType());
  ASSERT_TRUE(unfolder.computeOuterLoopLength());
  EXPECT_NEAR(unfolder.outerLoopLength, 1.0, 1e-9);

  // The plane's frame starts at corner (0, 0) of the parameter box and points x towards at(0, 1).
  // A mapped x is then the plain projection of the source point on that axis.
  const ON_3dPoint origin = pointAt(*unfolder.surface, unfolder.uvBounds.at(0, 0));
  const ON_3dVector x = unitized(pointAt(*unfolder.surface, unfolder.uvBounds.at(0, 1)) - origin);
  for (int loop = 0; loop < 2; ++loop) {
    for (const CurvePairRecord& record : unfolder.curveRecordLoops.at(loop)) {
      EXPECT_EQ(record.kind, CurveKind::kPlaneEdge);
      EXPECT_EQ(record.outerLoop, loop == unfolder.outerLoopIndex);
      // 100 steps along the edge give 101 points, as both ends are included.
      ASSERT_EQ(record.mappedPoints.size(), 101U);
      EXPECT_NEAR(record.mappedEnd().x, ON_DotProduct(record.sourceEnd() - origin, x), 1e-12);
    }
  }
}

TEST(SurfaceUnfolder, PlacementLaysThePatternOverTheFace) {
  TestHost host("saddle");
  UnfoldOptions options = gridOptions(host);
  options.referencePoint = ON_3dPoint::Origin;
  options.seedAtDomainMiddle = true;
  SurfaceUnfolder unfolder(host.faces().front(), options);
  ASSERT_TRUE(unfolder.unfoldBySurfaceType());
  ASSERT_TRUE(unfolder.saveUnfoldedCurves(host.app, OutlinePieces::kOne));

  // The saddle is 600 x 400 mm and leaves its tangent plane by less than 20 mm.
  const ON_2dPoint middle = unfolder.uvBounds.middle();
  const ON_3dVector normal = pointAndNormalAt(*unfolder.surface, middle).normal;
  const ON_3dVector du = derivativesAt(*unfolder.surface, middle).value().du;
  const ON_3dVector dv = derivativesAt(*unfolder.surface, middle).value().dv;
  // A premise about the shape, not a result: u, v and the normal have to form a right-handed set
  // before the placement is compared.
  ASSERT_GT(ON_DotProduct(ON_CrossProduct(du, dv), normal), 0);
  for (const CurvePairRecord& record : unfolder.curveRecordLoops.front()) {
    EXPECT_TRUE(isAt(record.workingMappedPoints.front(), record.sourceStart(), 0.02));
  }
  EXPECT_TRUE(meets(host.check(), {0.05, 0.03, 0.05}));
}

TEST(SurfaceUnfolder, DomainMiddleSeedAimsAlongU) {
  const TestHost host("wave");
  SurfaceUnfolder unfolder(host.faces().front(), {});
  unfolder.setDomainMiddleSeed();
  const UnfoldOptions& options = unfolder.options;
  EXPECT_TRUE(isAt(options.referencePoint, inMetres(host.part.pointOnFace(1)), 1e-9));
  // The direction is not a unit vector: added to the reference point, it has to land on the face a
  // tenth of the u range further on.
  EXPECT_TRUE(isAt(options.referencePoint + options.referenceDirection,
                   inMetres(host.part.pointOnFace(1, 0.6, 0.5)), 1e-9));
  EXPECT_EQ(options.gridU, 80);
}

TEST(ShapeTests, OfTwoStraightFamiliesTheLongerIsTheRuling) {
  const TestHost host("plate with hole");
  const auto plane = surfaceOf(*host.part.face(1));
  // On a plane both families are straight. With u from 0 to 2 and v from 0 to 1, the curves of
  // constant v are 2 long and those of constant u 1, so constant v wins.
  EXPECT_EQ(detectRuledDirection(*plane, {ON_Interval(0, 2), ON_Interval(0, 1)}),
            RuledDirection::kConstantV);
  EXPECT_EQ(detectRuledDirection(*plane, {ON_Interval(0, 1), ON_Interval(0, 2)}),
            RuledDirection::kConstantU);
}

TEST(ShapeTests, ConstantVMayBowByAMillimetreButConstantUMayNot) {
  // A 600 x 400 sheet with a bump of 0.5 mm across one family and of 30 mm across the other.
  // The middle poles of a cubic Bezier span raise it by three quarters of their height.
  const auto sheet = [](double bumpAlongU, double bumpAlongV) {
    const auto inner = [](double t) { return t > 0 && t < 1 ? 1.0 : 0.0; };
    return TestHost(std::make_shared<TopoDS_Shape>(patch(
        bSplineSurface(4, 4,
                       [&](double u, double v) {
                         // Dividing by 0.75 makes the surface itself reach the requested bump: 0.5
                         // mm needs middle poles at 0.667 mm.
                         return gp_Pnt(600 * u, 400 * v,
                                       (bumpAlongU * inner(u) + bumpAlongV * inner(v)) / 0.75);
                       }),
        {0, 1}, {0, 1})));
  };
  const UvBox box{ON_Interval(0, 1), ON_Interval(0, 1)};
  double chord = 0;

  // Curves of constant v run along u, so they bow by 0.5 mm here and those of constant u by 30 mm.
  // The second sheet swaps the two, and then neither family passes.
  const TestHost slightAlongU = sheet(0.5, 30);
  const auto ruled = surfaceOf(*slightAlongU.part.face(1));
  EXPECT_EQ(detectRuledDirection(*ruled, box), RuledDirection::kConstantV);
  EXPECT_TRUE(isVIsoCurveStraight(*ruled, 0.5, chord, 0, 1));
  EXPECT_NEAR(chord, 0.6, 1e-9);
  EXPECT_FALSE(isUIsoCurveStraight(*ruled, 0.5, chord, 0, 1));
  EXPECT_NEAR(chord, 0.4, 1e-9);  // Written although the curve is bent.
  EXPECT_TRUE(isAt(surfacePointAt(*ruled, 1, 0), ON_3dPoint(0.6, 0, 0), 1e-12));

  const TestHost slightAlongV = sheet(30, 0.5);
  const auto notRuled = surfaceOf(*slightAlongV.part.face(1));
  EXPECT_EQ(detectRuledDirection(*notRuled, box), RuledDirection::kNone);
  EXPECT_FALSE(isUIsoLineStraight(*notRuled, box, 0.5, chord));
  EXPECT_NEAR(chord, 0.4, 1e-9);
  EXPECT_FALSE(isVIsoLineStraight(*notRuled, box, 0.5, chord));
  EXPECT_NEAR(chord, 0.6, 1e-9);
}

TEST(ShapeTests, SkewedCornerAndVanishingSide) {
  // The iso-lines of the spearhead converge on its tip at u = 1.
  const TestHost host("spearhead");
  const auto surface = surfaceOf(*host.part.face(1));
  EXPECT_FALSE(isNearlyDegenerate(*surface, {ON_Interval(0, 0.9), ON_Interval(0, 1)}));
  // Ending a hundredth before the tip counts as degenerate, and ending a tenth before it does not.
  EXPECT_TRUE(isNearlyDegenerate(*surface, {ON_Interval(0, 0.99), ON_Interval(0, 1)}));
  EXPECT_FALSE(hasSkewedCorner(*surface, ON_2dPoint(0, 0), 0.5));
  // The last argument sets the leniency: the same corner passes at 0.5 and counts as skewed at
  // 0.2.
  EXPECT_TRUE(hasSkewedCorner(*surface, ON_2dPoint(0, 0), 0.2));
}

}  // namespace
}  // namespace flenvik::test
