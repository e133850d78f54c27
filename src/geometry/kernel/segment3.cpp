/*
 * Measures distances, crossings and closeness between straight pieces and points. Most results
 * come from a parameter on the infinite line: it is computed first, then clamped or tested against
 * 0 to 1 where the segment's ends matter, and turned back into a point. Crossings are solved in x
 * and y alone, while closest points use all three coordinates and take a separate path for
 * parallel lines.
 */
#include "geometry/kernel/segment3.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

namespace flenvik {
namespace {

// Places on two lines, which can lie outside 0 to 1 until the caller clamps or tests them.
struct ParameterPair {
  double onFirst, onSecond;
};

// The z component of the cross product: positive when b lies counterclockwise of a, and 0 when
// they are parallel.
double crossXY(const Vec3& a, const Vec3& b) { return a.x * b.y - a.y * b.x; }

/// Starts from whichever end is nearest to the other line.
ParameterPair closestOnParallelLines(const Segment3& first, const Segment3& second) {
  const double first0 = second.distanceToLine(first.start);
  const double first1 = second.distanceToLine(first.end);
  const double second0 = first.distanceToLine(second.start);
  const double second1 = first.distanceToLine(second.end);
  // Each test is strict, so equal distances fall through to the end of `second`. For x from 0 to
  // 10 and, one unit above it, x from 2 to 5, all four distances are 1 and the result is {0.5, 1}.
  if (first0 < std::min({first1, second0, second1})) return {0, second.parameterOf(first.start)};
  if (first1 < std::min({first0, second0, second1})) return {1, second.parameterOf(first.end)};
  if (second0 < std::min({first0, first1, second1})) return {first.parameterOf(second.start), 0};
  return {first.parameterOf(second.end), 1};
}

ParameterPair closestOnLines(const Segment3& first, const Segment3& second) {
  const Vec3 u = first.direction();
  const Vec3 v = second.direction();
  const Vec3 w = first.start - second.start;
  // Equals the squared length of u x v, so it is 0 for parallel lines and for a segment of no
  // length. For (0,0,0)-(10,0,0) and (4,-1,2)-(4,1,2) it is 400, and the parameters come out as
  // 160 / 400 = 0.4 and 200 / 400 = 0.5.
  const double determinant = u.dot(u) * v.dot(v) - u.dot(v) * u.dot(v);
  if (determinant == 0) return closestOnParallelLines(first, second);
  return {(u.dot(v) * v.dot(w) - v.dot(v) * u.dot(w)) / determinant,
          (u.dot(u) * v.dot(w) - u.dot(v) * u.dot(w)) / determinant};
}

}  // namespace

double Segment3::parameterOf(const Vec3& point) const {
  return (point - start).dot(direction()) / direction().squaredLength();
}

double Segment3::distanceToLine(const Vec3& point) const {
  // The area of the parallelogram divided by its base gives its height.
  return direction().cross(point - start).length() / length();
}

double Segment3::distanceTo(const Vec3& point) const {
  return point.distanceTo(pointAt(std::clamp(parameterOf(point), 0.0, 1.0)));
}

std::optional<Vec3> Segment3::intersectXY(const Segment3& other, bool inclusive) const {
  const double determinant = crossXY(direction(), other.direction());
  if (determinant == 0) return std::nullopt;

  const Vec3 offset = start - other.start;
  // For (0,0)-(4,4) and (0,4)-(4,0) the determinant is -32 and both numerators are -16, so they
  // cross at 0.5 on each.
  ParameterPair at{crossXY(other.direction(), offset) / determinant,
                   crossXY(direction(), offset) / determinant};
  // Every other shared end comes out as exactly 0 or 1; this one is left to rounding.
  if (end.x == other.end.x && end.y == other.end.y) at = {1, 1};

  const auto isWithin = [&](double t) { return inclusive ? 0 <= t && t <= 1 : 0 < t && t < 1; };
  if (!isWithin(at.onFirst) || !isWithin(at.onSecond)) return std::nullopt;
  // The z of the result comes from this segment, and the other may pass above or below it.
  return pointAt(at.onFirst);
}

Segment3 Segment3::closestPoints(const Segment3& other, bool firstUnbounded,
                                 bool secondUnbounded) const {
  auto [s, t] = closestOnLines(*this, other);
  // Clamping one parameter does not recompute the other.
  if (!firstUnbounded) s = std::clamp(s, 0.0, 1.0);
  if (!secondUnbounded) t = std::clamp(t, 0.0, 1.0);
  return {start + direction() * s, other.start + other.direction() * t};
}

double Segment3::distanceToSegment(const Segment3& other, bool parallelIsInfinite,
                                   bool firstUnbounded, bool secondUnbounded) const {
  // A segment of no length also has a zero cross product, so it too counts as infinitely far here.
  if (parallelIsInfinite && direction().cross(other.direction()).squaredLength() == 0) {
    return std::numeric_limits<double>::infinity();
  }
  return closestPoints(other, firstUnbounded, secondUnbounded).length();
}

bool Segment3::sharesEndPoint(const Segment3& other, double tolerance) const {
  const auto meetsOther = [&](const Vec3& point) {
    // Strict, so a tolerance of 0 matches nothing, not even equal ends.
    return point.distanceTo(other.start) < tolerance || point.distanceTo(other.end) < tolerance;
  };
  return meetsOther(start) || meetsOther(end);
}

bool Segment3::touchesPoint(const Vec3& point, double tolerance) const {
  return start.isNear(point, tolerance) || end.isNear(point, tolerance);
}

bool Segment3::isNear(const Segment3& other, double tolerance, bool eitherDirection) const {
  if (start.isNear(other.start, tolerance) && end.isNear(other.end, tolerance)) return true;
  return eitherDirection && start.isNear(other.end, tolerance) &&
         end.isNear(other.start, tolerance);
}

bool Segment3::orderEnds() {
  // Compares y only when x is equal, and z only when both are. Equal ends are not swapped.
  const bool isBackwards = std::tie(start.x, start.y, start.z) > std::tie(end.x, end.y, end.z);
  if (isBackwards) std::swap(start, end);
  return isBackwards;
}

Segment3 Segment3::scaledAboutMidpoint(double factor) const {
  // A factor of 2 gives t = 1.5, so x from 0 to 10 becomes -5 to 15. A factor of 0 shrinks both
  // ends to the midpoint, and a negative one swaps their sides.
  const double t = 0.5 + 0.5 * factor;
  return {end.lerp(start, t), start.lerp(end, t)};
}

Box3 segmentsBox(const std::vector<Segment3>& segments) {
  Vec3List ends;
  for (const Segment3& segment : segments) ends.insert(ends.end(), {segment.start, segment.end});
  return boxOfPoints(ends).value_or(Box3());
}

}  // namespace flenvik
