#include "survey/judgement.h"

#include <sys/resource.h>
#include <unistd.h>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>
#include <numeric>
#include <sstream>

#include "survey/children.h"

namespace flenvik::survey {
namespace {

using test::Command;
using test::PatternReport;

/// A command is cut off past these, and counted as holding the host.
constexpr Limits kCommandLimits{.seconds = 60, .megabytes = 4096};

/// The checker itself may take longer on a pattern of many points.
constexpr Limits kCheckLimits{.seconds = 300, .megabytes = 8192};

/// The judge's floors are shares of the extent of the picked faces (the diagonal of their box),
/// so that a part scaled is judged as at its own size. Each share gives the judge's former floor
/// in millimetres at an extent about that of the survey's picks at full size: the middle one is
/// 15 mm across for one face, 62 mm for the groups and 34 mm for all. At these two no full-size
/// pick 2 mm across or more changes its verdict; at 30 mm for closure, two faces of 19 mm open by
/// 0.0009 mm (Bottom 32 and 34) would.
constexpr double kClosureReference = 20;    ///< For closure and flatness, which every pick meets.
constexpr double kPlacementReference = 50;  ///< For `kPlacement`, which only groups meet.

/// What every drawn pattern must meet, as in the tests' tables: shares of the extent, and a share
/// of the true area in per cent for the area that two loops share.
constexpr double kClosure = 0.001 / kClosureReference;
constexpr double kFlatness = 0.001 / kClosureReference;
constexpr double kOverlap = 0.1;

/// Where the true length and area are known: the errors that the accuracy tables allow the command
/// at any pick, in per cent. They are known wherever every face is developable, since a development
/// keeps the length of each edge and the area of each face, even where the faces cannot be laid out
/// in one piece to give an exact outline. The grid engine and the gap command place points to about
/// `kPlacement` of the extent, so on a small part they may also miss the length by that much, and
/// the area by a band that wide along the outline.
///
/// On any face, an edge that comes out more than `edge` per cent off its true length is wrong. The
/// measure matches drawn curves with edges by length, and the grid and gap outlines are not split
/// where the edges meet, so on sound patterns it reaches 1,110 % for one face, 45 % for unfold on
/// pairs and 100 % for gap; the ruled command draws each edge as one curve, and reaches 0.4 %.
/// Each bound is about twice the worst sound figure or more, well past the 14 % of a 60-degree
/// sphere cap unfolded alone.
///
/// Where a face is curved both ways no flat pattern keeps its measures, and only the gap command
/// says how far its patterns may stray: its own checks hold the layout to 5 % of the mesh's area
/// and to 1 % and 0.1 mm of the edges' length. Against the model's measures, which the mesh misses
/// by a little too, its patterns are held to twice that. The other commands promise no such limit,
/// and are not held to one.
struct Bounds {
  double length;
  double area;
  bool placed;  ///< Whether `kPlacement` applies.
  double edge;
  double curvedLength = test::kUnbounded;  ///< Where a face is curved both ways.
  double curvedArea = test::kUnbounded;
};
constexpr Bounds kBounds[] = {
    /* unfold, one face */ {0.02, 0.05, false, 2500},
    /* unfold, pairs    */ {0.15, 0.3, true, 100},
    /* ruled            */ {0.02, 0.05, false, 10},
    /* gap              */ {0.3, 0.7, true, 200, 2, 10},
};
constexpr double kPlacement = 0.1 / kPlacementReference;

const Bounds& boundsOf(const Pick& pick) {
  if (pick.faces.size() == 1) return kBounds[0];
  return kBounds[1 + static_cast<int>(pick.command)];
}

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

test::SharedEdges sharedEdgesOf(Command command) {
  return command == Command::kRuled ? test::SharedEdges::kDrawnTwice : test::SharedEdges::kLeftOut;
}

double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024.0 / kBytesPerMegabyte;
}

/// Whether a measure is off by more than `percent` of its truth and, where `floor` is not zero,
/// by more than `floor`. The error is in per cent.
bool isOff(double error, double truth, double percent, double floor) {
  return error > percent && error * truth / 100 > floor;
}

/// The faults of a drawn pattern, each with its figure; empty when it is sound.
std::string faultsOf(const PatternReport& report, const test::TruePattern& truth,
                     const Bounds& bounds, double extent) {
  std::ostringstream faults;
  faults.precision(3);
  const auto add = [&](auto&&... parts) {
    faults << (faults.tellp() > 0 ? "; " : "");
    (faults << ... << parts);
  };
  if (report.splines == 0) add("an empty sketch");
  if (report.nonFinitePoints > 0) add(report.nonFinitePoints, " points not finite");
  if (report.nonFinitePoints > 0 || report.splines == 0) return faults.str();
  if (report.outOfPlane > kFlatness * extent) {
    add("out of its plane by ", report.outOfPlane, " mm");
  }
  if (report.closureGap > kClosure * extent) add("open by ", report.closureGap, " mm");
  if (report.selfCrossings > 0) add("crosses itself ", report.selfCrossings, " times");
  if (report.overlap > kOverlap) add("loops overlap by ", report.overlap, " % of the area");
  // Infinite where the curves cannot be matched with the edges at all; then it says nothing.
  if (std::isfinite(report.edgeError) && report.edgeError > bounds.edge) {
    add("an edge off by ", report.edgeError, " %");
  }
  const bool measuresKept = !truth.outline.empty() || truth.developable;
  const double lengthBound = measuresKept ? bounds.length : bounds.curvedLength;
  const double areaBound = measuresKept ? bounds.area : bounds.curvedArea;

  const double length = std::accumulate(truth.edgeLengths.begin(), truth.edgeLengths.end(), 0.0);
  const double floor = bounds.placed ? kPlacement * extent : 0;
  if (isOff(report.lengthError, length, lengthBound, floor)) {
    add("length off by ", report.lengthError, " %");
  }
  if (isOff(report.areaError, truth.area, areaBound, floor * length)) {
    add("area off by ", report.areaError, " %");
  }
  return faults.str();
}

test::TruePattern scaled(test::TruePattern truth, double size) {
  for (double& length : truth.edgeLengths) length *= size;
  truth.area *= size * size;
  for (standin::Polyline& edge : truth.outline) {
    for (standin::Point& point : edge) point = size * point;
  }
  return truth;
}

/// In the child: runs the command, writes its time and memory on one line, then the outcome and
/// the reason on a second.
void runAndJudge(test::TestHost& host, const ScaledModel& model, const Pick& pick, double extent,
                 int out) {
  const UnfoldSelection selection = host.selection(pick.faces);
  UnfoldOptions options =
      pick.command == Command::kGap ? UnfoldOptions{} : host.options(pick.steps, pick.faces);
  const int sketchesBefore = host.sketchCount();

  const double startSeconds = processorSeconds();
  const bool drew = test::startCommand(pick.command, host.app, selection, options);
  host.document.sketchManager.closeSketch();
  std::ostringstream spent;
  spent << processorSeconds() - startSeconds << ' ' << peakMegabytes() << '\n';

  std::ostringstream verdict;
  if (host.sketchCount() == sketchesBefore) {
    verdict << nameOf(drew ? Outcome::kWrong : Outcome::kRefused) << '\t'
            << (drew ? "success reported without a sketch" : "");
  } else {
    const test::TruePattern truth = scaled(
        test::truePattern(*model.fullSize, pick.faces, sharedEdgesOf(pick.command)), model.size);
    const PatternReport report = test::checkPattern(host.sketch(), truth);
    std::string faults = faultsOf(report, truth, boundsOf(pick), extent);
    if (!drew) faults += std::string(faults.empty() ? "" : "; ") + "drawn, though it failed";
    verdict << nameOf(faults.empty() ? Outcome::kSound : Outcome::kWrong) << '\t'
            << (!truth.outline.empty() ? "exact pattern; "
                : truth.developable    ? "developable; "
                                       : "")
            << (faults.empty() ? "" : faults) << (faults.empty() ? "" : "; ") << report
            << ", true area " << truth.area << " mm2";
  }
  const std::string text = spent.str() + verdict.str() + '\n';
  (void)!write(out, text.data(), text.size());
}

std::string textOf(ChildEnd::Kind kind, const ChildEnd& end) {
  std::ostringstream text;
  text.precision(3);
  const char* stage = end.finishedFirstLine ? "the check" : "the command";
  if (kind == ChildEnd::Kind::kOutOfTime)
    text << stage << " was cut off after " << end.seconds << " s";
  if (kind == ChildEnd::Kind::kOutOfMemory)
    text << stage << " was cut off at " << end.peakMegabytes << " MB";
  if (kind == ChildEnd::Kind::kCrashed) {
    text << stage << (end.signal ? " was ended by signal " : " exited with ")
         << (end.signal ? end.signal : end.exitCode);
  }
  return text.str();
}

}  // namespace

