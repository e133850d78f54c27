#include "faceunfold/unfold_command.h"

#include <algorithm>
#include <array>
#include <span>

#include "geometry/host_queries.h"
#include "support/shape_tools.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

using Texts = std::vector<std::string>;

// Works on a fresh copy of the host's options, so what the command writes to them does not reach
// the next run through this helper.
bool unfold(TestHost& host, const UnfoldSelection& selection) {
  UnfoldOptions options = host.options();
  host.document.sketchManager.closeSketch();
  return unfoldSurfaces(host.app, selection, options);
}

TEST(UnfoldCommand, NumbersEveryRunAndChoosesByFaceCount) {
  TestHost host("cylinder panel in two");
  UnfoldOptions options = host.options();
  ASSERT_TRUE(unfoldSurfaces(host.app, {}, options));
  EXPECT_EQ(host.sketchCount(), 0);
  EXPECT_EQ(host.progress().starts, 0);
  // Counts from the value that the empty selection left in options: had it left 4, the first real
  // run would have to draw "unfolded surface_5".
  const auto nameAfter = [&](int runs) {
    return "unfolded surface_" + std::to_string(options.unfoldCounter + runs);
  };

  ASSERT_TRUE(unfold(host, host.selection({2})));
  EXPECT_EQ(host.sketch().name, nameAfter(1));
  EXPECT_TRUE(meets(host.check(SharedEdges::kLeftOut, {2}), {.areaError = 0.05}));

  ASSERT_TRUE(unfold(host, host.selection()));
  EXPECT_EQ(host.sketch().name, nameAfter(2));
  EXPECT_TRUE(meets(host.check(), {.areaError = 0.2}));
}

TEST(UnfoldCommand, DrawsInTheXyPlaneWithTheFaceUnfoldingsCalls) {
  TestHost host("saddle");
  host.app.hasProgressBar = false;
  ASSERT_TRUE(unfold(host, host.selection()));

  const Texts& journal = host.document.sketchManager.journal;
  EXPECT_EQ(Texts(journal.begin(), journal.begin() + 2),
            (Texts{"clearSelection(1)", "insertSketch(1)"}));
  for (const auto& spline : host.sketch().splines) {
    EXPECT_TRUE(std::ranges::all_of(spline, [](const standin::Point& p) { return p.z == 0; }));
  }
}

TEST(UnfoldCommand, ReportsProgressByMethod) {
  const std::string create = "Create the Unfolded Curves";
  const std::string save = "Save the Unfolded Curves";
  const std::vector<LONG> sweeps{50, 100, 150, 200, 250, 300, 350, 400};
  const struct {
    const char* shape;
    Texts laterTitles;
    std::vector<LONG> positions;
  } kCases[] = {
      {"tube", {create, save}, {}},
      {"elbow", {"Calculate the Basic Points", create, save}, sweeps},
      {"saddle",
       {"Calculate the Flatten Matrix", "Calculate the Basic Points",
        "Calculate the Unfolded Boundary Points", create, save},
       sweeps},
      {"hemisphere", {}, {}},
      {"spearhead", {}, {}},  // The grid engine works without a bar.
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.shape);
    TestHost host(c.shape);
    // The result is not asserted: whatever the outcome, the bar has to be ended once.
    unfold(host, host.selection());
    Texts titles{"Start unfolding ...", "Calculate the Analytical Data"};
    titles.insert(titles.end(), c.laterTitles.begin(), c.laterTitles.end());
    EXPECT_EQ(host.progress().titles, titles);
    EXPECT_EQ(host.progress().positions, c.positions);
    EXPECT_EQ(host.progress().ends, 1);
  }
}

double distanceToCurves(const standin::Point& point, const std::vector<standin::Polyline>& curves) {
  double nearest = kFarAway;
  for (const auto& curve : curves) {
    for (size_t i = 1; i < curve.size(); ++i) {
      const ON_Line chord(inMetres(curve[i - 1]), inMetres(curve[i]));
      double t = 0;
      chord.ClosestPointTo(inMetres(point), &t);
      // ClosestPointTo works on the infinite line, so t is clamped to the chord. For a chord from
      // 0 to 10 mm and a point at 13 mm on the same line, t is 1.3 and the clamped distance 3 mm
      // instead of 0.
      nearest =
          std::min(nearest, chord.PointAt(std::clamp(t, 0.0, 1.0)).DistanceTo(inMetres(point)));
    }
  }
  return 1000 * nearest;
}

