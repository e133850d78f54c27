#include "faceunfold/flat_overlap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace flenvik {
namespace {

struct Segment {
  ON_3dPoint start;
  ON_3dPoint end;
  int curve;
  int index;  ///< Of `start` in its curve.

  double lowX() const { return std::min(start.x, end.x); }
  double highX() const { return std::max(start.x, end.x); }
};

/// Sorted by their lowest x, for a sweep along x.
std::vector<Segment> segmentsOf(const FlatCurves& curves) {
  std::vector<Segment> segments;
  for (int c = 0; c < std::ssize(curves); ++c) {
    const Polyline& curve = curves[c];
    for (int i = 1; i < std::ssize(curve); ++i) {
      const ON_3dPoint start(curve[i - 1].x, curve[i - 1].y, 0);
      const ON_3dPoint end(curve[i].x, curve[i].y, 0);
      if (start != end) segments.push_back({start, end, c, i - 1});
    }
  }
  std::ranges::sort(segments, {}, &Segment::lowX);
  return segments;
}

/// Of the two, as seen along z.
double cross(const ON_3dVector& a, const ON_3dVector& b) { return a.x * b.y - a.y * b.x; }

// ---- Areas, row by row

/// Enough rows that a sliver along a slanted edge counts for what it is.
constexpr int kRows = 2000;

/// The rows do not fall at simple fractions of the height, where corners and level edges of
/// drawn outlines often lie.
constexpr double kRowOffset = 0.5 + 0.0137;

/// Rows at equal steps across a span of y.
struct Rows {
  double low;
  double step;

  double at(int row) const { return low + (row + kRowOffset) * step; }
};

/// Where the curves cross each row, in order: between the first and second, the third and fourth,
/// and so on, lies the inside. Each segment goes only to the rows that it spans.
std::vector<std::vector<double>> crossingsOnRows(const std::vector<Segment>& segments,
                                                 const Rows& rows) {
  std::vector<std::vector<double>> crossings(kRows);
  for (const Segment& segment : segments) {
    const auto [low, high] = std::minmax(segment.start.y, segment.end.y);
    // A segment may lie far beyond the rows, or span none of them.
    const double first = std::ceil((low - rows.low) / rows.step - kRowOffset);
    const double last = std::floor((high - rows.low) / rows.step - kRowOffset);
    if (!(first <= last) || last < 0 || first > kRows - 1) continue;
    for (int row = static_cast<int>(std::max(first, 0.0));
         row <= static_cast<int>(std::min(last, kRows - 1.0)); ++row) {
      const double y = rows.at(row);
      if ((segment.start.y > y) == (segment.end.y > y)) continue;
      const double t = (y - segment.start.y) / (segment.end.y - segment.start.y);
      crossings[row].push_back(segment.start.x + t * (segment.end.x - segment.start.x));
    }
  }
  for (std::vector<double>& xs : crossings) {
    std::ranges::sort(xs);
    if (xs.size() % 2 == 1) xs.pop_back();  // An open outline; its last stretch is left out.
  }
  return crossings;
}

double insideLength(const std::vector<double>& xs) {
  double length = 0;
  for (size_t i = 1; i < xs.size(); i += 2) length += xs[i] - xs[i - 1];
  return length;
}

/// The length that two sets of inside stretches share.
double sharedLength(const std::vector<double>& a, const std::vector<double>& b) {
  double length = 0;
  size_t i = 1;
  size_t j = 1;
  while (i < a.size() && j < b.size()) {
    length += std::max(0.0, std::min(a[i], b[j]) - std::max(a[i - 1], b[j - 1]));
    if (a[i] < b[j]) {
      i += 2;
    } else {
      j += 2;
    }
  }
  return length;
}

/// Empty while `low` exceeds `high`.
struct Span {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
};

Span heightOf(const std::vector<Segment>& segments) {
  Span height;
  for (const Segment& segment : segments) {
    height.low = std::min({height.low, segment.start.y, segment.end.y});
    height.high = std::max({height.high, segment.start.y, segment.end.y});
  }
  return height;
}

/// The rows across `height`; none when it is empty.
std::optional<Rows> rowsAcross(const Span& height) {
  if (height.high <= height.low) return std::nullopt;
  return Rows{height.low, (height.high - height.low) / kRows};
}

}  // namespace

double enclosedArea(const FlatCurves& curves) {
  const std::vector<Segment> segments = segmentsOf(curves);
  const auto rows = rowsAcross(heightOf(segments));
  if (!rows) return 0;
  double length = 0;
  for (const std::vector<double>& xs : crossingsOnRows(segments, *rows)) length += insideLength(xs);
  return length * rows->step;
}

double sharedArea(const FlatCurves& a, const FlatCurves& b) {
  const std::vector<Segment> first = segmentsOf(a);
  const std::vector<Segment> second = segmentsOf(b);
  const Span one = heightOf(first);
  const Span other = heightOf(second);
  const auto rows = rowsAcross(Span{std::max(one.low, other.low), std::min(one.high, other.high)});
  if (!rows) return 0;
  const auto inFirst = crossingsOnRows(first, *rows);
  const auto inSecond = crossingsOnRows(second, *rows);
  double length = 0;
  for (int row = 0; row < kRows; ++row) length += sharedLength(inFirst[row], inSecond[row]);
  return length * rows->step;
}

bool crossesItself(const FlatCurves& curves, double tolerance) {
  // Images of one edge that run along each other, as the two sides of a cut do, cross only by
  // rounding.
  constexpr double kLeastSine = 0.01;
  const auto crossAtAnAngle = [&](const Segment& p, const Segment& q) {
    const ON_3dVector along = p.end - p.start;
    const ON_3dVector other = q.end - q.start;
    const double denominator = cross(along, other);
    if (std::abs(denominator) <= kLeastSine * along.Length() * other.Length()) return false;
    const double s = cross(q.start - p.start, other) / denominator;
    const double t = cross(q.start - p.start, along) / denominator;
    if (s <= 0 || s >= 1 || t <= 0 || t >= 1) return false;
    return std::ranges::none_of(std::array{p.start, p.end}, [&](const ON_3dPoint& end) {
      return end.DistanceTo(q.start) < tolerance || end.DistanceTo(q.end) < tolerance;
    });
  };

  // A sweep along x: each segment meets only those that start before it ends.
  const std::vector<Segment> segments = segmentsOf(curves);
  for (size_t i = 0; i < segments.size(); ++i) {
    const Segment& p = segments[i];
    for (size_t j = i + 1; j < segments.size() && segments[j].lowX() <= p.highX(); ++j) {
      const Segment& q = segments[j];
      const bool neighbours = p.curve == q.curve && std::abs(p.index - q.index) == 1;
      if (!neighbours && crossAtAnAngle(p, q)) return true;
    }
  }
  return false;
}

}  // namespace flenvik
