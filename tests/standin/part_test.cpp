/*
 * Checks how the test host presents the kernel's shapes: millimetres and kernel conventions go in,
 * and the add-in's queries read back metres, loops, edges and surface parameters. Small shapes
 * with known answers pin down loops, shared edges, seams, cones, curve kinds and trimming. The
 * last tests build a B-spline surface through the modeler and send parts through STEP files,
 * including damaged ones.
 */
#include <BRepBuilderAPI_MakeFace.hxx>
#include <Geom_ConicalSurface.hxx>
#include <TopoDS_Face.hxx>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>

#include "geometry/host_queries.h"
#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

/// Such as "I2 O1 O1": whether each loop is inner or outer, and how many edges it has.
std::string loopPattern(HostFace& face) {
  // The set sorts the loops as text, so their order on the face does not matter and inner loops
  // come first. A plate with a round hole reads "I1 O4" whichever loop the host lists first.
  std::multiset<std::string> loops;
  for (const FaceLoop& loop : loopsOf(face)) {
    loops.insert((loop.outer ? "O" : "I") + std::to_string(loop.edges.size()));
  }
  std::string text;
  for (const std::string& loop : loops) text += (text.empty() ? "" : " ") + loop;
  return text;
}

TEST(Part, LoopsHoldNoSeamsAndNoDegenerateEdges) {
  // The line where a tube closes and the point of a cone are edges to the kernel but not to the
  // host. So the tube has two rims of one edge each, both outer, the cone has only its base, and
  // the torus has no loop at all.
  const std::pair<const char*, const char*> cases[] = {
      {"plate with hole", "I1 O4"},
      {"tube", "O1 O1"},
      {"tube with hole", "I3 O1 O1"},
      {"B-spline tube", "O1 O1"},
      {"B-spline tube with hole", "I3 O1 O1"},
      {"cone", "O1"},
      {"cone sector", "O3"},
      {"sphere cap", "O1"},
      {"octant", "O3"},
      {"elbow", "O1 O1"},
      {"torus ring", "O1 O1"},
      {"torus", ""},
      {"spearhead", "O3"},
  };
  for (const auto& [shape, loops] : cases) {
    const TestHost host(shape);
    EXPECT_EQ(loopPattern(*host.part.face(1)), loops) << shape;
  }
}

TEST(Part, AnEdgeIsOneObjectInBothItsFacesAndEitherSenseOccurs) {
  const TestHost host("saddle in two");
  // Pointers are compared, not geometry: two objects for the same edge would count as two.
  std::multiset<HostEdge*> edges;
  std::set<LONG> senses;
  for (const ComPtr<HostFace>& face : host.faces()) {
    const std::vector<FaceLoop> loops = loopsOf(*face);
    for (const ComPtr<HostEdge>& edge : loops.at(0).edges) {
      HostEdgeParams block;
      ASSERT_EQ(edge->getCurveParams(&block), S_OK);
      senses.insert(block.sense);
      edges.insert(edge.get());
    }
  }
  EXPECT_EQ(senses, (std::set<LONG>{0, 1}));
  // Two loops of four edges with one in common give eight entries but seven objects, and the
  // common edge appears twice.
  EXPECT_EQ(std::set(edges.begin(), edges.end()).size(), 7u);
  EXPECT_EQ(edges.count(host.part.edge(host.part.directionEdge({1, 2}).value_or(0))), 2u);
}

TEST(Part, TheSeamIsTheLowEnd) {
  for (const char* shape : {"tube with hole", "frustum", "torus", "B-spline tube", "vase"}) {
    const TestHost host(shape);
    const ComPtr<HostSurface> surface = surfaceOf(*host.part.face(1));
    const UvBox box = paramRangeOf(*surface);
    const auto readBack = [&](double u) {
      return reverseEvaluate(*surface, pointAt(*surface, box.at(u, 0.9))).uv.x;
    };
    // Both ends of the closed direction are the same points in space. They must read back as
    // exactly the low end, and so must a point a mere 1e-12 of the range before the high end.
    for (const double u : {0.0, 1.0, 1 - 1e-12}) EXPECT_EQ(readBack(u), box.u[0]) << shape;
    // At a millionth of the range from the seam the sides are distinct again, so the second value
    // must stay near the high end.
    for (const double u : {1e-6, 1 - 1e-6}) {
      EXPECT_NEAR(readBack(u), box.u.ParameterAt(u), 1e-9) << shape;
    }
  }
}

