/*
 * Runs the three commands through menu and page, as a user would, and judges the sketches they
 * leave in the document. A sketch is measured against a pattern computed from the shape, or
 * compared point by point with one that the same algorithm draws when a TestHost calls it
 * directly. Most tests go through drawnByAddin(), which sets up a host, performs one request and
 * hands back the first sketch. The last test first runs without a fault to learn which host calls
 * are made, then repeats the run with one of them failing at a time.
 */
#include <filesystem>
#include <fstream>

#include "addin/addin_fixture.h"
#include "faceunfold/ruled_command.h"
#include "faceunfold/unfold_command.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

using standin::Command;
using standin::Fault;
using standin::Outcome;
using standin::Request;
using standin::Sketch;
using standin::ViewedDocument;
using Commands = AddinTest;

// A request on a shape, with the limits that the deviations of its drawing must keep. truth()
// works from the shape and the picked faces, so the add-in has no part in what it is measured
// against.
struct Case {
  std::string shape;
  Request request;
  SharedEdges sharedEdges;
  Bounds bounds;

  TruePattern truth() const { return truePattern(*makeShape(shape), request.faces, sharedEdges); }
};

const Case kCases[] = {
    {"tube with hole", {Command::kUnfold, {1}}, SharedEdges::kLeftOut, {0.05, 0.02, 0.05, 0.02}},
    {"bent sheet", {Command::kUnfold, {1, 2, 3}}, SharedEdges::kLeftOut, {0.3, 0.06, 0.2, 0.4}},
    {"bent sheet",
     {Command::kRuled, {1, 2, 3}},
     SharedEdges::kDrawnTwice,
     {0.05, 0.02, 0.05, 0.02}},
    {"cylinder panels with gap",
     {Command::kGap, {1, 2}},
     SharedEdges::kLeftOut,
     {1.2, 0.3, 0.7, 2}},
};

TEST_F(Commands, GoFromTheMenuToANamedSketchTwiceInARow) {
  int unfoldRuns = 0;
  for (const Case& each : kCases) {
    for (const bool openedFirst : {true, false}) {
      SCOPED_TRACE(each.shape + (openedFirst ? ", open before the connection" : ""));
      AddinHost host;
      auto made = host.makeDocument(each.shape);
      ViewedDocument& document = *made;
      // The move empties `made`, and the second `if` goes by that: the document enters the host
      // either before the add-in is loaded or after it.
      if (openedFirst) host.desktop.openDocument(std::move(made));
      ASSERT_EQ(host.desktop.loadAddins(), S_OK);
      if (made) host.desktop.createDocument(std::move(made));

      for (size_t run = 1; run <= 2; ++run) {
        ASSERT_EQ(perform(host.desktop, document, each.request), Outcome::kOkPressed);
        ASSERT_EQ(document.sketchManager.sketches().size(), run);
        const Sketch& sketch = document.sketchManager.sketches().back();
        // The number is expected to run on from host to host while the DLL stays loaded. Two
        // unfold cases, opened in two ways and run twice, take 1 to 8; the other commands expect
        // 0.
        const int number = each.request.command == Command::kUnfold ? ++unfoldRuns : 0;
        EXPECT_EQ(sketch.name, "unfolded surface_" + std::to_string(number));
        EXPECT_TRUE(meets(checkPattern(sketch, each.truth()), each.bounds));
        document.sketchManager.closeSketch();
      }
    }
  }
  EXPECT_TRUE(reader.dialogs.empty());
}

Sketch drawnByAddin(const std::string& shape, const Request& request) {
  AddinHost host;
  host.desktop.loadAddins();
  ViewedDocument& document = host.open(shape);
  perform(host.desktop, document, request);
  // Returned by value, because the document that owns the sketch goes with the host. If nothing
  // was drawn, at() throws and the test fails there.
  return document.sketchManager.sketches().at(0);
}

// The two builds have different mathematical libraries.
void expectSame(const Sketch& drawn, const Sketch& expected) {
  // The sizes are settled before the points, so that an index holds for both sketches. An ASSERT
  // leaves just this function, and the caller goes on.
  ASSERT_EQ(drawn.splines.size(), expected.splines.size());
  for (size_t spline = 0; spline < drawn.splines.size(); ++spline) {
    ASSERT_EQ(drawn.splines[spline].size(), expected.splines[spline].size());
    for (size_t i = 0; i < drawn.splines[spline].size(); ++i) {
      ASSERT_LT(distance(drawn.splines[spline][i], expected.splines[spline][i]), 1e-5);
    }
  }
}

