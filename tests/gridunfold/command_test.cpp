// What a run says to the host, and when it draws nothing.

#include <set>

#include "geometry/lengths.h"
#include "gridunfold/grid_command.h"
#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

// Takes the options by value, because a run can write to those it is given, as a symmetric one
// does to the reference point, and the caller may go on to draw with its own.
std::vector<CurveRecordLoop> recordsOf(TestHost& host, const UnfoldSelection& selection,
                                       UnfoldOptions options) {
  std::vector<CurveRecordLoop> groups;
  double shortest = kFarAway;
  EXPECT_TRUE(unfoldFacesToCurveRecords(host.app, selection, options, groups, shortest));
  return groups;
}

TEST(GridCommand, ReportsItsStagesAndNamesTheSketch) {
  TestHost host("two plates");
  UnfoldOptions options = host.options();
  options.unfoldCounter = 7;
  ASSERT_TRUE(unfoldFacesOnGrid(host.app, host.selection(), options));
  EXPECT_EQ(host.sketch().name, "unfolded surface_7");
  // The journal must open with the sketch, so that no other journalled call comes before it.
  EXPECT_EQ(host.document.sketchManager.journal.front(), "insertSketch(0)");

  // The whole list is compared letter for letter and in order, so a title reworded, added or moved
  // in the engine must change here too.
  const std::vector<std::string> titles{"Start unfolding ...",
                                        "Create the Basic Points",
                                        "Create the Basic Surfaces",
                                        "Create the Transform Matrix",
                                        "Create the Extended Point",
                                        "Create the Unfolded Points",
                                        "Create the Transform Matrix",
                                        "Create the Extended Points",
                                        "Calculate basic sparse matric",
                                        "Linpack: basic point(r 0 0)",
                                        "Linpack: basic point(r 1 1)",
                                        "Linpack: basic point(r1 0 0)",
                                        "Linpack: basic point(r1 1 0)",
                                        "Linpack: basic point(l0 0 0)",
                                        "Linpack: basic point(l0 0 1)",
                                        "Linpack: basic point(l1 0 1)",
                                        "Create the First Jacobian Matrix",
                                        "Create the Second Jacobian Matrix",
                                        "Create the Thrid Jacobian Matrix",
                                        "Combine the Matrix",
                                        "Create the Unfolded Curves"};
  EXPECT_EQ(host.progress().titles, titles);

  std::vector<LONG> positions;
  // Each pair is a first and last position, both included. The last range stands four times
  // because the bar goes back to 181 and climbs to 399 again, which gives 39 + 39 + 4 x 219 = 954
  // positions in all.
  for (const auto& [first, last] :
       {std::pair(41, 79), {121, 159}, {181, 399}, {181, 399}, {181, 399}, {181, 399}}) {
    for (int position = first; position <= last; ++position) positions.push_back(position);
  }
  EXPECT_EQ(host.progress().positions, positions);
}

// Each case must be refused without leaving a sketch behind. Some spoil the options, others keep
// them and rely on the shape or its size to make the run fail.
TEST(GridCommand, DrawsNothingWhereItCouldOnlyDrawNonsense) {
  using Change = void (*)(UnfoldOptions&);
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  const Change asPicked = [](UnfoldOptions&) {};
  const struct {
    const char* why;
    const char* shape;
    Change change;
    Variation variation = {};
  } cases[] = {
      {"no direction", "two plates",
       [](UnfoldOptions& o) { o.referenceDirection = ON_3dVector(0, 0, 0); }},
      {"no steps", "two plates", [](UnfoldOptions& o) { o.stepNumber = 0; }},
      {"too much memory", "long strip", [](UnfoldOptions& o) { o.stepNumber = 500; }},
      {"smaller than the host can place points", "two plates", asPicked, {.size = 1e-4}},
      {"endless growth", "two half tubes", asPicked},
      {"endless growth on closed faces", "two tubes", asPicked},
      {"quadrants wrap over each other", "frustum", asPicked},
  };
  for (const auto& [why, shape, change, variation] : cases) {
    SCOPED_TRACE(why);
    TestHost host(shape, variation);
    UnfoldOptions options = host.randomOptions(1, 40);
    // Comes after the options are built, so that a case can override the 40 steps, the direction
    // or anything else set there.
    change(options);
    EXPECT_FALSE(unfoldFacesOnGrid(host.app, host.selection(), options));
    EXPECT_EQ(host.sketchCount(), 0);
    // A refused run must still close its progress bar, and close it once only.
    EXPECT_EQ(host.progress().ends, 1);
  }
}