TEST(Part, AConeLooksAtItsApexFromTheMiddleOfTheFace) {
  for (const bool leftHanded : {false, true}) {
    for (const double angle : {0.5, -0.5}) {
      gp_Ax3 axes({10, 20, 30}, {1, 2, 3});
      if (leftHanded) axes.YReverse();
      const Handle(Geom_ConicalSurface) kernelCone = new Geom_ConicalSurface(axes, angle, 100);
      // The face spans u from 5 to 7, across the full turn at 6.28, and v from 20 to 60.
      const TopoDS_Face face = BRepBuilderAPI_MakeFace(kernelCone, 5, 7, 20, 60, 1e-7);
      const TestHost host(std::make_shared<TopoDS_Shape>(face.Reversed()));
      const ComPtr<HostSurface> surface = surfaceOf(*host.part.face(1));

      const ConeParams cone = coneParamsOf(*surface);
      const gp_Pnt apex = kernelCone->Apex();
      // The host reports a positive half angle even when the kernel's is negative; the direction
      // of the axis carries the difference.
      EXPECT_EQ(cone.halfAngle, 0.5);
      // The radius is taken in the middle of the face, at v = 40, where the kernel's cone measures
      // 100 + 40 sin(angle) millimetres: about 0.119 m for an angle of 0.5 and 0.081 m for -0.5.
      EXPECT_NEAR(cone.radius, 0.1 + 0.04 * std::sin(angle), 1e-12);
      // Going radius / tan(half angle) along the axis must end at the apex for both angles and
      // both hands, which proves the axis points that way.
      EXPECT_TRUE(isAt(cone.origin + cone.radius / std::tan(0.5) * cone.axis,
                       inMetres({apex.X(), apex.Y(), apex.Z()})));
      // The parameter must come back as 6.9 within the face's own range, not a full turn lower as
      // about 0.617.
      EXPECT_NEAR(reverseEvaluate(*surface, pointAt(*surface, ON_2dPoint(6.9, 30))).uv.x, 6.9,
                  1e-12);
      EXPECT_EQ(loopPattern(*host.part.face(1)), "O4");
    }
  }
}

TEST(Part, CurvesKnowTheirKinds) {
  const auto kindOf = [](HostCurve& curve) {
    return isLine(curve) ? 'L' : isCircle(curve) ? 'C' : isBSpline(curve) ? 'B' : '?';
  };
  // The first letter is the curve with u fixed, the second the one with v fixed. On a frustum
  // these are a straight line and a circle.
  const std::pair<const char*, std::string> isoKinds[] = {
      {"frustum", "LC"}, {"torus", "CC"}, {"wave", "LB"},
      {"saddle", "BB"},  {"vase", "BC"},  {"B-spline tube", "LB"}};
  for (const auto& [shape, kinds] : isoKinds) {
    const TestHost host(shape);
    const ComPtr<HostSurface> surface = surfaceOf(*host.part.face(1));
    const ON_2dPoint uv = paramRangeOf(*surface).at(0.3, 0.3);
    EXPECT_EQ((std::string{kindOf(*isoCurveOf(*surface, HostIsoDirection::kFixedU, uv.x)),
                           kindOf(*isoCurveOf(*surface, HostIsoDirection::kFixedV, uv.y))}),
              kinds)
        << shape;
  }
}

TEST(Part, AnArcIsTrimmedFromAWholeCircle) {
  const TestHost host("cylinder panel");
  const int longest = host.part.directionEdge({1}).value_or(0);
  HostEdge& arc = *host.part.edge(longest);
  const ComPtr<HostCurve> circle = curveOf(arc);
  ASSERT_TRUE(isCircle(*circle));
  const ON_Interval range = paramsOf(arc).curveRange;
  // This lies on the circle but 0.5 past the end of the edge. The whole circle therefore returns
  // the point itself, while the edge's own curve stops at its end.
  const ON_3dPoint beyond = pointAt(*circle, range.Max() + 0.5);
  EXPECT_TRUE(isAt(closestPointOn(*circle, beyond), beyond));
  EXPECT_TRUE(isAt(closestPointOn(*ownCurveOf(arc), beyond), pointAt(*circle, range.Max())));
}

TEST(Part, TheDefaultPickStaysOnTheFace) {
  const TestHost host("disc in ring");
  const standin::FaceSummary ring = host.part.describeFace(1);
  const standin::Point centre = host.part.describeFace(2).middle;
  EXPECT_EQ(ring.kind, "plane");
  EXPECT_NEAR(ring.area, std::numbers::pi * (200 * 200 - 80 * 80), 0.01);
  // The ring's centre lies in its hole. The pick must move onto the face, and the nearest place is
  // the hole's rim, 80 from the centre.
  EXPECT_NEAR(distance(ring.middle, centre), 80, 1e-6);
  EXPECT_FALSE(host.part.directionEdge({1, 2})) << "Circles have no direction.";
}

TEST(Part, KernelFailuresBecomeFailedResults) {
  const TestHost host("saddle");
  const ComPtr<HostSurface> surface = surfaceOf(*host.part.face(1));
  double values[9];
  EXPECT_EQ(surface->getConeParams(values), E_FAIL);
  // Bad input must come back as a failed result too; a kernel exception must not pass through the
  // host's interface.
  EXPECT_TRUE(FAILED(surface->reverseEvaluate(std::nan(""), 0, 0, values)));
}

