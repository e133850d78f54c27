// The helpers that question the host or draw into it, on the stand-in.

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <limits>

#include "geometry/developable.h"
#include "geometry/host_bspline.h"
#include "geometry/lengths.h"
#include "geometry/progress_bar.h"
#include "geometry/seams.h"
#include "geometry/shared_edge.h"
#include "geometry/sketch_writer.h"
#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

using Texts = std::vector<std::string>;

// Together the two curves close: the second starts where the first ends and returns to the origin.
// The second alone leaves a gap of 1, which the outline test uses.
const std::vector<Polyline> kTwoCurves{
    {ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0)},
    {ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(0, 0, 0)}};

int countSharedEdges(HostFace& face, const FaceList& faces) {
  int count = 0;
  for (const FaceLoop& loop : loopsOf(face)) {
    for (const auto& edge : loop.edges)
      count += isEdgeSharedWithSelection(*edge, faces, *loop.loop);
  }
  return count;
}

TEST(HostQueries, RangeCoversTheEdgeInEitherSenseAndWithoutVertices) {
  for (const char* name : {"bent sheet", "saddle in two", "mitred tube"}) {
    TestHost host(name);
    // Edges are numbered from 1, so the last number is the count itself.
    for (int number = 1; number <= host.part.edgeCount(); ++number) {
      SCOPED_TRACE(testing::Message() << name << ", edge " << number);
      const auto truth = host.part.describeEdge(number);
      if (!truth) continue;
      HostEdge& edge = *host.part.edge(number);
      const EdgeExtent extent = edgeEndPointsAndRange(edge);
      // A closed edge has no two ends to tell apart, so only its range is given.
      EXPECT_EQ(extent.ends.has_value(), !truth->closed);
      const auto curve = curveOf(edge);
      // Starts as true, so a call that fails to set it fails the check too.
      VARIANT_BOOL trimmed = VARIANT_TRUE;
      curve->hasBaseCurve(&trimmed);
      EXPECT_FALSE(trimmed);
      const ON_3dPoint middle = pointAt(*curve, extent.range.Mid());
      EXPECT_TRUE(isAt(middle, inMetres(truth->middle), 1e-9));

      // The copy must keep the parametrisation as well as the shape: the same parameter has to
      // give the same point on both curves.
      if (!isBSpline(*curve)) continue;
      const auto copy = edgeCurveToNurbs(edge);
      EXPECT_TRUE(runsBetween(*copy, paramsOf(edge).ends, 1e-9));
      EXPECT_TRUE(isAt(copy->PointAt(extent.range.Mid()), middle, 1e-9));
    }
  }
}

/// Reports success, with a range and a point that hold an absurd value.
struct SenselessEdge final : HostEdge {
  explicit SenselessEdge(double absurd) : absurd(absurd) {}

  STDMETHODIMP getCurveParams(HostEdgeParams* block) override {
    // Only this one value is written before success is reported, so the result code gives the
    // caller no hint of trouble.
    block->t1 = absurd;
    return S_OK;
  }
  STDMETHODIMP evaluateAt(double, LONG, double* values) override {
    values[0] = absurd;
    return S_OK;
  }

  STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The object lives on the test's stack, so counting references has no effect and Release must
  // never delete it. The remaining calls refuse, as the checks need only the two answers above.
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }
  STDMETHODIMP getCurve(HostCurve**) override { return E_NOTIMPL; }
  STDMETHODIMP getCurveParamsAlt(HostEdgeParams*) override { return E_NOTIMPL; }
  STDMETHODIMP getStartVertex(HostVertex**) override { return E_NOTIMPL; }
  STDMETHODIMP getEndVertex(HostVertex**) override { return E_NOTIMPL; }
  STDMETHODIMP getStartVertexObject(IUnknown**) override { return E_NOTIMPL; }
  STDMETHODIMP getEndVertexObject(IUnknown**) override { return E_NOTIMPL; }

  double absurd;
};

