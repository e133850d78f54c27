#pragma once

#include <optional>
#include <vector>

#include "geometry/kernel/point_lists.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

/// A straight piece, with the parameter 0 at `start` and 1 at `end`. Parameters on a segment of no
/// length, and distances from it, are not a number.
struct Segment3 {
  Segment3() = default;
  Segment3(const Vec3& start, const Vec3& end) : start(start), end(end) {}

  Vec3 direction() const { return end - start; }
  double length() const { return start.distanceTo(end); }
  Vec3 pointAt(double t) const { return start.lerp(end, t); }
  Vec3 midpoint() const { return (start + end) * 0.5; }

  /// Of the point's foot on the infinite line.
  double parameterOf(const Vec3& point) const;
  double distanceToLine(const Vec3& point) const;
  double distanceTo(const Vec3& point) const;

  /// The point of this segment where the other crosses it, as seen along z. Touching at an end
  /// counts only when `inclusive`; parallel segments never cross.
  std::optional<Vec3> intersectXY(const Segment3& other, bool inclusive) const;

  /// From this segment to the other, between the closest points of their lines. Each end is then
  /// clamped to its own segment, unless that is unbounded, so the result can be longer than the
  /// shortest link. For parallel lines it is the perpendicular from one of the four ends.
  Segment3 closestPoints(const Segment3& other, bool firstUnbounded, bool secondUnbounded) const;

  /// The length of `closestPoints`.
  double distanceToSegment(const Segment3& other, bool parallelIsInfinite, bool firstUnbounded,
                           bool secondUnbounded) const;

  /// Whether two ends are less than `tolerance` apart.
  bool sharesEndPoint(const Segment3& other, double tolerance) const;
  /// Whether one of the ends is near the point.
  bool touchesPoint(const Vec3& point, double tolerance) const;
  bool isNear(const Segment3& other, double tolerance, bool eitherDirection) const;

  /// Puts the ends in order of x, then y, then z. True when that swapped them.
  bool orderEnds();
  Segment3 scaledAboutMidpoint(double factor) const;

  Vec3 start, end;
};

/// The box of the origin for no segments.
Box3 segmentsBox(const std::vector<Segment3>& segments);

}  // namespace flenvik