// On a sphere every setting changes the pattern, so the same one shows that all have arrived.
TEST_F(Commands, UnfoldGetsWhatWasPickedAndSet) {
  const std::string shape = "sphere panel in two";
  for (const bool symmetric : {false, true}) {
    // A step number need not be typed whole. 20.05 has to count as 20, yet 20.2 has to give 21,
    // although 20 is nearer.
    for (const auto& [typed, steps] : {std::pair{20.05, 20}, {20.2, 21}}) {
      TestHost direct(shape);
      const standin::Point at = direct.part.pointOnFace(1, 0.63, 0.41);
      const int shared = direct.part.directionEdge({1, 2}).value();
      // The remainder picks an edge other than the shared one: 2 gives 3, and 4 gives 1. The
      // symmetric run takes the shared edge itself as its direction.
      const int direction = symmetric ? shared : shared % 4 + 1;
      const auto edge = direct.part.describeEdge(direction).value();

      // From here the options are filled in by hand as the page should fill them: lengths in
      // metres, and a unit vector that points from the start of the edge to its end. The request
      // further down names the same point and edge in the part's own terms.
      UnfoldOptions options = direct.options(steps);
      options.referencePoint = inMetres(at);
      options.referenceDirection = ON_3dVector(inMetres(edge.end) - inMetres(edge.start));
      options.referenceDirection.Unitize();
      options.referenceCurve = ComPtr(direct.part.edge(direction));
      options.symmetric = symmetric;
      UnfoldSelection selection = direct.selection();
      selection.edges.emplace_back(direct.part.edge(shared));
      ASSERT_TRUE(unfoldSurfaces(direct.app, selection, options));

      expectSame(drawnByAddin(shape, {.faces = {1, 2},
                                      .at = at,
                                      .direction = direction,
                                      .edges = {shared},
                                      .steps = typed,
                                      .symmetric = symmetric}),
                 direct.sketch());
    }
  }
}

TEST_F(Commands, RuledGetsItsStepNumber) {
  TestHost direct("wave in two");
  UnfoldOptions options;
  // The page has one number for the ruled command, and it has to arrive in all three settings.
  options.gridU = options.gridV = options.stepNumber = 13;
  ASSERT_TRUE(checkRuledAndUnfold(direct.app, direct.faces(), options));
  expectSame(
      drawnByAddin("wave in two", {.command = Command::kRuled, .faces = {1, 2}, .steps = 13}),
      direct.sketch());
}

TEST_F(Commands, UnfoldDrawsPickedReferenceEdgesAndCurves) {
  AddinHost host;
  host.desktop.loadAddins();
  ViewedDocument& document = host.open("saddle");
  const standin::Part& part = document.part;
  standin::Page& page = host.show(Command::kUnfold);
  document.pick(part.face(1), part.pointOnFace(1));
  document.pick(document.part.addReferenceCurve(
      {part.pointOnFace(1, 0.4, 0.4), part.pointOnFace(1, 0.6, 0.6)}));
  document.selection.entries.push_back({part.edge(1), HostSelectionType::kRefEdge, 0});
  document.selection.entries.push_back({nullptr, HostSelectionType{77}, 0});
  ASSERT_TRUE(page.pressOk());
  // The face gives four splines, and the picked curve and the reference edge add one each. The
  // entry of type 77, which has no object, must neither add a spline nor stop the run.
  EXPECT_EQ(document.sketchManager.sketches().at(0).splines.size(), 4 + 2);
}

// An object that the host cannot hand over fails the selection only for a page that would read it.
TEST_F(Commands, RuledPassesOverAnEdgeThatTheHostCannotGive) {
  AddinHost host;
  host.desktop.loadAddins();
  ViewedDocument& document = host.open("wave in two");
  standin::Page& page = host.show(Command::kRuled);
  document.pick(document.part.face(1));
  document.pick(document.part.face(2));
  document.selection.entries.push_back({nullptr, HostSelectionType::kEdge, 0});
  ASSERT_TRUE(page.pressOk());
  expectSame(document.sketchManager.sketches().at(0),
             drawnByAddin("wave in two", {.command = Command::kRuled, .faces = {1, 2}}));
}

