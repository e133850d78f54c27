#include "gapunfold/gap_command.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <filesystem>
#include <gp_Circ.hxx>

#include "support/points.h"
#include "support/shape_tools.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

using standin::Fault;

constexpr Bounds kFlat{0.05, 0.02, 0.05};

bool unfold(TestHost& host, const FaceList& faces, bool unfoldSharedEdges = false) {
  UnfoldOptions options;
  return unfoldGapSurfaces(host.app, faces, options, unfoldSharedEdges);
}

/// The faces as they are: where they touch, each keeps an edge of its own.
standin::KernelShape unsewn(const Faces& faces) {
  const BRep_Builder builder;
  TopoDS_Compound compound;
  builder.MakeCompound(compound);
  for (const TopoDS_Face& face : faces) builder.Add(compound, face);
  return std::make_shared<TopoDS_Shape>(compound);
}

TopoDS_Face halfDisc(double fromAngle) {
  const gp_Circ rim(gp::XOY(), 100);
  BRepBuilderAPI_MakeEdge arc(rim, fromAngle, fromAngle + M_PI);
  BRepBuilderAPI_MakeEdge diameter(arc.Vertex2(), arc.Vertex1());
  return BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(arc.Edge(), diameter.Edge()).Wire(), true);
}

/// In degrees: of the corners where two drawn curves meet, the one that leaves the least room
/// between their first steps.
double sharpestCorner(const standin::Sketch& sketch) {
  struct End {
    standin::Point at, heading;
  };
  std::vector<End> ends;
  for (const standin::Polyline& spline : sketch.splines) {
    if (spline.size() < 2) continue;
    ends.push_back({spline.front(), unit(spline[1] - spline.front())});
    ends.push_back({spline.back(), unit(spline[spline.size() - 2] - spline.back())});
  }
  constexpr double kMeeting = 1e-3;
  double sharpest = 180;
  for (size_t i = 0; i < ends.size(); ++i) {
    for (size_t j = i + 1; j < ends.size(); ++j) {
      if (distance(ends[i].at, ends[j].at) > kMeeting) continue;
      const double cosine = std::clamp(dot(ends[i].heading, ends[j].heading), -1.0, 1.0);
      sharpest = std::min(sharpest, std::acos(cosine) * 180 / M_PI);
    }
  }
  return sharpest;
}

/// Moves a corner of the surface so far out that lengths overflow, though no call fails.
class OverflowingModeler : public standin::HostObject<HostModeler> {
 public:
  explicit OverflowingModeler(standin::Ledger& ledger) : HostObject(ledger, "HostModeler") {}

  STDMETHODIMP createBSplineSurface(const HostBSplineSurfaceProperties* properties,
                                    const double* knotsU, const double* knotsV,
                                    const double* controlPoints, HostSurface** surface) override {
    const LONG count = properties->dimension * properties->countU * properties->countV;
    std::vector<double> values(controlPoints, controlPoints + count);
    values[0] = 1e200;
    return standin::Modeler(ledger).createBSplineSurface(properties, knotsU, knotsV, values.data(),
                                                         surface);
  }
};

class OverflowingApplication : public standin::Application {
 public:
  using Application::Application;

  STDMETHODIMP getModeler(HostModeler** result) override {
    return give("HostApp::getModeler", result, [&] { return ledger.make<OverflowingModeler>(); });
  }
};

TEST(GapCommand, MeetsItsAccuracy) {
  const struct {
    const char* shape;
    SharedEdges sharedEdges;
    Bounds bounds;
  } cases[] = {
      {"plates with gap", SharedEdges::kLeftOut, kFlat},
      {"cylinder panels with gap", SharedEdges::kLeftOut, {1.2, 0.3, 0.7, 2}},
      {"sphere panels with gap", SharedEdges::kLeftOut, {2, 0.35, 0.3}},
      {"saddle in two", SharedEdges::kLeftOut, {0.1, 0.08, 0.05}},
      {"saddle in two", SharedEdges::kDrawnTwice, {0.1, 0.08, 0.05}},
  };
  for (const auto& [shape, sharedEdges, bounds] : cases) {
    for (unsigned seed = 0; seed < 4; ++seed) {
      SCOPED_TRACE(testing::Message() << shape << ", seed " << seed);
      TestHost host(shape, {.seed = seed});
      ASSERT_TRUE(unfold(host, host.faces(), sharedEdges == SharedEdges::kDrawnTwice));
      EXPECT_TRUE(meets(host.check(sharedEdges), bounds));
    }
  }
}

