#include "survey/judgement.h"

#include <sys/resource.h>
#include <unistd.h>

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

/// What every drawn pattern must meet, as in the tests' tables: millimetres, and a share of the
/// true area in per cent for the area that two loops share.
constexpr double kClosure = 0.001;
constexpr double kFlatness = 0.001;
constexpr double kOverlap = 0.1;

/// Where an exact pattern exists: the errors of length and area that the accuracy tables allow
/// the command at any pick, in per cent. The grid engine and the gap command place points to about
/// `kPlacement`, so on a small part they may also miss the length by that much, and the area by a
/// band that wide along the outline.
struct ExactBounds {
  double length;
  double area;
  bool placed;  ///< Whether `kPlacement` applies.
};
constexpr ExactBounds kExactBounds[] = {
    /* unfold, one face */ {0.02, 0.05, false},
    /* unfold, pairs    */ {0.15, 0.3, true},
    /* ruled            */ {0.02, 0.05, false},
    /* gap              */ {0.3, 0.7, true},
};
constexpr double kPlacement = 0.1;

const ExactBounds& boundsOf(const Pick& pick) {
  if (pick.faces.size() == 1) return kExactBounds[0];
  return kExactBounds[1 + static_cast<int>(pick.command)];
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
                     const ExactBounds& bounds) {
  std::ostringstream faults;
  faults.precision(3);
  const auto add = [&](auto&&... parts) {
    faults << (faults.tellp() > 0 ? "; " : "");
    (faults << ... << parts);
  };
  if (report.splines == 0) add("an empty sketch");
  if (report.nonFinitePoints > 0) add(report.nonFinitePoints, " points not finite");
  if (report.nonFinitePoints > 0 || report.splines == 0) return faults.str();
  if (report.outOfPlane > kFlatness) add("out of its plane by ", report.outOfPlane, " mm");
  if (report.closureGap > kClosure) add("open by ", report.closureGap, " mm");
  if (report.selfCrossings > 0) add("crosses itself ", report.selfCrossings, " times");
  if (report.overlap > kOverlap) add("loops overlap by ", report.overlap, " % of the area");
  if (truth.outline.empty()) return faults.str();

  const double length = std::accumulate(truth.edgeLengths.begin(), truth.edgeLengths.end(), 0.0);
  const double floor = bounds.placed ? kPlacement : 0;
  if (isOff(report.lengthError, length, bounds.length, floor)) {
    add("length off by ", report.lengthError, " %");
  }
  if (isOff(report.areaError, truth.area, bounds.area, floor * length)) {
    add("area off by ", report.areaError, " %");
  }
  return faults.str();
}

/// In the child: runs the command, writes its time and memory on one line, then the outcome and
/// the reason on a second.
void runAndJudge(test::TestHost& host, const Pick& pick, int out) {
  const UnfoldSelection selection = host.selection(pick.faces);
  UnfoldOptions options =
      pick.command == Command::kGap ? UnfoldOptions{} : host.options(kSteps, pick.faces);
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
    const test::TruePattern truth =
        test::truePattern(*host.shape, pick.faces, sharedEdgesOf(pick.command));
    const PatternReport report = test::checkPattern(host.sketch(), truth);
    std::string faults = faultsOf(report, truth, boundsOf(pick));
    if (!drew) faults += std::string(faults.empty() ? "" : "; ") + "drawn, though it failed";
    verdict << nameOf(faults.empty() ? Outcome::kSound : Outcome::kWrong) << '\t'
            << (truth.outline.empty() ? "" : "exact pattern; ") << (faults.empty() ? "" : faults)
            << (faults.empty() ? "" : "; ") << report << ", true area " << truth.area << " mm2";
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

Record surveyPick(test::TestHost& host, const std::string& model, const Pick& pick) {
  const ChildEnd end =
      runInChild([&](int out) { runAndJudge(host, pick, out); }, kCommandLimits, kCheckLimits);
  Record record;
  record.model = model;
  record.pick = pick;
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