TEST(HostQueries, ConvertsABSplineBlockOfAtMostAHundredThousandDoubles) {
  // A cubic with n control points takes 2 + (n + 4) + 3 n doubles: 24,998 of them take 99,998.
  // The curve bounds a flat face with a straight line, as a part's edges do.
  constexpr int kCubic = 3;
  const auto faceWithPoles = [](int count) {
    TColgp_Array1OfPnt poles(1, count);
    // The slight parabola keeps the poles off the chord, so the two edges enclose an area and a
    // face can be made from them.
    for (int i = 1; i <= count; ++i) poles(i) = gp_Pnt(i, 1e-6 * i * i, 0);
    // A clamped cubic with simple inner knots has three spans fewer than poles. The multiplicities
    // add up to 4 + 4 + (spans - 1), which is count + 4, as Open CASCADE requires.
    const int spans = count - kCubic;
    TColStd_Array1OfReal knots(1, spans + 1);
    TColStd_Array1OfInteger multiplicities(1, spans + 1);
    for (int i = 1; i <= spans + 1; ++i) {
      knots(i) = i;
      multiplicities(i) = i == 1 || i == spans + 1 ? kCubic + 1 : 1;
    }
    const TopoDS_Edge spline =
        BRepBuilderAPI_MakeEdge(new Geom_BSplineCurve(poles, knots, multiplicities, kCubic));
    const TopoDS_Edge chord = BRepBuilderAPI_MakeEdge(poles(count), poles(1));
    return std::make_shared<TopoDS_Shape>(
        BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(spline, chord).Wire(), true).Face());
  };
  // One pole more adds a knot and three coordinates, so 24,999 poles take 2 + 25,003 + 74,997 =
  // 100,002 doubles and pass the limit.
  for (const auto& [count, converts] : {std::pair(24998, true), std::pair(24999, false)}) {
    SCOPED_TRACE(count);
    TestHost host(faceWithPoles(count));
    HostEdge* edge = nullptr;
    LONG size = 0;
    // The face also has the straight edge, and the order of its edges is not relied on: the one
    // with the largest block is the spline.
    for (const int number : host.part.describeFace(1).edges) {
      const auto curve = ownCurveOf(*host.part.edge(number));
      LONG edgeSize = 0;
      if (curve && curve->getBSplineSize(1, 1, 1, &edgeSize) == S_OK && edgeSize > size) {
        edge = host.part.edge(number);
        size = edgeSize;
      }
    }
    ASSERT_TRUE(edge);
    // Makes sure that the size the host reports falls on the side of the limit that this round is
    // meant to try.
    EXPECT_EQ(size <= 100000, converts) << size;

    const auto curve = ownCurveOf(*edge);
    const auto copy = hostCurveToNurbsChecked(*curve);
    EXPECT_EQ(copy != nullptr, converts);
    EXPECT_EQ(hostBSplineToNurbs(*curve) != nullptr, converts);
    if (copy) {
      // Each span must survive the conversion: 24,998 poles give 24,995.
      EXPECT_EQ(copy->SpanCount(), count - kCubic);
    }
    EXPECT_TRUE(hostCurveToNurbs(*edge)) << "The edge's own conversion has no limit.";
  }
}

TEST(HostQueries, AnAnswerThatIsNotFiniteIsAFailure) {
  // openNURBS's ON_UNSET_VALUE, which a failed evaluation gives, is finite to the processor.
  for (const double absurd :
       {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(),
        -1.23432101234321e+308, 1e200, 2 * kFarAway}) {
    SCOPED_TRACE(absurd);
    SenselessEdge edge(absurd);
    {
      // Each of the two checks has a watch of its own, so the second does not lean on the failure
      // seen by the first.
      const HostWatch watch;
      // A senseless range is replaced by an empty one and a senseless point by the origin. The
      // values alone look harmless, so callers must ask the watch whether something failed.
      EXPECT_EQ(paramsOf(edge).curveRange.Length(), 0);
      EXPECT_TRUE(HostWatch::sawFailure());
    }
    const HostWatch watch;
    EXPECT_EQ(pointAndTangentAt(edge, 0).point, ON_3dPoint(0, 0, 0));
    EXPECT_TRUE(HostWatch::sawFailure());
  }
  // One bad coordinate is enough to fail, while large but plausible ones still pass.
  EXPECT_FALSE(isFinite(ON_3dPoint(0, std::numeric_limits<double>::quiet_NaN(), 0)));
  EXPECT_TRUE(isFinite(ON_3dPoint(-1e9, 1e9, 0)));
}