TEST(GapCommand, DrawsFacesCurvedBothWaysWithTheStretchTheyNeed) {
  // Four panels of a sphere over 60 degrees: no layout keeps all their edges' lengths, and these
  // come out 0.6 % long, more than faces that unroll may.
  for (unsigned seed = 0; seed < 4; ++seed) {
    SCOPED_TRACE(seed);
    TestHost host("sphere panels with gap", {.span = 60, .seed = seed});
    ASSERT_TRUE(unfold(host, host.faces()));
    EXPECT_TRUE(meets(host.check(), {3, 0.7, 0.4}));
  }
}

TEST(GapCommand, DrawsACreaseSoundlyOrNotAtAll) {
  // Which of the two diagonals the best-fit plane takes depends on the plates' sizes. Across the
  // other one, the plates fold back over the plane, and the fit cannot follow them.
  int drawn = 0;
  for (unsigned seed = 0; seed < 16; ++seed) {
    SCOPED_TRACE(seed);
    TestHost host("plates at a right angle", {.seed = seed});
    if (!unfold(host, host.faces())) {
      EXPECT_EQ(host.sketchCount(), 0);
      continue;
    }
    ++drawn;
    EXPECT_TRUE(meets(host.check(), {2, 0.3, 1.3, 4}));
  }
  // Most take the diagonal across which the plates open. Of those, about half come out 0.34 % long,
  // as the fit rounds the crease, and are refused with the rest.
  EXPECT_GE(drawn, 4);
}

TEST(GapCommand, KeepsTheWidthOfAGap) {
  TestHost host("plates with gap");
  ASSERT_TRUE(unfold(host, host.faces()));
  const auto& splines = host.sketch().splines;
  ASSERT_EQ(splines.size(), 8u);

  // Two corners of the first plate lie on the gap, and the other two far from it.
  std::vector<double> toOtherPlate;
  for (int i = 0; i < 4; ++i) {
    for (const standin::Point& corner : {splines[i].front(), splines[i].back()}) {
      double least = kUnbounded;
      for (int j = 4; j < 8; ++j) {
        for (const auto& point : splines[j]) least = std::min(least, distance(corner, point));
      }
      toOtherPlate.push_back(least);
    }
  }
  for (const double width : toOtherPlate) EXPECT_NEAR(width, width < 100 ? 20 : 320, 0.02);
}

TEST(GapCommand, WorksAtAnySizeAndPlace) {
  // So far out, the single precision of the host's triangles is 0.008 mm.
  for (const Variation& variation :
       {Variation{.size = 0.5}, Variation{.size = 50'000}, Variation{.distance = 100'000}}) {
    TestHost host("plates with gap", variation);
    ASSERT_TRUE(unfold(host, host.faces()));
    EXPECT_TRUE(meets(host.check(), kFlat));
  }
}

TEST(GapCommand, DrawsTheSamePatternAtEverySizeOrNone) {
  // A twentieth, a hundredth and twenty times the size. The host meshes a large part relatively
  // more finely than a small one; here its mesh is scaled with the part, so that only the
  // command's own bounds could tell the sizes apart. At a hundredth, 4.9 mm across, the sharp bend
  // was drawn with an edge 3 % off, where at full size it is refused.
  constexpr double kMeshTolerance = 0.1;
  const struct {
    const char* shape;
    double radius;  ///< As the shape is built.
    std::optional<double> span;
    bool drawn;
  } cases[] = {{"bent sheet", 80, 45, true},
               {"bent sheet", 80, {}, false},
               {"cylinder panels with gap", 200, {}, true}};
  for (const auto& [shape, radius, span, drawn] : cases) {
    std::optional<PatternReport> atFullSize;
    for (const double scale : {1.0, 0.05, 0.01, 20.0}) {
      SCOPED_TRACE(testing::Message() << shape << " " << span.value_or(0) << ", " << scale);
      const Variation variation{.radius = scale * radius, .span = span};
      TestHost host(shape, variation);
      host.part.setMeshTolerance(scale * kMeshTolerance);
      ASSERT_EQ(unfold(host, host.faces()), drawn);
      if (!drawn) {
        EXPECT_EQ(host.sketchCount(), 0);
        continue;
      }
      const PatternReport report = host.check();
      EXPECT_TRUE(meets(report, {0.5, 0.1, 0.3}));
      if (!atFullSize) {
        atFullSize = report;
        continue;
      }
      // In percentage points, and a share of the deviation. The host's mesher, at the same share
      // of the size, meshes the cylinder panels in one of two ways, whose patterns differ by that
      // much at any size.
      constexpr double kPoints = 0.1, kDeviationShare = 0.2;
      EXPECT_NEAR(report.edgeError, atFullSize->edgeError, kPoints);
      EXPECT_NEAR(report.lengthError, atFullSize->lengthError, kPoints);
      EXPECT_NEAR(report.areaError, atFullSize->areaError, kPoints);
      EXPECT_NEAR(*report.deviation, scale * *atFullSize->deviation,
                  kDeviationShare * scale * *atFullSize->deviation);
    }
  }
}