double extentOf(const TopoDS_Shape& shape, const test::FaceNumbers& faces) {
  TopTools_IndexedMapOfShape allFaces;
  TopExp::MapShapes(shape, TopAbs_FACE, allFaces);
  Bnd_Box box;
  for (const int face : faces) {
    BRepBndLib::AddOptimal(TopoDS::Face(allFaces(face)), box, /*useTriangulation=*/false,
                           /*useShapeTolerance=*/false);
  }
  return box.IsVoid() ? 0 : std::sqrt(box.SquareExtent());
}

Record surveyPick(test::TestHost& host, const ScaledModel& model, const Pick& pick) {
  Record record;
  record.model = model.name;
  record.pick = pick;
  record.size = model.size;
  record.extent = extentOf(*host.shape, pick.faces);
  const ChildEnd end =
      runInChild([&](int out) { runAndJudge(host, model, pick, record.extent, out); },
                 kCommandLimits, kCheckLimits);
  record.seconds = end.seconds;
  record.megabytes = end.peakMegabytes;
  std::istringstream lines(end.output);
  std::string spent;
  std::string verdict;
  std::getline(lines, spent);
  std::getline(lines, verdict);
  if (end.finishedFirstLine) std::istringstream(spent) >> record.seconds >> record.megabytes;

  if (end.kind != ChildEnd::Kind::kFinished || verdict.empty()) {
    const bool cutOff =
        end.kind == ChildEnd::Kind::kOutOfTime || end.kind == ChildEnd::Kind::kOutOfMemory;
    // A pattern that was drawn but could not be judged is not known to be sound.
    record.outcome = end.finishedFirstLine ? Outcome::kWrong
                     : cutOff              ? Outcome::kHeld
                                           : Outcome::kCrashed;
    record.reason = end.kind == ChildEnd::Kind::kFinished ? "no verdict" : textOf(end.kind, end);
    if (end.finishedFirstLine) record.reason = "unjudged: " + record.reason;
    return record;
  }
  const size_t tab = verdict.find('\t');
  record.outcome = verdict.starts_with(nameOf(Outcome::kSound))   ? Outcome::kSound
                   : verdict.starts_with(nameOf(Outcome::kWrong)) ? Outcome::kWrong
                                                                  : Outcome::kRefused;
  record.reason = tab == std::string::npos ? "" : verdict.substr(tab + 1);
  return record;
}

}  // namespace flenvik::survey
