/*
 * Measures a drawn sketch against the true pattern and judges the result by a row of bounds. The
 * sketch is flattened into curves, which are first chained into outlines for gaps, crossings and
 * areas; then the sides of cuts are taken away to compare lengths and shape. All steps fill one
 * report, in which an error that was not measured stays infinite or unset and so fails any finite
 * bound on it.
 */
#include "support/pattern_check.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "support/outlines.h"
#include "support/rigid_fit.h"

namespace flenvik::test {
namespace {

using standin::Point;
using standin::Polyline;

// In millimetres, and the same for every row of bounds.
constexpr double kFlatness = 0.001;

/// How many more curves than edges a cut can make: it splits both rims, and a hole in two places.
constexpr size_t kMostSplitsPerCut = 4;

// The truth must not be zero. A value of 303 against 300 gives 1.
double percentOff(double value, double truth) { return 100 * std::abs(value - truth) / truth; }

double sum(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0);
}

std::vector<double> lengthsOf(const std::vector<Polyline>& curves) {
  std::vector<double> lengths;
  std::ranges::transform(curves, std::back_inserter(lengths), standin::lengthOf);
  return lengths;
}

/// The worst error when the curves are matched with the edges by rank, which is the best matching.
/// The pieces of a split edge follow each other, so surplus curves are merged with a neighbour.
double worstEdgeError(std::vector<double> drawn, const std::vector<double>& sortedEdges,
                      size_t firstToMerge = 0) {
  // Tries each merge of two neighbours and recurses until the counts agree. Lengths 120, 80 and
  // 300 against edges of 200 and 300 give 0 % when the first two are merged and 40 % when the last
  // two are. Going on from i instead of the start avoids repeating the same merges in another
  // order.
  if (drawn.size() > sortedEdges.size()) {
    double best = kUnbounded;
    for (size_t i = firstToMerge; i + 1 < drawn.size(); ++i) {
      std::vector<double> merged = drawn;
      merged[i] += merged[i + 1];
      merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      best = std::min(best, worstEdgeError(std::move(merged), sortedEdges, i));
    }
    return best;
  }
  // Sorting has to wait until the merging is done, because that relies on the order of drawing.
  std::ranges::sort(drawn);
  double worst = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    worst = std::max(worst, percentOff(drawn[i], sortedEdges[i]));
  }
  return worst;
}

/// Removes the two sides of a cut: the pair of equal length that best accounts for the length
/// that the edges do not. Returns by how many per cent the two differ.
double removeCut(std::vector<Polyline>& curves, double surplus) {
  const std::vector<double> lengths = lengthsOf(curves);
  std::ptrdiff_t first = 0;
  std::ptrdiff_t second = 1;
  const auto misfit = [&](std::ptrdiff_t i, std::ptrdiff_t j) {
    return std::abs(lengths[i] + lengths[j] - surplus) + std::abs(lengths[i] - lengths[j]);
  };
  // Lengths of 1257, 300, 1257 and 300 with a surplus of 600 lose the two of 300, whose misfit is
  // 0, while the two of 1257 miss by 1914. Of equally good pairs the last one wins. The caller
  // must supply at least two curves.
  for (std::ptrdiff_t j = 1; j < std::ssize(curves); ++j) {
    for (std::ptrdiff_t i = 0; i < j; ++i) {
      if (misfit(i, j) <= misfit(first, second)) std::tie(first, second) = std::pair(i, j);
    }
  }
  // The later curve goes first, since erasing the earlier one would shift its index.
  curves.erase(curves.begin() + second);
  curves.erase(curves.begin() + first);
  return percentOff(lengths[first], lengths[second]);
}

/// The splines as polylines in the XY plane; none when a point is not finite.
std::vector<Polyline> traceCurves(const standin::Sketch& sketch, PatternReport& report) {
  for (const Polyline& spline : sketch.splines) {
    for (const Point& point : spline) report.nonFinitePoints += !isFinite(point);
  }
  if (report.nonFinitePoints > 0) return {};

  std::vector<Polyline> curves;
  // The field starts as infinite, for not measured, so the maximum needs a fresh start from 0.
  report.outOfPlane = 0;
  for (Polyline& spline : inOwnPlane(sketch)) {
    for (Point& point : spline) {
      report.outOfPlane = std::max(report.outOfPlane, std::abs(point.z));
      point.z = 0;
    }
    Polyline curve = traceSpline(spline);
    // An empty trace is dropped because later steps read the first and last point of each curve.
    if (!curve.empty()) curves.push_back(std::move(curve));
  }
  return curves;
}