TEST_F(Commands, GapTakesTheFacesOfAnOwnerAndOnlyInAPart) {
  AddinHost host;
  host.desktop.loadAddins();
  ViewedDocument& document = host.open("sphere panels with gap");
  // Picks face 4, an edge, and an owner of faces 2, 3 and 1. OK has to be accepted in the runs
  // that draw nothing, too.
  const auto run = [&] {
    standin::Page& page = host.show(Command::kGap);
    document.pick(document.part.face(4));
    document.pick(document.part.edge(1));
    document.pick(document.part.addFaceOwner({2, 3, 1}));
    ASSERT_TRUE(page.pressOk());
  };

  document.type = HostDocumentType::kAssembly;
  run();
  document.type = HostDocumentType::kPart;
  // Set after the assembly run, so that it strikes the second one. Face 4 could still be read
  // there, but a selection read in part must not be drawn.
  host.ledger.inject({"HostFaceOwner::getFaces"});
  run();
  ASSERT_TRUE(document.sketchManager.sketches().empty());

  run();
  // The order of the faces counts: first the face picked singly, then those of the owner in the
  // owner's order. The picked edge leaves no trace.
  expectSame(document.sketchManager.sketches().at(0),
             drawnByAddin("sphere panels with gap", {Command::kGap, {4, 2, 3, 1}}));
}

TEST_F(Commands, GapCheckBoxAddsTheSharedEdge) {
  Request request{Command::kGap, {1, 2}};
  // The shared edge belongs to both faces, so it makes a difference of two splines and not of one.
  EXPECT_EQ(drawnByAddin("saddle in two", request).splines.size(), 6);
  request.inner = true;
  EXPECT_EQ(drawnByAddin("saddle in two", request).splines.size(), 8);
}

std::vector<standin::Point> readDiagnosticFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<standin::Point> points;
  for (std::string line; std::getline(file, line);) {
    auto& [x, y, z] = points.emplace_back();
    EXPECT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &x, &y, &z), 3);  // NOLINT(*-conversion)
    char sixDigits[100];
    // Printing the numbers again and comparing the text proves the format: six significant digits,
    // commas without spaces, and a carriage return, which getline() leaves in place because the
    // file is opened as binary.
    std::snprintf(sixDigits, sizeof sixDigits, "%g,%g,%g\r", x, y, z);
    EXPECT_EQ(line, sixDigits);
    // One bad line is enough. Without the break, a file still full of old line breaks would report
    // a failure for line after line.
    if (testing::Test::HasFailure()) break;
  }
  return points;
}

TEST_F(Commands, GapWritesItsSurfaceToTheDiagnosticFileWhereTheFolderExists) {
  const char* prefix = std::getenv("WINEPREFIX");
  ASSERT_NE(prefix, nullptr) << "the tests under Wine run in their own prefix";
  const std::filesystem::path folder = std::string(prefix) + "/drive_c/tmp/vestrand";
  const std::string shape = "plates with gap";
  // The folder has to be absent for the first run, which must not create it.
  std::filesystem::remove_all(folder);
  drawnByAddin(shape, {Command::kGap, {1, 2}});
  EXPECT_FALSE(std::filesystem::exists(folder));

  std::filesystem::create_directories(folder);
  // The old content is longer than the new: 101 * 101 lines of about 40 characters at most come to
  // some 400,000 bytes. Writing over it without truncating would leave empty lines at the end.
  std::ofstream(folder / "nurbsPnts.txt") << std::string(1'000'000, '\n');
  drawnByAddin(shape, {Command::kGap, {1, 2}});
  const std::vector<standin::Point> points = readDiagnosticFile(folder / "nurbsPnts.txt");
  std::filesystem::remove_all(folder);
  ASSERT_EQ(points.size(), 101 * 101);

  // The plates are flat: the points form an even grid over them, in the model's own coordinates.
  const TestHost host(shape);
  // `j` runs fastest in the file: at(20, 70) is point 101 * 20 + 70 = 2090, counted from 0. The
  // file is in metres, the comparison in millimetres.
  const auto at = [&](int i, int j) { return standin::kMillimetresPerMetre * points[101 * i + j]; };
  for (const auto& [i, j] : {std::pair{1, 0}, {0, 1}, {20, 70}, {80, 30}, {100, 100}}) {
    // The even position is the first corner plus a share of two sides of the grid. For (20, 70)
    // these are 0.2 of the side along `i` and 0.7 of the side along `j`.
    const standin::Point even =
        at(0, 0) + i / 100.0 * (at(100, 0) - at(0, 0)) + j / 100.0 * (at(0, 100) - at(0, 0));
    EXPECT_LT(distance(at(i, j), even), 0.5) << i << " " << j;
  }
  for (const standin::Point& point : {at(20, 70), at(80, 30)}) {
    const auto away = [&](int face) {
      return distance(point, host.part.nearestPointOnFace(face, point));
    };
    // A point lies over one plate or the other, so the smaller distance is the one that has to
    // vanish.
    EXPECT_LT(std::min(away(1), away(2)), 0.02);
  }
}

