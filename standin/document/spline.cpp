#include "standin/document/spline.h"

#include <algorithm>

namespace standin {
namespace {

/// Points closer than this share of the length are one point: the chord between them is noise.
constexpr double kRepeatedPoint = 1e-6;

constexpr double kTraceTolerance = 5e-7;

/// Each sweep at least halves the error of the tangents.
constexpr int kSweeps = 40;

/// A tangent is about 1 long. A much longer one, from uneven spacing, would make the curve swing.
constexpr double kLongestTangent = 1.5;

Polyline withoutRepeats(const Polyline& points, double tolerance) {
  Polyline distinct;
  for (const Point& point : points) {
    if (distinct.empty() || distance(distinct.back(), point) > tolerance) distinct.push_back(point);
  }
  if (distinct.size() > 1) distinct.back() = points.back();
  return distinct;
}

/// The tangent, at the first point, of the polynomial through the first four points at most.
Point startTangent(const Polyline& points) {
  const size_t count = std::min<size_t>(points.size(), 4);
  std::array<Point, 4> differences{points[0]};
  std::array<double, 4> t{};
  for (size_t i = 1; i < count; ++i) {
    differences[i] = points[i];
    t[i] = t[i - 1] + distance(points[i - 1], points[i]);
  }

  Point tangent;
  double factor = 1;
  for (size_t level = 1; level < count; ++level) {
    for (size_t i = count - 1; i >= level; --i) {
      differences[i] = (differences[i] - differences[i - 1]) / (t[i] - t[i - level]);
    }
    tangent = tangent + factor * differences[level];
    factor *= -t[level];
  }
  return tangent;
}

/// The tangents that make the curvature continuous. Their equations are diagonally dominant, so
/// relaxing solves the open and the closed case alike.
std::vector<Point> smoothTangents(const Polyline& points, bool closed) {
  const size_t last = points.size() - 1;
  std::vector<Point> tangents(points.size());
  tangents.front() = startTangent(points);
  tangents.back() = -1 * startTangent({points.rbegin(), points.rend()});

  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    for (size_t i = closed ? 0 : 1; i < last; ++i) {
      const size_t previous = i == 0 ? last - 1 : i - 1;
      const Point arriving = points[previous + 1] - points[previous];
      const Point leaving = points[i + 1] - points[i];
      const double before = norm(arriving);
      const double after = norm(leaving);
      tangents[i] = (after * (3 / before * arriving - tangents[previous]) +
                     before * (3 / after * leaving - tangents[i + 1])) /
                    (2 * (before + after));
      if (i == 0) tangents[last] = tangents[0];
    }
  }
  for (Point& tangent : tangents) {
    if (norm(tangent) > kLongestTangent) tangent = kLongestTangent * unit(tangent);
  }
  return tangents;
}

Point pointAt(const Bezier& b, double t) {
  const double s = 1 - t;
  return s * s * s * b[0] + 3 * s * s * t * b[1] + 3 * s * t * t * b[2] + t * t * t * b[3];
}

/// A chord of 1/n of a segment strays by at most 3/4 of the control points' second difference / n².
int stepsFor(const Bezier& b, double tolerance) {
  const double bend = std::max(norm(b[0] - 2 * b[1] + b[2]), norm(b[1] - 2 * b[2] + b[3]));
  return 1 + static_cast<int>(std::sqrt(0.75 * bend / tolerance));
}

}  // namespace

double lengthOf(const Polyline& polyline) {
  double length = 0;
  for (size_t i = 1; i < polyline.size(); ++i) length += distance(polyline[i - 1], polyline[i]);
  return length;
}

std::vector<Bezier> splineThrough(const Polyline& points) {
  const double tolerance = kRepeatedPoint * lengthOf(points);
  const Polyline distinct = withoutRepeats(points, tolerance);
  if (distinct.size() < 2) return {};
  const bool closed = distinct.size() > 3 && distance(points.front(), points.back()) <= tolerance;
  const std::vector<Point> tangents = smoothTangents(distinct, closed);

  std::vector<Bezier> segments;
  for (size_t i = 0; i + 1 < distinct.size(); ++i) {
    const Point& start = distinct[i];
    const Point& end = distinct[i + 1];
    const double third = distance(start, end) / 3;
    segments.push_back({start, start + third * tangents[i], end - third * tangents[i + 1], end});
  }
  return segments;
}

Polyline traceSpline(const Polyline& points) {
  const double tolerance = kTraceTolerance * lengthOf(points);
  Polyline trace;
  for (const Bezier& segment : splineThrough(points)) {
    if (trace.empty()) trace.push_back(segment[0]);
    const int steps = stepsFor(segment, tolerance);
    for (int i = 1; i <= steps; ++i) {
      trace.push_back(pointAt(segment, static_cast<double>(i) / steps));
    }
  }
  return trace;
}

}  // namespace standin