// Needs the curves with the sides of cuts still among them, as these are part of the closed
// outline.
void checkOutlines(const std::vector<Polyline>& curves, const TruePattern& truth,
                   PatternReport& report) {
  const std::vector<Polyline> outlines = chainOutlines(curves);
  report.outlines = static_cast<int>(outlines.size());
  report.closureGap = closureGap(curves);
  for (const Polyline& outline : outlines) report.selfCrossings += countSelfCrossings(outline);

  const Coverage coverage = coverageOf(outlines);
  report.area = coverage.area;
  report.areaError = percentOff(coverage.area, truth.area);
  report.overlap = 100 * coverage.overlap / truth.area;
}

void checkEdges(std::vector<Polyline> curves, const TruePattern& truth, PatternReport& report) {
  std::vector<double> edges = truth.edgeLengths;
  std::ranges::sort(edges);

  // A closed face may also come out uncut, as a cap or a flat ring does.
  double cutError = 0;
  for (int left = truth.cuts; left > 0 && curves.size() >= edges.size() + 2; --left) {
    // Each cut that is left gets an equal share of the extra length, worked out anew after every
    // removal: with 1000 mm and two cuts, the first pair sought adds up to 500.
    const double surplus = (sum(lengthsOf(curves)) - sum(edges)) / left;
    cutError = std::max(cutError, removeCut(curves, surplus));
  }

  const std::vector<double> drawn = lengthsOf(curves);
  report.length = sum(drawn);
  report.lengthError = percentOff(report.length, sum(edges));
  // With too few or too many curves the edge error stays infinite. The upper limit also keeps the
  // recursion over merges short.
  if (drawn.size() >= edges.size() &&
      drawn.size() <= edges.size() + (truth.cuts > 0 ? kMostSplitsPerCut : 0)) {
    report.edgeError = std::max(cutError, worstEdgeError(drawn, edges));
  }
  if (!truth.outline.empty()) report.deviation = deviationAfterFit(curves, truth.outline);
}

}  // namespace

PatternReport checkPattern(const standin::Sketch& sketch, const TruePattern& truth) {
  PatternReport report;
  report.splines = static_cast<int>(sketch.splines.size());
  const std::vector<Polyline> curves = traceCurves(sketch, report);
  // The report then has no outlines, which meets counts as a fault under any bounds.
  if (curves.empty()) return report;
  checkOutlines(curves, truth, report);
  checkEdges(curves, truth, report);
  return report;
}

std::ostream& operator<<(std::ostream& out, const PatternReport& report) {
  // Formatting in a stream of its own leaves the precision of the caller's stream as it was.
  std::ostringstream text;
  text.precision(3);
  text << "edge " << report.edgeError << " %, length " << report.lengthError << " %, area "
       << report.areaError << " %, ";
  if (report.deviation) text << "deviation " << *report.deviation << " mm, ";
  text << "gap " << report.closureGap << " mm, overlap " << report.overlap << " %, "
       << report.selfCrossings << " crossings, " << report.splines << " splines in "
       << report.outlines << " outlines";
  return out << text.str();
}

testing::AssertionResult meets(const PatternReport& report, const Bounds& bounds) {
  std::ostringstream faults;
  const auto limit = [&](const char* name, double value, double bound) {
    // A comparison with NaN is false, so such a value is reported as a fault unless the bound is
    // infinite.
    if (bound == kUnbounded || value <= bound) return;
    faults << name << ": " << value << " exceeds " << bound << '\n';
  };
  limit("points that are not finite", report.nonFinitePoints, 0);
  limit("distance from the sketch's plane, mm", report.outOfPlane, kFlatness);
  limit("self-crossings", report.selfCrossings, 0);
  limit("closure gap, mm", report.closureGap, bounds.closureGap);
  limit("overlap, %", report.overlap, bounds.overlap);
  limit("worst edge length, %", report.edgeError, bounds.edgeError);
  limit("total length, %", report.lengthError, bounds.lengthError);
  limit("area, %", report.areaError, bounds.areaError);
  // A missing deviation counts as infinite, which is a fault just where the row sets a bound for
  // it.
  limit("distance from the exact pattern, mm", report.deviation.value_or(kUnbounded),
        bounds.deviation);
  if (report.outlines == 0) faults << "nothing is drawn\n";
  // The measurements are attached on success too, so a failed EXPECT_FALSE also shows them.
  return testing::AssertionResult(faults.view().empty()) << '\n' << faults.str() << report;
}

}  // namespace flenvik::test