TEST(UnfoldCommand, SelectedEdgesOfTheFaceLandOnItsOutline) {
  for (const char* shape : {"plate with hole", "mitred tube", "cone", "cone sector", "saddle",
                            "B-spline tube", "octant", "sphere zone", "elbow", "torus panel"}) {
    SCOPED_TRACE(shape);
    TestHost host(shape);
    ASSERT_TRUE(unfold(host, host.selection()));
    std::vector<standin::Polyline> outline;
    std::ranges::transform(host.sketch().splines, std::back_inserter(outline),
                           standin::traceSpline);

    // Read before the second run, as host.check() then measures the newer pattern.
    const double drawnLength = host.check().length;

    UnfoldSelection selection = host.selection();
    // An empty entry among the edges must neither stop the run nor add a curve.
    selection.edges.emplace_back();
    for (const int edge : host.part.describeFace(1).edges) {
      selection.edges.emplace_back(host.part.edge(edge));
    }
    ASSERT_TRUE(unfold(host, selection));

    double length = 0;
    double stray = 0;
    // The second sketch repeats the outline first, so the images of the selected edges start after
    // as many splines as the first run drew.
    for (const auto& image : std::span(host.sketch().splines).subspan(outline.size())) {
      length += standin::lengthOf(image);
      for (const auto& point : image) stray = std::max(stray, distanceToCurves(point, outline));
    }
    EXPECT_NEAR(length, drawnLength, 0.002 * drawnLength);
    EXPECT_LT(stray, 0.01);
  }
}

TEST(UnfoldCommand, ReferenceCurvesKeepTheirLength) {
  for (const char* shape : {"plate with hole", "tube", "frustum", "wave"}) {
    SCOPED_TRACE(shape);
    TestHost host(shape);
    ASSERT_TRUE(unfold(host, host.selection()));
    const size_t outlineCurves = host.sketch().splines.size();

    // A diagonal of the parameter box. On a closed face, it winds across the cut.
    standin::Polyline diagonal;
    // u runs over the full range while v climbs a tenth of it.
    for (int i = 0; i <= 60; ++i) diagonal.push_back(host.part.pointOnFace(1, i / 60.0, i / 600.0));
    UnfoldSelection selection = host.selection();
    selection.curves.emplace_back(host.part.addReferenceCurve(diagonal));
    ASSERT_TRUE(unfold(host, selection));

    // The image may come in several pieces, so their lengths are summed before the comparison.
    double length = 0;
    for (const auto& image : std::span(host.sketch().splines).subspan(outlineCurves)) {
      length += standin::lengthOf(image);
    }
    const double trueLength = standin::lengthOf(standin::traceSpline(diagonal));
    EXPECT_NEAR(length, trueLength, 0.001 * trueLength);
  }
}

TEST(UnfoldCommand, FailsWhenTheGridEngineDoes) {
  // Smaller than the host can place points: the engine builds no base cross.
  TestHost host("spearhead", {.size = 1e-4});
  EXPECT_FALSE(unfold(host, host.selection()));
  EXPECT_EQ(host.sketchCount(), 0);
}

TEST(UnfoldCommand, DrawsNoLineForAFaceOfNoWidth) {
  // 8.6 mm long and 0.000002 mm wide, as some exported parts hold.
  TestHost host(std::make_shared<TopoDS_Shape>(rectangle({0, 8.6}, {0, 0.000002})));
  EXPECT_FALSE(unfold(host, host.selection()));
  EXPECT_EQ(host.sketchCount(), 0);
}

TEST(UnfoldCommand, FailedQuestionAboutThePartNeverGivesAWrongPattern) {
  using Kind = standin::Fault::Kind;
  // Calls are named by class and method, and the prefix picks those that read the part's geometry.
  // Failures in drawing or in the progress bar are left out.
  const auto isAboutThePart = [](std::string_view call) {
    return std::ranges::any_of(
        std::array{"HostFace", "HostLoop", "HostEdge", "HostCurve", "HostSurface"},
        [&](const char* name) { return call.starts_with(name); });
  };
  for (const char* shape : {"plate with hole", "tube with hole", "cone", "B-spline tube", "octant",
                            "elbow", "torus panel"}) {
    TestHost host(shape);
    const UnfoldSelection selection = host.selection();
    host.ledger.recordCalls();
    // A fault-free run first gives the calls to break, how often the command makes them, and the
    // length to expect.
    ASSERT_TRUE(unfold(host, selection));
    const standin::CallTallies calls = host.ledger.calls();
    const double length = host.check().length;

    for (const auto& [call, tally] : calls) {
      if (!isAboutThePart(call)) continue;
      // Breaks the first, the middle and the last use. For 7 uses that is 1, 4 and 7; a call used
      // once is tried three times at the same place.
      for (const long use : {1L, (tally.uses + 1) / 2, tally.uses}) {
        SCOPED_TRACE(testing::Message() << shape << ": " << call << ", use " << use);
        const int sketches = host.sketchCount();
        host.ledger.inject({call, use, Kind::kFailedResult});
        const bool drawn = unfold(host, selection);
        // Either outcome is allowed: a refusal without a sketch, or a sketch whose total length is
        // within 0.4 % of the fault-free pattern.
        ASSERT_EQ(host.sketchCount(), sketches + (drawn ? 1 : 0));
        if (drawn) {
          EXPECT_NEAR(host.check().length, length, 0.004 * length);
        }
      }
    }
  }
}

}  // namespace
}  // namespace flenvik::test
