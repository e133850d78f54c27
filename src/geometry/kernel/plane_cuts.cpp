// Where a plane meets segments, triangles, chains and other planes.

#include <array>
#include <utility>

#include "geometry/kernel/constants.h"
#include "geometry/kernel/plane3.h"
#include "geometry/kernel/polyline_lists.h"

namespace flenvik {
namespace {

std::optional<Vec3> crossingBetween(const Plane3& plane, const Vec3& from, const Vec3& to) {
  // Ends count, so two edges that share a vertex on the plane both report it.
  return plane.intersectSegment({from, to}, /*inclusive=*/true, /*unbounded=*/false);
}

}  // namespace

std::optional<double> Plane3::lineParameter(const Segment3& segment) const {
  const double startHeight = signedDistance(segment.start);
  const double endHeight = signedDistance(segment.end);
  // Heights 2 and -1 give t = 2/3. Equal heights divide by zero, and the infinity or NaN that
  // results is turned into nothing below.
  const double t = startHeight / (startHeight - endHeight);
  if (!std::isfinite(t)) return std::nullopt;
  return t;
}

std::optional<Vec3> Plane3::intersectSegment(const Segment3& segment, bool inclusive,
                                             bool unbounded) const {
  const std::optional<double> t = lineParameter(segment);
  if (!t) return std::nullopt;
  // These bounds are exact. An end that stops just short of the plane is no meeting, even within
  // the tolerance, so callers that want it ask `contains` as well.
  const bool isWithin = inclusive ? 0 <= *t && *t <= 1 : 0 < *t && *t < 1;
  if (!isWithin && !unbounded) return std::nullopt;
  return segment.pointAt(*t);
}

std::optional<Segment3> Plane3::intersectTriangle(const TriangleRecord& triangle) const {
  if (contains(triangle.vertex0) && contains(triangle.vertex1) && contains(triangle.vertex2)) {
    return std::nullopt;
  }
  const std::array<Segment3, 3> edges = triangle.edges();
  for (const Segment3& edge : edges) {
    // An edge in the plane has no usable crossing of its own, so it is settled before crossings
    // are sought.
    if (contains(edge.start) && contains(edge.end)) return edge;
  }

  std::array<std::optional<Vec3>, 3> crossings;
  for (size_t k = 0; k < 3; ++k) {
    crossings[k] = crossingBetween(*this, edges[k].start, edges[k].end);
  }
  for (size_t k = 0; k < 3; ++k) {
    // Relies on the edges running round the triangle: edge k + 1 is then the one that does not
    // touch the start of edge k.
    const std::optional<Vec3>& opposite = crossings[(k + 1) % 3];
    // Must come before the plain case below. There, the two edges that meet at a vertex on the
    // plane could pair up and give a segment of no length instead of the real cut.
    if (contains(edges[k].start) && opposite) return Segment3(edges[k].start, *opposite);
  }
  for (size_t k = 0; k < 3; ++k) {
    const std::optional<Vec3>& from = crossings[k];
    const std::optional<Vec3>& to = crossings[(k + 1) % 3];
    // Either a plain cut through two edges, or a triangle touching with one vertex, where both
    // crossings are that vertex.
    if (from && to) return Segment3(*from, *to);
  }
  return std::nullopt;
}

std::optional<Vec3> Plane3::intersectFirstEdge(const TriangleRecord& triangle) const {
  // The ends go first, so one within the tolerance is returned unchanged, and an edge in the plane
  // gives `vertex0`.
  if (contains(triangle.vertex0)) return triangle.vertex0;
  if (contains(triangle.vertex1)) return triangle.vertex1;
  return crossingBetween(*this, triangle.vertex0, triangle.vertex1);
}

Vec3List Plane3::intersectPolyline(const Vec3List& chain) const {
  Vec3List meetings;
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    if (const auto crossing = crossingBetween(*this, chain[i], chain[i + 1])) {
      // Catches a vertex that the segment does not quite reach the plane from, and segments that
      // run in the plane. Heights 1, 0, -1 never get here: both segments report the middle vertex.
      meetings.push_back(*crossing);
    } else if (contains(chain[i])) {
      meetings.push_back(chain[i]);
    }
  }
  // The loop tests only the starts of segments, so the chain's last point is left to this line.
  if (!chain.empty() && contains(chain.back())) meetings.push_back(chain.back());
  return meetings;
}

std::optional<Vec3> Plane3::firstIntersection(const Vec3List& chain) const {
  const Vec3List meetings = intersectPolyline(chain);
  if (meetings.empty()) return std::nullopt;
  return meetings.front();
}

std::optional<Segment3> Plane3::intersectPlane(const Plane3& other) const {
  const Vec3 along = normal.cross(other.normal);
  if (along.squaredLength() == 0) return std::nullopt;

  const Vec3 foot = normal * offset;
  // Runs within this plane at a right angle to the common line, so it must meet the other plane,
  // if need be beyond its ends. For z = 1 and x = 2, `along` is y, the foot (0, 0, 1) moves along
  // x, and the line starts at (2, 0, 1).
  const Segment3 towardsOther(foot, foot + along.cross(normal));
  const auto start = other.intersectSegment(towardsOther, /*inclusive=*/true, /*unbounded=*/true);
  if (!start) return std::nullopt;
  return Segment3(*start, *start + along);
}

std::vector<Polyline3> Plane3::piecesAbove(const Vec3List& chain) const {
  const auto isAbove = [&](const Vec3& point) { return signedDistance(point) > 0; };
  const auto isNotBelow = [&](const Vec3& point) { return signedDistance(point) >= -tolerance; };

  std::vector<Polyline3> pieces;
  Vec3List piece;
  for (size_t i = 0; i < chain.size(); ++i) {
    // The first point is its own predecessor. That segment has no length and so no crossing, and a
    // first point above the plane is added both as previous and as current.
    const Vec3& previous = chain[i == 0 ? 0 : i - 1];
    const Vec3& current = chain[i];
    const std::optional<Vec3> crossing = crossingBetween(*this, previous, current);
    if (isAbove(current)) {
      // Heights -1, 1, -1 give one piece of three points: the crossing on the way up, the middle
      // point, and the crossing on the way down.
      if (!isAbove(previous) && crossing) piece.push_back(*crossing);
      const bool hasPrevious = !piece.empty() && piece.back() == previous;
      if (isNotBelow(previous) && !hasPrevious) piece.push_back(previous);
      piece.push_back(current);
    } else if (!piece.empty()) {
      // The run ends at the crossing, or at the current point if that lies within the tolerance
      // below the plane.
      if (crossing || isNotBelow(current)) piece.push_back(crossing.value_or(current));
      pieces.emplace_back(std::exchange(piece, {}));
    }
  }
  if (!piece.empty()) pieces.emplace_back(std::move(piece));
  return pieces;
}

std::vector<Polyline3> Plane3::piecesAboveAll(const std::vector<Vec3List>& chains) const {
  std::vector<Polyline3> all;
  for (const Vec3List& chain : chains) {
    std::vector<Polyline3> pieces = piecesAbove(chain);
    // Merging before appending keeps pieces of different chains apart, even where their ends meet.
    mergePolylines(pieces, kCoincidence);
    appendPolylines(all, pieces);
  }
  return all;
}

}  // namespace flenvik
