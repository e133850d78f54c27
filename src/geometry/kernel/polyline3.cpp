/*
 * Builds, edits and queries an open chain of vertices that carries a flag for each segment. The
 * constructors set every flag to true, and the edits that add vertices or turn the chain round
 * change both lists together, so that a chain with vertices has one flag fewer than it has
 * vertices. The queries leave the chain as it is, and those that treat it as closed wrap their
 * indices from the last vertex back to the first.
 */
#include "geometry/kernel/polyline3.h"

#include <algorithm>
#include <utility>

#include "geometry/kernel/constants.h"

namespace flenvik {
namespace {

/// The segment's other end, when one of its ends is near the point.
std::optional<Vec3> continuationFrom(const Vec3& point, const Segment3& segment, double tolerance) {
  if (point.isNear(segment.start, tolerance)) return segment.end;
  if (point.isNear(segment.end, tolerance)) return segment.start;
  return std::nullopt;
}

}  // namespace

Polyline3::Polyline3(Vec3List points) : vertices(std::move(points)) {
  segmentFlags.assign(segmentCount(), true);
}

Polyline3::Polyline3(const Segment3& segment) : Polyline3(Vec3List{segment.start, segment.end}) {}

Polyline3::Polyline3(const Vec3* points, size_t count)
    : Polyline3(Vec3List(points, points + count)) {}

// Goes through the constructor, so the flags of the result are all true, whatever they were here.
// range(2, 4) copies 4 + 1 - 2 = 3 vertices.
Polyline3 Polyline3::range(size_t first, size_t last) const {
  return {vertices.data() + first, last + 1 - first};
}

void Polyline3::reverse() {
  std::reverse(vertices.begin(), vertices.end());
  // Keeps each flag with its own segment.
  std::reverse(segmentFlags.begin(), segmentFlags.end());
}

void Polyline3::mirrorY() {
  reverse();
  for (Vec3& vertex : vertices) vertex.y = -vertex.y;
}

void Polyline3::translate(const Vec3& offset) {
  for (Vec3& vertex : vertices) vertex += offset;
}

void Polyline3::extendEnds(double distance) {
  if (vertices.size() < 2) return;
  // Both directions are taken before either end moves. A negative distance shortens the chain.
  const Vec3 backwards = (vertices[0] - vertices[1]).unitized();
  const Vec3 forwards = segment(segmentCount() - 1).direction().unitized();
  vertices.front() += backwards * distance;
  vertices.back() += forwards * distance;
}

void Polyline3::append(const Polyline3& other) {
  // Only two chains that both have vertices need a joining segment, so this is tested before the
  // vertices go in. Chains of 3 and 2 vertices give 2 + 1 + 1 = 4 flags for 5 vertices.
  if (!vertices.empty() && !other.vertices.empty()) segmentFlags.push_back(true);
  segmentFlags.insert(segmentFlags.end(), other.segmentFlags.begin(), other.segmentFlags.end());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
}

bool Polyline3::extendBySegment(const Segment3& added, bool flag, double tolerance) {
  if (vertices.empty()) return false;
  if (const auto front = continuationFrom(vertices.front(), added, tolerance)) {
    // Only the far end goes in. The chain's own end stays as the shared point, even where the
    // segment's end differs from it within the tolerance.
    vertices.insert(vertices.begin(), *front);
    segmentFlags.insert(segmentFlags.begin(), flag);
    return true;
  }
  if (const auto back = continuationFrom(vertices.back(), added, tolerance)) {
    vertices.push_back(*back);
    segmentFlags.push_back(flag);
    return true;
  }
  return false;
}

int Polyline3::closestVertex(const Vec3& point) const {
  if (vertices.empty()) return -1;
  const auto distance = [&](const Vec3& vertex) { return point.distanceTo(vertex); };
  return static_cast<int>(std::ranges::min_element(vertices, {}, distance) - vertices.begin());
}

bool Polyline3::hasSegment(const Segment3& wanted) const {
  for (size_t k = 0; k < segmentCount(); ++k) {
    if (segment(k).isNear(wanted, kCoincidence, /*eitherDirection=*/true)) return true;
  }
  return false;
}

Vec3 Polyline3::normal() const {
  const size_t count = vertices.size();
  Vec3 sum;
  for (size_t k = 0; k < count; ++k) {
    const Vec3& corner = vertices[(k + 1) % count];
    // For the square (0,0), (1,0), (1,1), (0,1), the corner (1,0) gives (-1,0) x (0,1), which
    // points along -z.
    sum += (vertices[k] - corner).unitized().cross((vertices[(k + 2) % count] - corner).unitized());
  }
  return sum.unitized();
}

Vec3 Polyline3::centroid() const {
  return vertices.empty() ? Vec3() : singlePrecisionMean(vertices);
}

std::vector<size_t> Polyline3::sharpCorners(double minAngle, bool closed) const {
  const size_t count = vertices.size();
  const size_t skippedAtEnds = closed ? 0 : 1;
  std::vector<size_t> corners;
  // The skip is added to k because subtracting it from a count of 0 would wrap round.
  for (size_t k = skippedAtEnds; k + skippedAtEnds < count; ++k) {
    const Vec3 incoming = vertices[k] - vertices[(k + count - 1) % count];
    const Vec3 outgoing = vertices[(k + 1) % count] - vertices[k];
    if (incoming.angleTo(outgoing) >= minAngle) corners.push_back(k);
  }
  return corners;
}

bool Polyline3::endsParallel(double maxAngle) const {
  if (vertices.size() <= 2) return true;
  return segment(0).direction().angleTo(segment(segmentCount() - 1).direction()) < maxAngle;
}

}  // namespace flenvik