// The strip is 2 m by 5 cm: at step 500 its net would have 10 million cells, at step 40 it has
// 64,000. The estimate refuses the first before the growth of the first quadrant has begun.
TEST(GridCommand, RefusesARunOverItsBudgetBeforeTheNetGrows) {
  for (const auto& [steps, drawn] : {std::pair{500, false}, {40, true}}) {
    SCOPED_TRACE(steps);
    TestHost host("long strip");
    UnfoldOptions options = host.options(steps);
    EXPECT_EQ(unfoldFacesOnGrid(host.app, host.selection(), options), drawn);
    const std::vector<std::string>& titles = host.progress().titles;
    // This title stands for the start of the growth. A count of 0 shows that the refusal came
    // earlier, not after long work.
    EXPECT_EQ(std::ranges::count(titles, "Create the Basic Surfaces"), drawn ? 1 : 0);
    if (drawn) {
      EXPECT_TRUE(meets(host.check(), {0.3, 0.02, 0.3, 0.1}));
    }
  }
}

TEST(GridCommand, PlacementLaysAFlatPartBackOntoItself) {
  TestHost host("two plates");
  // The run has to manage with a host that offers no progress bar.
  host.app.hasProgressBar = false;
  UnfoldOptions options = host.randomOptions(4, 30);
  options.referencePoint = inMetres(host.part.pointOnFace(1, 0.3, 0));  // The net starts beside it.
  options.applyPlacement = true;
  // The records and the sketch come from two separate runs, comparable because both start from the
  // same options.
  const std::vector<CurveRecordLoop> groups = recordsOf(host, host.selection(), options);
  ASSERT_TRUE(unfoldFacesOnGrid(host.app, host.selection(), options));

  // Walks the splines in step with the records, so it counts on one spline for each record, drawn
  // in the same order. The plates are flat, so a pattern put back in place must have its ends
  // within 0.5 mm of those on the part.
  auto spline = host.sketch().splines.begin();
  for (const CurveRecordLoop& group : groups) {
    for (const CurvePairRecord& record : group) {
      EXPECT_TRUE(isAt(inMetres(spline->front()), record.sourceStart(), 5e-4));
      EXPECT_TRUE(isAt(inMetres(spline->back()), record.sourceEnd(), 5e-4));
      ++spline;
    }
  }
}

TEST(GridCommand, GroupsLoopsThenSelectedEdgesThenReferenceCurves) {
  TestHost host("bent sheet");
  UnfoldSelection selection = host.selection();
  UnfoldOptions options = host.options();
  const auto on = [&](double u, double v) { return host.part.pointOnFace(3, u, v); };
  // Five normals off the middle of the face. The curve made from it below runs on to 2 x aside
  // less the middle, ten normals off, so it never touches the face.
  const standin::Point aside = 5 * host.part.normalOfFace(3, on(0.5, 0.5)) + on(0.5, 0.5);
  // An empty face here, and the null edge and curves below, must be passed over without a group of
  // their own.
  selection.faces.emplace_back();
  selection.edges = {nullptr, options.referenceCurve};
  selection.curves = {ComPtr(host.part.addReferenceCurve({on(0.1, 0.2), on(0.8, 0.9)})), nullptr,
                      ComPtr(host.part.addReferenceCurve({aside, 2 * aside - on(0.5, 0.5)}))};

  std::vector<CurveRecordLoop> groups;
  double shortest = kFarAway;
  ASSERT_TRUE(unfoldFacesToCurveRecords(host.app, selection, options, groups, shortest));
  EXPECT_EQ(host.sketchCount(), 0);
  // A quarter turn at a radius of 0.08 m is 0.08 x 1.5708 = 0.12566 m, the shortest length the run
  // reports.
  EXPECT_NEAR(shortest, 0.08 * ON_PI / 2, 1e-5);  // A side of the bend.

  // One row for each group, in the order that the groups must come. Edges between two selected
  // faces are not drawn, so a four-sided face with one such edge keeps 3 curves and one with two
  // keeps 2.
  const struct {
    size_t curves;
    CurveKind kind;
    bool outer;
  } expected[] = {{3, CurveKind::kGridBoundary, true},
                  {1, CurveKind::kGridBoundary, false},
                  {2, CurveKind::kGridBoundary, true},
                  {3, CurveKind::kGridBoundary, true},
                  {1, CurveKind::kGridSelectedEdge, false},
                  {1, CurveKind::kOther, false},
                  {0, CurveKind::kOther, false}};  // No cell takes a curve off the faces.
  ASSERT_EQ(groups.size(), std::size(expected));
  for (size_t k = 0; k < groups.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(groups[k].size(), expected[k].curves);
    for (const CurvePairRecord& record : groups[k]) {
      EXPECT_EQ(record.kind, expected[k].kind);
      EXPECT_EQ(record.outerLoop, expected[k].outer);
      EXPECT_TRUE(record.sourcePoints.size() == 5 || record.sourcePoints.size() == 101);
      // The sheet develops, so each curve must keep its length when laid flat, here to 0.3 mm.
      EXPECT_NEAR(record.mappedLength(), polylineLength(record.sourcePoints), 3e-4);
    }
  }
}