TEST(GapCommand, FlattensPlatesThatLieOnTheAxes) {
  // Here corners fall exactly on grid planes, and a square has no direction of greatest spread.
  const Faces selections[] = {
      {rectangle({0, 100}, {0, 100})},
      {rectangle({-100, -10}, {-100, 100}), rectangle({10, 100}, {-100, 100})},
      {rectangle({0, 1000}, {0, 20}), rectangle({1020, 2020}, {0, 20})},
      {drilled(rectangle({0, 400}, {0, 50}), gp_Ax2({100, 25, -1}, gp::DZ()), 10),
       rectangle({0, 50}, {70, 300})}};
  for (const Faces& faces : selections) {
    SCOPED_TRACE(&faces - selections);
    TestHost host(unsewn(faces));
    ASSERT_TRUE(unfold(host, host.faces()));
    EXPECT_TRUE(meets(host.check(), kFlat));
  }
}

TEST(GapCommand, SetsItsOptionsAndLeavesOnlyASketchInTheXyPlane) {
  TestHost host("saddle in two");
  UnfoldOptions options;
  ASSERT_TRUE(unfoldGapSurfaces(host.app, host.faces(), options, false));

  EXPECT_EQ(std::tuple(options.gridU, options.gridV, options.stepNumber),
            std::tuple(100, 100, 100));
  EXPECT_FALSE(options.applyPlacement);
  const standin::Point reference{1000 * options.referencePoint.x, 1000 * options.referencePoint.y,
                                 1000 * options.referencePoint.z};
  EXPECT_LT(distance(reference, host.part.pointOnFace(1, 1.0, 0.5)), 20);

  EXPECT_EQ(host.sketch().name, "unfolded surface_0");
  EXPECT_EQ(host.sketch().splines.back().back().z, 0);
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << entry.path();
  }
}

TEST(GapCommand, LeavesOutOnlyOuterEdgesThatAreShared) {
  const struct {
    const char* name;
    standin::KernelShape shape;
    std::size_t splines, withSharedEdges;
  } cases[] = {
      {"one face", makeShape("saddle"), 4, 4},
      {"one edge in both faces", makeShape("two plates"), 6, 8},
      {"twin edges", unsewn({rectangle({0, 90}, {0, 50}), rectangle({90, 200}, {0, 50})}), 6, 8},
      {"a filled hole", makeShape("disc in ring"), 2, 3},
      {"halves of one circle", unsewn({halfDisc(0), halfDisc(M_PI)}), 2, 4},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.name);
    TestHost host(expected.shape);
    ASSERT_TRUE(unfold(host, host.faces(), false));
    EXPECT_EQ(host.sketch().splines.size(), expected.splines);
    ASSERT_TRUE(unfold(host, host.faces(), true));
    EXPECT_EQ(host.sketch().splines.size(), expected.withSharedEdges);
  }
}

TEST(GapCommand, DrawsTheCornersOnTheFacesRimTrue) {
  // A plate 1 mm wide and the quarter round of 0.5 mm that rises from it to upright, its ends cut
  // aslant, as on the rail of a chair. Where the fitted surface ended at the faces' rim, the ends
  // of the round left their corners along its top edge (0.1 degrees where the faces have 89),
  // and on the rail the drawn curve crossed that edge there.
  constexpr double kLength = 13, kRadius = 0.5, kSlant = 0.64;
  const SurfaceHandle round =
      new Geom_CylindricalSurface(gp_Ax3(gp_Pnt(0, 0, kRadius), gp::DY(), gp::DX()), kRadius);
  // Takes off what lies beyond the upright plane through (0, y) and (kRadius, y - side * kSlant).
  const auto cutAt = [&](double y, double side) {
    const gp_Dir along(-side * kRadius, kSlant, 0);
    const gp_Pnt start = gp_Pnt(0, y, -kLength).Translated(-kLength * gp_Vec(along));
    return BRepPrimAPI_MakeBox(gp_Ax2(start, gp::DZ(), along), 2 * kLength, kLength, 2 * kLength)
        .Shape();
  };
  const TopoDS_Face slantedRound =
      TopoDS::Face(without(without(patch(round, arc(0, 90), {0, kLength}), cutAt(kSlant, 1)),
                           cutAt(kLength - kSlant, -1))
                       .Reversed());
  const TopoDS_Face plate = polygon(
      {{-1, kSlant, 0}, {0, kSlant, 0}, {0, kLength - kSlant, 0}, {-1, kLength - kSlant, 0}});
  TestHost host(std::make_shared<TopoDS_Shape>(sew({plate, slantedRound})));
  ASSERT_TRUE(unfold(host, host.faces()));
  EXPECT_TRUE(meets(host.check(), {1, 0.1, 0.6, 0.02}));
  EXPECT_GT(sharpestCorner(host.sketch()), 45);
}