// Picks the calls worth failing by the start of their names: `IConnection` takes in both the
// connection points and their container. VertexObject goes by its ending, whatever interface it is
// called on.
bool isCallOfTheShell(const std::string& call) {
  for (const char* prefix : {"HostApp", "HostModelDoc", "HostModelView", "HostPMPage",
                             "HostSelectionMgr", "IConnection"}) {
    if (call.starts_with(prefix)) return true;
  }
  return call.ends_with("VertexObject");
}

// From connection to disconnection. Gives the calls that were made.
standin::CallTallies runWithFault(const Case& each, const TruePattern& truth, const Fault& fault) {
  SCOPED_TRACE(fault.call + ", use " + std::to_string(fault.use));
  AddinHost host;
  // If the host refuses to remove a menu or to let go of a sink, something is bound to be left,
  // and the destructor of the host must not count that as a failure.
  host.mayKeepLeftovers = fault.call.ends_with("Menu") || fault.call.ends_with("Unadvise");
  host.ledger.inject(fault);
  // With one document open before the connection and one opened after it, a fault can strike
  // either way of attaching.
  host.open(each.shape, "early");
  host.desktop.loadAddins();
  ViewedDocument& document = host.open(each.shape);
  try {
    perform(host.desktop, document, each.request);
  } catch (const std::runtime_error& missingControl) {
    // A page that lacks a control cannot be operated, which perform() reports by throwing. That is
    // accepted when the fault lay in building or showing the page, and for no other call.
    EXPECT_TRUE(fault.call.starts_with("HostPMPage")) << missingControl.what();
  }
  host.desktop.unloadAddins();

  // An empty call name stands for a run without a fault. A named fault has to be met, or the run
  // would have proved nothing.
  EXPECT_EQ(host.ledger.faultWasMet(), !fault.call.empty());
  // No sketch at all passes as well; a wrong one does not.
  for (const Sketch& sketch : document.sketchManager.sketches()) {
    EXPECT_TRUE(meets(checkPattern(sketch, truth), each.bounds));
  }
  return host.ledger.calls();
}

TEST_F(Commands, AnyFailedAnswerOfTheHostGivesTheRightPatternOrNone) {
  const Case cases[] = {
      {"two plates", {.faces = {1, 2}, .steps = 10}, SharedEdges::kLeftOut, {0.7, 0.15, 0.3, 1.5}},
      {"angled plates", {Command::kRuled, {1, 2}}, SharedEdges::kDrawnTwice, {0.05, 0.02, 0.05}},
  };
  for (const Case& each : cases) {
    const TruePattern truth = each.truth();
    for (const auto& [call, tally] : runWithFault(each, truth, {})) {
      if (!isCallOfTheShell(call)) continue;
      // A call that was used three times and gives an object is run six times more: a failed
      // result and a null object for the first, second and third use.
      for (long use = 1; use <= tally.uses; ++use) {
        runWithFault(each, truth, {call, use, Fault::Kind::kFailedResult});
        if (tally.givesObject) runWithFault(each, truth, {call, use, Fault::Kind::kNullObject});
      }
    }
  }
}

}  // namespace
}  // namespace flenvik::test