TEST(Modeler, TakesHomogeneousPointsWithVRunningFastest) {
  TestHost host("two plates");
  ComPtr<HostModeler> modeler;
  ASSERT_EQ(host.app.getModeler(modeler.put()), S_OK);

  // A quarter of the unit cylinder: u runs around it and v along it.
  const double w = std::sqrt(0.5);
  // The knot lists are full, order + count long: 6 for u and 4 for v. An openNURBS list for the
  // same surface would have two fewer each.
  const HostBSplineSurfaceProperties properties{.orderU = 3, .orderV = 2, .countV = 2, .countU = 3};
  const double knotsU[] = {0, 0, 0, 1, 1, 1};
  const double knotsV[] = {0, 0, 1, 1};
  // Four numbers make a point, with x, y and z already multiplied by the weight. The first two
  // points share u and differ in v, at heights 0 and 2.
  const double points[] = {1, 0, 0,     1, 1, 0, 2, 1, w, w, 0, w,
                           w, w, 2 * w, w, 0, 1, 0, 1, 0, 1, 2, 1};
  ComPtr<HostSurface> surface;
  ASSERT_EQ(modeler->createBSplineSurface(&properties, knotsU, knotsV, points, surface.put()),
            S_OK);
  EXPECT_TRUE(isAt(pointAt(*surface, ON_2dPoint(0.5, 0.25)), ON_3dPoint(w, w, 0.5)));
  // The target lies beyond the end of v at height 2, and the foot must stop at that edge instead
  // of following the cylinder up to 7.
  EXPECT_TRUE(
      isAt(reverseEvaluate(*surface, ON_3dPoint(3, 3, 7)).point, ON_3dPoint(w, w, 2), 1e-9));

  const double falling[] = {1, 1, 0, 0};
  EXPECT_EQ(modeler->createBSplineSurface(&properties, knotsU, falling, points, surface.put()),
            E_FAIL);
  // The surface made above was still held here; a failed call must empty it, not leave the old one
  // in place.
  EXPECT_FALSE(surface);
}

// Gives each test a file of its own and removes it afterwards, even when the test fails or wrote
// nothing. The path has letters outside ASCII and a space, so reading and writing are tested with
// such names as well.
class StepFile : public testing::Test {
 protected:
  ~StepFile() override { std::filesystem::remove(path); }

  std::string errorOfReading() const {
    try {
      standin::readStepFile(path);
    } catch (const standin::PartError& error) {
      return error.what();
    }
    // An empty text means the file was read without complaint. An exception of another type is not
    // caught and fails the test.
    return "";
  }

  const std::string path = testing::TempDir() + "Fläche 板 " +
                           testing::UnitTest::GetInstance()->current_test_info()->name() + ".step";
};

TEST_F(StepFile, FrustumThatClosesAwayFromTheSurfacesSeamHasTwoRims) {
  const Handle(Geom_Surface) cone = new Geom_ConicalSurface(gp::XOY(), 0.5, 200);
  const double halfTurn = std::numbers::pi;
  // The surface's own seam is at u = 0, but this face runs from -π to π and closes on the opposite
  // side. It must still show two rims and no seam edge.
  standin::writeStepFile(BRepBuilderAPI_MakeFace(cone, -halfTurn, halfTurn, 0, 300, 1e-7), path);
  const TestHost host(standin::readStepFile(path));
  EXPECT_EQ(loopPattern(*host.part.face(1)), "O1 O1");
}

TEST_F(StepFile, KeepsFacesTheirOrderAndTheirSharedEdgesInSilence) {
  const TestHost written("bent sheet");
  // The capture spans both writing and reading, so a message printed by either one fails the test.
  testing::internal::CaptureStdout();
  standin::writeStepFile(*written.shape, path);
  const TestHost read(standin::readStepFile(path));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  ASSERT_EQ(read.part.faceCount(), 3);
  // An edge that came back separately for each of its faces would raise this count.
  EXPECT_EQ(read.part.edgeCount(), written.part.edgeCount());
  for (int face = 1; face <= 3; ++face) {
    EXPECT_LT(distance(read.part.pointOnFace(face), written.part.pointOnFace(face)), 1e-6);
  }
}

TEST_F(StepFile, SaysWhatIsWrongWithAFile) {
  // Nothing has been written yet, so the path leads nowhere. This must come before the loop below
  // creates the file.
  EXPECT_EQ(errorOfReading(), path + ": no such file");
  const std::string start = "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n";
  const std::string end = "ENDSEC;\nEND-ISO-10303-21;\n";
  // Each case gets one step further than the last: no content, no STEP heading, no end mark, both
  // marks around nonsense, and finally a sound file that holds only a point.
  const std::pair<std::string, std::string> cases[] = {
      {"", "the file is empty"},
      {"solid cube\n", "not a STEP file"},
      {start + "#1=CARTESIAN_POI", "the STEP file is cut off"},
      {"ISO-10303-21; ((( END-ISO-10303-21;", "the STEP file is damaged"},
      {start + "#1=CARTESIAN_POINT('',(0.,0.,0.));\n" + end, "the STEP file holds no faces"},
  };
  testing::internal::CaptureStdout();
  for (const auto& [content, reason] : cases) {
    // The temporary stream closes at the end of the statement, so the content is on disk before it
    // is read, and opening it again replaces the previous case.
    std::ofstream(path) << content;
    EXPECT_EQ(errorOfReading(), path + ": " + reason);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace flenvik::test