TEST(GridCommand, SymmetricOptionStartsAtTheMiddleOfABentEdge) {
  TestHost host("cylinder panel in two");
  const auto isArc = [&](int edge) { return host.part.describeEdge(edge)->kind == "circle"; };
  const std::vector<int> edges = host.part.describeFace(1).edges;
  // Face 1 must have a circular edge: the result of the search is used without a test.
  const int arc = *std::ranges::find_if(edges, isArc);
  const standin::EdgeSummary edge = *host.part.describeEdge(arc);

  UnfoldOptions options = host.options();
  options.applyPlacement = false;
  options.symmetric = true;
  options.referenceCurve = ComPtr(host.part.edge(arc));
  // The direction is the chord of the arc, not its tangent at the middle where the net starts.
  options.referenceDirection = unitized(inMetres(edge.end) - inMetres(edge.start));
  ASSERT_TRUE(unfoldFacesOnGrid(host.app, host.selection(), options));
  // The run writes its start back into the options: the point that the host picked is replaced by
  // the middle of the arc.
  EXPECT_TRUE(isAt(options.referencePoint, inMetres(edge.middle), 1e-9));
  EXPECT_TRUE(meets(host.check(), {0.3, 0.06, 0.2, 0.4}));
}

// Drawing and refusing both pass. What fails is a sketch outside its bounds, or one left behind by
// a refusal.
TEST(GridCommand, SurvivesAFaceThatIsSelectedTwice) {
  TestHost host("two plates");
  UnfoldOptions options = host.options(20);
  // The second plate drawn twice left the outline open by a plate's length: only a whole pattern
  // may be drawn.
  if (unfoldFacesOnGrid(host.app, host.selection({1, 2, 2}), options)) {
    EXPECT_TRUE(meets(host.check(), {0.7, 0.15, 0.3, 1.5}));
  } else {
    EXPECT_EQ(host.sketchCount(), 0);
  }
}

// A sound run first records which host calls are made and how often. Each call is then made to
// fail in a fresh host, once at its first use and once at its last. The run may give up, but if it
// reports success its splines must equal those of the sound run exactly.
TEST(GridCommand, NeverDrawsAFalsePatternWhenAHostCallFails) {
  const standin::KernelShape shape = makeShape("wave in two");
  // The preparation comes after the options are built and just before the run, so that recording
  // and failing start counting at the same place.
  const auto run = [](TestHost& host, const std::function<void()>& prepare) {
    UnfoldOptions options = host.options(10);
    options.applyPlacement = false;
    options.symmetric = true;
    prepare();
    return unfoldFacesOnGrid(host.app, host.selection(), options);
  };
  TestHost sound(shape);
  ASSERT_TRUE(run(sound, [&] { sound.ledger.recordCalls(); }));

  for (const auto& [call, tally] : sound.ledger.calls()) {
    // The set merges equal numbers: a call used 40 times is tried at uses 1 and 40, a call used
    // once only at 1.
    for (const long use : std::set{1L, tally.uses}) {
      SCOPED_TRACE(call + ", use " + std::to_string(use));
      TestHost host(shape);
      const standin::Fault fault{call, use};
      if (run(host, [&] { host.ledger.inject(fault); })) {
        EXPECT_EQ(host.sketch().splines, sound.sketch().splines);
      }
    }
  }
}

}  // namespace
}  // namespace flenvik::test