TEST(HostQueries, KnowsClosedAndDevelopableFaces) {
  // Closing on itself and unrolling are independent of each other: the tube does both, the vase
  // only closes, the wave only unrolls and the saddle does neither.
  const struct {
    const char* name;
    Closure closure;
    bool developable;
  } cases[] = {{"plate with hole", Closure::kOpen, true}, {"tube", Closure::kInU, true},
               {"cone panel", Closure::kOpen, true},      {"wave", Closure::kOpen, true},
               {"saddle", Closure::kOpen, false},         {"vase", Closure::kInU, false},
               {"torus panel", Closure::kInV, false}};
  for (const auto& [name, closure, developable] : cases) {
    TestHost host(name);
    const FaceDomain domain = domainCorners(*host.part.face(1));
    EXPECT_EQ(domain.closure, closure) << name;
    // A seam comes with a closed face and only with one, so code that reads it must look at the
    // closure first.
    EXPECT_EQ(bool(domain.seam), closure != Closure::kOpen) << name;
    EXPECT_EQ(isDevelopableSurface(*host.part.face(1)), developable) << name;
  }
}

TEST(HostQueries, AsksForEveryCornerOfAFaceAndTheEndsOfEveryStraightIsoCurve) {
  const auto uses = [](const TestHost& host, const char* call) {
    const auto found = host.ledger.calls().find(call);
    // A call that was never made has no entry in the ledger and counts as 0.
    return found == host.ledger.calls().end() ? 0 : found->second.uses;
  };
  TestHost torus("torus panel");
  torus.ledger.recordCalls();
  domainCorners(*torus.part.face(1));
  // The counts pin down how the host is questioned, so a change in the calls shows here even if
  // the answers stay the same. The four evaluations are the four corners of the domain.
  EXPECT_EQ(uses(torus, "HostFace::getSurface"), 5);
  EXPECT_EQ(uses(torus, "HostSurface::evaluateAt"), 4);
  EXPECT_EQ(uses(torus, "HostCurve::getCircleParams"), 2);

  // One family of the wave is straight; the other stops at its first curve.
  TestHost wave("wave");
  wave.ledger.recordCalls();
  EXPECT_TRUE(isDevelopableSurface(*wave.part.face(1)));
  // Eleven straight curves and the first bent one make 12 questions. Only the straight ones are
  // asked for their ends, which takes 11 ranges and 2 * 11 = 22 evaluations.
  EXPECT_EQ(uses(wave, "HostCurve::isLine"), 12);
  EXPECT_EQ(uses(wave, "HostCurve::getEndParams"), 11);
  EXPECT_EQ(uses(wave, "HostCurve::evaluateAt"), 22);
}

TEST(Seams, LoopOfATubeRunsFromOneEndOfTheDomainToTheOther) {
  TestHost host("tube");
  HostFace& face = *host.part.face(1);
  const FaceDomain domain = domainCorners(face);
  const auto surface = surfaceOf(face);
  // Goes round the tube in both senses: from 0 the parameter climbs to 1, from 1 it falls to 0.
  for (const double start : {0, 1}) {
    std::vector<Polyline> edges(1);
    for (int i = 0; i <= 8; ++i) {
      edges[0].push_back(pointAt(*surface, domain.box.at(std::abs(start - i / 8.0), 0)));
    }
    UvPolyline image;
    for (const ON_3dPoint& point : edges[0]) {
      ON_2dPoint uv = reverseEvaluate(*surface, point).uv;
      // The first and the last point are the same place in space, so the reverse evaluation cannot
      // tell which end of the domain is meant. The image so far, still without this point, and the
      // edge's own points have to decide.
      snapSeamParameter(*surface, domain, uv, edges, {}, 0, image);
      image.push_back(uv);
    }
    EXPECT_EQ(image.front().x, domain.box.u.ParameterAt(start));
    EXPECT_EQ(image.back().x, domain.box.u.ParameterAt(1 - start));
    // The image spans the whole circumference. Had both ends landed on the same side, the length
    // would be 0.
    EXPECT_NEAR(surfaceSegmentLength(*surface, image.front(), image.back()), 0.4 * ON_PI, 3e-4);
  }
}