TEST(GapCommand, DrawsNothingWhenTheSurfaceCannotBeLaidFlat) {
  TestHost host("plates with gap");
  OverflowingApplication app(host.ledger);
  app.activeDocument = &host.document;
  UnfoldOptions options;
  EXPECT_FALSE(unfoldGapSurfaces(app, host.faces(), options, false));
  EXPECT_EQ(host.sketchCount(), 0);
}

TEST(GapCommand, DrawsNothingWithoutFacesOrWithoutAnOutline) {
  TestHost host(std::make_shared<TopoDS_Shape>(BRepPrimAPI_MakeBox(300, 200, 2).Shape()));
  EXPECT_FALSE(unfold(host, host.faces()));
  EXPECT_FALSE(unfold(host, {}));
  EXPECT_FALSE(unfold(host, {nullptr}));
  EXPECT_EQ(host.sketchCount(), 0);
}

TEST(GapCommand, DrawsNothingWhenTheHostFailsBeforeTheSketch) {
  const Fault faults[] = {{"HostFace::getTessTriangles", 1},
                          {"HostFace::getTessTriangles", 2, Fault::Kind::kNullObject},
                          {"HostFace::getTessTriangleCount", 2},
                          {"HostApp::getModeler", 1, Fault::Kind::kNullObject},
                          {"HostModeler::createBSplineSurface", 1},
                          {"HostModeler::createBSplineSurface", 1, Fault::Kind::kNullObject},
                          {"HostSurface::evaluateAt", 5000},
                          {"HostSurface::reverseEvaluate", 9},
                          {"HostFace::getFirstLoop", 1},
                          {"HostLoop::getEdges", 2}};
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.call);
    TestHost host("plates with gap");
    host.ledger.inject(fault);
    EXPECT_FALSE(unfold(host, host.faces()));
    EXPECT_TRUE(host.ledger.faultWasMet());
    EXPECT_EQ(host.sketchCount(), 0);
  }
}

TEST(GapCommand, DrawsNothingWhereTheFacesAreNoHeightField) {
  // Each was drawn as a wrong pattern: 10 to 96 % off in area, or crossing itself.
  const char* const shapes[] = {
      // The faces wrap round or fold back over their plane, or stand up from it where the grid
      // cannot see them.
      "tube", "torus", "helicoid", "two half tubes", "trough with end", "tray", "flap inside L",
      // The fit is sound, but its flat layout folds over where the faces lie.
      "frustum", "sphere zone", "torus ring", "flap in window"};
  for (const char* shape : shapes) {
    SCOPED_TRACE(shape);
    TestHost host(shape);
    EXPECT_FALSE(unfold(host, host.faces()));
    EXPECT_EQ(host.sketchCount(), 0);
  }
}

TEST(GapCommand, DrawsNothingWhereAnEdgeComesOutFarOffItsLength) {
  // On the crank arm the fit turns off the narrow end of a plate half a millimetre before a drop
  // of 6 mm, and on the chair's rail it rounds the ends of 1 mm up steeply within a cell of the
  // grid. The edges there lie up to 0.46 mm off the surface and come out 10 to 30 % off their
  // length, which all the edges together hid. Drawn, the arm's outline crossed itself near its
  // narrow end, and the rail's hooked back at one end.
  const struct {
    const char* model;
    FaceNumbers faces;
  } cases[] = {{"CrankArm", {40, 28, 29}}, {"MODERN_Chair_1", {82, 81, 97, 98}}};
  for (const auto& [model, faces] : cases) {
    SCOPED_TRACE(model);
    TestHost host(sampleModel(model));
    EXPECT_FALSE(unfold(host, host.faces(faces)));
    EXPECT_EQ(host.sketchCount(), 0);
  }
}

TEST(GapCommand, DrawsNothingWhereTheGridStepsOverTheFaces) {
  // Two fillets at a plate's corner, each a quarter round of 1 mm along a side of 100 or 50 mm.
  // The grid's step is about 1 mm, so the fit smooths each round into a sheet of another width:
  // drawn, the pattern closed and did not cross itself, but came out 19 % off in area.
  const auto fillet = [](const gp_Pnt& start, const gp_Dir& along, double length) {
    const SurfaceHandle round = new Geom_CylindricalSurface(gp_Ax3(start, along, gp::DZ()), 1);
    return patch(round, arc(0, 90), {0, length});
  };
  TestHost host(unsewn({fillet({0, 0, 0}, gp::DX(), 100), fillet({0, 50, 0}, -gp::DY(), 50)}));
  EXPECT_FALSE(unfold(host, host.faces()));
  EXPECT_EQ(host.sketchCount(), 0);
}

}  // namespace
}  // namespace flenvik::test
