/*
 * Prepares two outlines for a walk that changes between them, by giving both the same points where
 * they meet. Rings hold addresses, and two rings share a point only when they hold the same
 * address, so the polygons and the store must outlive the rings. Snapping comes first, then the
 * insertions, then storing shared vertices, and marking last, because marks are indices that a
 * later insertion would shift.
 */
#include "geometry/kernel/polygon_ring.h"

#include <algorithm>
#include <optional>

namespace flenvik {
namespace {

// Squared distances, for coordinates of the order of grid units.
constexpr double kSamePoint = 0.01F;
// Comes to 2, so a meeting snaps when it is less than about 1.41 from an end.
constexpr double kSnapToEnd = 200 * kSamePoint;

constexpr double kParallelDeterminant = 1e-6;

struct Edge {
  Vec3 pointAt(double t) const { return start->lerp(*end, t); }
  bool endsAt(const Vec3* point) const { return point == start || point == end; }

  const Vec3* start;
  const Vec3* end;
};

struct Meeting {
  Vec3 point;
  const Vec3* snappedTo = nullptr;  ///< An end of either edge that stands in for `point`.
};

/// Snaps the meeting to an end of the edge that is near. False when it misses the edge.
bool fitOnEdge(Meeting& meeting, const Edge& edge, double t) {
  // The distance counts, not `t`: on an edge of length 10, t = -0.1 lies 1 before the start and
  // snaps to it, while t = -0.2 lies 2 away and misses.
  const bool isAtStart = squaredDistanceBetween(edge.pointAt(t), *edge.start) < kSnapToEnd;
  const bool isAtEnd = squaredDistanceBetween(edge.pointAt(t), *edge.end) < kSnapToEnd;
  if (isAtStart) meeting.snappedTo = edge.start;
  if (isAtEnd) meeting.snappedTo = edge.end;
  return (isAtStart || t >= 0) && (isAtEnd || t <= 1);
}

std::optional<Meeting> meetingOf(const Edge& a, const Edge& b) {
  const Vec3 u = *b.end - *b.start;
  const Vec3 w = *a.start - *a.end;
  const Vec3 r = *a.start - *b.start;
  // This is the squared area spanned by the two directions, so it vanishes for parallel edges,
  // overlapping ones included, and for an edge without length.
  const double determinant = u.dot(u) * w.dot(w) - w.dot(u) * w.dot(u);
  if (std::abs(determinant) < kParallelDeterminant) return std::nullopt;

  // Solves r = onA * w + onB * u by least squares. For a from (0,0) to (10,0) and b from (4,-5) to
  // (4,5), onA is 0.4 and onB is 0.5, which meet at (4,0).
  const double onA = (u.dot(u) * r.dot(w) - w.dot(u) * r.dot(u)) / determinant;
  const double onB = (w.dot(w) * r.dot(u) - w.dot(u) * r.dot(w)) / determinant;
  Meeting meeting{a.pointAt(onA)};
  // In space the lines may pass each other; a gap above 0.1 is no meeting.
  if (squaredDistanceBetween(meeting.point, b.pointAt(onB)) > kSamePoint) return std::nullopt;
  // Where both edges have an end nearby, that of `b` wins because it is fitted last.
  if (!fitOnEdge(meeting, a, onA) || !fitOnEdge(meeting, b, onB)) return std::nullopt;
  return meeting;
}

Edge edgeOf(const PolygonRing& ring, size_t index) {
  return {ring.points[index], ring.points[ring.after(index)]};
}

void replaceEnd(PolygonRing& ring, size_t edge, const Vec3* old, const Vec3* replacement) {
  for (const size_t index : {edge, ring.after(edge)}) {
    if (ring.points[index] == old) ring.points[index] = replacement;
  }
}

/// True when the point was not yet an end of the edge.
bool splitEdge(PolygonRing& ring, size_t edge, const Vec3* point) {
  if (edgeOf(ring, edge).endsAt(point)) return false;
  ring.insertPoint(ring.after(edge), point);
  return true;
}

}  // namespace

bool CrossingStore::holds(const Vec3* point) const {
  // Compares addresses, so an equal point stored elsewhere does not count.
  return std::ranges::any_of(points, [&](const Vec3& stored) { return &stored == point; });
}

PolygonRing::PolygonRing(const Polygon3& polygon) : edgeFlags(polygon.edgeFlags) {
  for (const Vec3& vertex : polygon.vertices) points.push_back(&vertex);
}

void PolygonRing::insertPoint(size_t index, const Vec3* point) {
  // Index 0 means the edge from the last vertex to the first. Appending keeps the ring's start in
  // place, and both halves take the flag of the edge that was split.
  const size_t at = index == 0 ? size() : index;
  const bool flag = edgeFlags[at - 1];
  points.insert(points.begin() + at, point);
  edgeFlags.insert(edgeFlags.begin() + at, flag);
}

void PolygonRing::markCrossings(const CrossingStore& store) {
  for (size_t k = 0; k < size(); ++k) {
    if (store.holds(points[k])) crossings.push_back(k);
  }
  visited.assign(crossings.size(), false);
}

size_t PolygonRing::crossingIndexOf(const Vec3* point) const {
  const auto found = std::ranges::find(crossings, point, [&](size_t k) { return points[k]; });
  return found == crossings.end() ? size() : *found;
}

size_t PolygonRing::nextCrossing(size_t index) const {
  const auto found = std::ranges::find(crossings, index);
  if (found == crossings.end()) return size();
  // With crossings at 1, 4 and 6, the one after 6 is 1. A lone crossing is its own successor, and
  // its run is empty.
  return found + 1 == crossings.end() ? crossings.front() : *(found + 1);
}

size_t PolygonRing::firstUnvisited() const {
  const auto found = std::find(visited.begin(), visited.end(), false);
  return found == visited.end() ? size() : crossings[found - visited.begin()];
}

size_t PolygonRing::appendRun(size_t from, size_t to, Polygon3& target) {
  const auto found = std::ranges::find(crossings, from);
  if (found != crossings.end()) visited[found - crossings.begin()] = true;
  // Leaves out the point at `to`, since the run that continues from there on the other ring begins
  // with it.
  for (size_t k = from; k != to; k = after(k)) {
    target.vertices.push_back(*points[k]);
    target.edgeFlags.push_back(edgeFlags[k]);
  }
  return to;
}

void snapRingPoints(PolygonRing& ring, const PolygonRing& target) {
  for (const Vec3*& point : ring.points) {
    const auto match = std::ranges::find_if(target.points, [&](const Vec3* other) {
      return squaredDistanceBetween(*point, *other) < kSamePoint;
    });
    if (match != target.points.end()) point = *match;
  }
}

void storeSharedVertices(PolygonRing& ringA, PolygonRing& ringB, CrossingStore& store) {
  for (const Vec3* point : ringA.points) {
    if (store.holds(point) || std::ranges::count(ringB.points, point) == 0) continue;
    const Vec3* stored = store.add(*point);
    // Replaces each occurrence in both rings, so the walk finds the stored address whichever ring
    // it comes from.
    std::ranges::replace(ringA.points, point, stored);
    std::ranges::replace(ringB.points, point, stored);
  }
}

bool insertCrossing(PolygonRing& ringA, size_t edgeA, PolygonRing& ringB, size_t edgeB,
                    CrossingStore& store) {
  const std::optional<Meeting> meeting = meetingOf(edgeOf(ringA, edgeA), edgeOf(ringB, edgeB));
  if (!meeting) return true;

  const Vec3* point = meeting->snappedTo;
  if (point == nullptr) {
    point = store.add(meeting->point);
  } else if (!store.empty() && !store.holds(point)) {
    // Outlines that only touch at vertices do not overlap: a vertex counts once edges have crossed.
    point = store.add(*point);
    replaceEnd(ringA, edgeA, meeting->snappedTo, point);
    replaceEnd(ringB, edgeB, meeting->snappedTo, point);
  }
  // Both splits must run before the result is formed, or the point could end up in one ring only.
  // The caller repeats the pair until neither edge changes.
  const bool splitB = splitEdge(ringB, edgeB, point);
  const bool splitA = splitEdge(ringA, edgeA, point);
  return !splitA && !splitB;
}

}  // namespace flenvik