TEST(Seams, AnEdgeAlongTheSeamTakesItsSideFromTheEdgeBefore) {
  TestHost host("tube");
  HostFace& face = *host.part.face(1);
  const FaceDomain domain = domainCorners(face);
  const auto surface = surfaceOf(face);
  const auto at = [&](double u, double v) { return pointAt(*surface, domain.box.at(u, v)); };
  for (const double side : {0, 1}) {
    // For side 0 the loop comes back to the seam from u = 0.2 and leaves it towards 0.8; for side
    // 1 the two are exchanged.
    const double beside = std::abs(side - 0.2);
    const double opposite = 1 - beside;
    // The first and last edges lie on the seam and do not show their side. The third arrives from
    // `beside` and does. The second heads for `opposite`, so going by it would pick the wrong
    // side.
    const std::vector<Polyline> loop{{at(0, 0.5), at(0, 1)},
                                     {at(0, 1), at(opposite, 1)},
                                     {at(opposite, 1), at(opposite, 0), at(beside, 0), at(0, 0)},
                                     {at(0, 0), at(0, 0.5)}};
    // Starts on the wrong side, so a point that is left as it was fails the check.
    ON_2dPoint first = domain.box.at(1 - side, 0.5);
    snapSeamParameter(*surface, domain, first, loop, {}, 0, {});
    EXPECT_EQ(first, domain.box.at(side, 0.5));

    // Once an edge is finished, its end decides, wherever the next edge leads.
    ON_2dPoint next = domain.box.at(1 - side, 1);
    snapSeamParameter(*surface, domain, next, loop, {{first, domain.box.at(side, 1)}}, 1, {});
    EXPECT_EQ(next, domain.box.at(side, 1));
  }
}

TEST(Seams, ATorusIsCutAlongARingAboutItsAxis) {
  TestHost host("torus panel");
  const FaceDomain domain = domainCorners(*host.part.face(1));
  const auto surface = surfaceOf(*host.part.face(1));
  // This face closes in v, so its seam is a curve of constant v along which u runs from 0 to 1,
  // and it must reach this corner. A seam laid along u = 0 would miss it.
  const ON_3dPoint endOfFirstRing = pointAt(*surface, domain.box.at(1, 0));
  EXPECT_TRUE(isAt(closestPointOn(*domain.seam, endOfFirstRing), endOfFirstRing, 1e-9));
}

TEST(SharedEdge, FindsTwinsButNotTheOtherHalfOfACircle) {
  TestHost host("two half tubes");
  // A second host with the same part: its faces have the same geometry but are different objects.
  TestHost twin("two half tubes");
  HostFace& face = *host.part.face(1);
  // The halves meet along two straight edges. Their half circles have the same ends but run along
  // opposite sides, so they do not count.
  EXPECT_EQ(countSharedEdges(face, host.faces()), 2);
  EXPECT_EQ(countSharedEdges(face, {host.faces()[0], twin.faces()[1]}), 2);
  // The face's own twin matches all four edges, which shows that geometry decides and not
  // identity.
  EXPECT_EQ(countSharedEdges(face, {twin.faces()[0]}), 4);
  // A face is no partner to itself, even when the selection lists it twice.
  EXPECT_EQ(countSharedEdges(face, host.faces({1, 1})), 0);
}

TEST(SketchWriter, MakesTheHostCallsInOrder) {
  TestHost host("tube");
  // The numbers passed to createSpline are the point counts of the two curves. Creation mode is
  // switched on before drawing and off as the last step.
  Texts calls{"insertSketch(0)",     "prepareOutput",   "setCreationMode(1)",
              "getActiveSketch",     "createSpline(2)", "createSpline(3)",
              "getRecentFeature(0)", "setName",         "setCreationMode(0)"};
  ASSERT_TRUE(
      writeSketch(host.app, {.curves = kTwoCurves}, "first", SketchOpening::kKeepSelection));
  // Taking the journal out empties it, so the second sketch is compared with its own calls only.
  EXPECT_EQ(std::exchange(host.document.sketchManager.journal, {}), calls);

  host.document.sketchManager.closeSketch();
  // Clearing the selection puts one call in front and changes the argument of insertSketch; the
  // rest of the sequence stays the same.
  calls.front() = "insertSketch(1)";
  calls.insert(calls.begin(), "clearSelection(1)");
  ASSERT_TRUE(writeSketch(host.app, {.curves = kTwoCurves}, unfoldedSketchName(12),
                          SketchOpening::kClearSelection));
  EXPECT_EQ(host.document.sketchManager.journal, calls);
  EXPECT_EQ(host.sketch().name, "unfolded surface_12");

  drawPolylineAsSpline(host.app, kTwoCurves[0]);
  // The single polyline joins the two curves in the sketch that is still open.
  EXPECT_EQ(host.sketch().splines.size(), 3);
}

TEST(SketchWriter, DrawsNothingThatCannotBeTrusted) {
  TestHost host("tube");
  const auto write = [&](const std::vector<Polyline>& curves) {
    return writeSketch(host.app, {.curves = curves}, "pattern", SketchOpening::kKeepSelection);
  };
  EXPECT_FALSE(
      write({{ON_3dPoint(0, 0, 0), ON_3dPoint(std::numeric_limits<double>::quiet_NaN(), 0, 0)}}));
  {
    const HostWatch watch;
    host.ledger.inject({"HostFace::getUVBounds"});
    // The failure comes from a query that has nothing to do with drawing. The curves are good, but
    // under the same watch the writer must refuse them, since they could rest on a bad answer.
    uvBoundsOf(*host.part.face(1));
    EXPECT_FALSE(write(kTwoCurves));
  }
  host.ledger.inject({"HostSketchManager::insertSketch"});
  EXPECT_FALSE(write(kTwoCurves));
  // Without a new sketch, the most recent feature would be some other one, and naming it would
  // rename part of the user's model.
  EXPECT_FALSE(host.ledger.calls().contains("HostModelDoc::getRecentFeature"));
  EXPECT_EQ(host.sketchCount(), 0);

  // A failure counts only for the watch it happened under, so the next command can draw again.
  const HostWatch nextCommand;
  EXPECT_TRUE(write(kTwoCurves));
}

TEST(SketchWriter, DrawsOnlyAnOutlineThatCloses) {
  TestHost host("tube");
  const std::vector<Polyline> openOutline{kTwoCurves[1]};
  EXPECT_FALSE(
      writeSketch(host.app, {.curves = openOutline}, "pattern", SketchOpening::kKeepSelection));
  EXPECT_EQ(host.sketchCount(), 0);

  // A selected edge drawn on the pattern is a mark, which need not close.
  std::vector<Polyline> marked = kTwoCurves;
  marked.push_back({ON_3dPoint(0.2, 0.1, 0), ON_3dPoint(0.5, 0.2, 0)});
  // `outlineCurves` limits the closing check to the first two curves; all three are drawn. Without
  // it, as in the call above, the check covers the curves given.
  EXPECT_TRUE(writeSketch(host.app, {.curves = marked, .outlineCurves = 2}, "pattern",
                          SketchOpening::kKeepSelection));
  EXPECT_EQ(host.sketch().splines.size(), 3);
}

TEST(SketchWriter, ALostSplineIsNoSuccess) {
  TestHost host("tube");
  host.ledger.inject({"HostSketchManager::createSpline"});
  EXPECT_FALSE(
      writeSketch(host.app, {.curves = kTwoCurves}, "pattern", SketchOpening::kKeepSelection));
  // Creation mode must be switched off even after a failure, or the host would be left in it.
  EXPECT_EQ(host.document.sketchManager.journal.back(), "setCreationMode(0)");
}

TEST(ProgressBar, EndsOnceAndDoesWithoutAHostBar) {
  TestHost host("tube");
  for (const bool present : {true, false}) {
    host.app.hasProgressBar = present;
    ProgressBar bar;
    bar.start(host.app);
    bar.updateTitle(OLESTR("Next"));
    bar.end();
    // An update after the end must be ignored, hence the empty list of positions below.
    bar.updatePosition(50);
  }
  // These totals cover both rounds. The round without a host bar adds nothing, so the titles and
  // the single end come from the first.
  EXPECT_EQ(host.progress().titles, (Texts{"Start unfolding ...", "Next"}));
  EXPECT_EQ(host.progress().upper, 400);
  EXPECT_EQ(host.progress().ends, 1);
  EXPECT_TRUE(host.progress().positions.empty());
}

}  // namespace
}  // namespace flenvik::test
