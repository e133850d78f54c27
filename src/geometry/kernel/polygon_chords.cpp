// Straight cuts through a polygon's material: bridges to holes, and chords that cut off convex
// pieces.

#include <algorithm>
#include <utility>

#include "geometry/kernel/constants.h"
#include "geometry/kernel/polygon3.h"

namespace flenvik {
namespace {

/// Relative to a length or an area: a difference below this is rounding alone.
constexpr double kRounding = 1e-9;

/// As seen against the normal. A polygon's convex corners turn right.
bool turnsRight(const Vec3& from, const Vec3& corner, const Vec3& to, const Vec3& normal) {
  return (corner - from).cross(to - corner).dot(normal) < 0;
}

bool passesThrough(const Segment3& chord, const Vec3& point) {
  const double t = chord.parameterOf(point);
  return 0 < t && t < 1 && chord.distanceToLine(point) <= kRounding * chord.length();
}

/// `count` entries from `first` on, going round the ring as often as it takes.
template <typename T>
std::vector<T> runOf(const std::vector<T>& ring, size_t first, size_t count) {
  std::vector<T> run;
  run.reserve(count);
  for (size_t k = 0; k < count; ++k) run.push_back(ring[(first + k) % ring.size()]);
  return run;
}

/// Erases what lies strictly between two indices. `last` may count on beyond the ring's end.
template <typename T>
void eraseBetween(std::vector<T>& ring, size_t first, size_t last) {
  const size_t wrapped = last > ring.size() ? last - ring.size() : 0;
  ring.erase(ring.begin() + first + 1, ring.begin() + (last - wrapped));
  ring.erase(ring.begin(), ring.begin() + wrapped);
}

/// Inserts a detour after entry `at`, and then that entry once more.
template <typename T>
void insertDetour(std::vector<T>& ring, size_t at, std::vector<T> detour) {
  detour.push_back(ring[at]);
  ring.insert(ring.begin() + at + 1, detour.begin(), detour.end());
}

/// Cleaned like any other outline, unless that would shave area off a shallow corner or a sliver:
/// a piece that lost area would leave a gap that the other pieces do not cover.
Polygon3 pieceFrom(const Vec3List& points, const std::vector<bool>& flags) {
  Polygon3 cleaned(points, kOneDegree, kCoincidence, flags);
  Polygon3 exact(points, 0, 0, flags);
  const double shaved = std::abs(exact.signedArea() - cleaned.signedArea());
  return shaved <= kRounding * std::abs(exact.signedArea()) ? cleaned : exact;
}

}  // namespace

bool Polygon3::seesFromVertex(size_t index, const Vec3& target, const Vec3& normal) const {
  const Vec3& before = vertex(index + vertexCount() - 1);
  const Vec3& corner = vertex(index);
  const Vec3& after = vertex(index + 1);
  const bool insideIncoming = turnsRight(before, corner, target, normal);
  const bool insideOutgoing = turnsRight(corner, after, target, normal);
  const bool startsInside = turnsRight(before, corner, after, normal)
                                ? insideIncoming && insideOutgoing
                                : insideIncoming || insideOutgoing;
  const Segment3 way(corner, target);
  return startsInside && std::ranges::none_of(vertices, [&](const Vec3& point) {
           return passesThrough(way, point);
         });
}

void Polygon3::mergeHole(const Polygon3& hole) {
  if (hole.projected.size() < 3 || projected.size() < 3) return;
  Polygon3 inner = hole;
  if (inner.plane.normal.dot(plane.normal) > 0) inner.reverse();
  // At 45 degrees to two axes, rounding can have given the hole another axis plane.
  inner.projected = projectOnAxisPlane(inner.vertices, plane.normal);

  // A bridge that crosses no edge can still leave the outline at a reflex corner, or run through
  // the hole, from a vertex; both ends must also see into the material.
  for (size_t i = 0; i < inner.vertexCount(); ++i) {
    for (size_t j = 0; j < vertexCount(); ++j) {
      const Segment3 bridge(inner.projected[i], projected[j]);
      if (!boundaryCrosses(bridge) && !inner.boundaryCrosses(bridge) &&
          seesFromVertex(j, inner.vertex(i), plane.normal) &&
          inner.seesFromVertex(i, vertex(j), plane.normal)) {
        return splice(j, inner, i);
      }
    }
  }
}

void Polygon3::splice(size_t at, const Polygon3& hole, size_t holeStart) {
  const size_t count = hole.vertexCount() + 1;
  insertDetour(vertices, at, runOf(hole.vertices, holeStart, count));
  insertDetour(projected, at, runOf(hole.projected, holeStart, count));

  std::vector<bool> flags(hole.vertexCount(), true);
  flags.push_back(false);
  insertDetour(edgeFlags, at, flags);
  edgeFlags[at] = false;
}

bool Polygon3::isConvexRun(size_t first, size_t last) const {
  const size_t count = last >= first ? last + 1 - first : last + 1 + vertexCount() - first;
  if (count <= 3) return true;
  const auto corner = [&](size_t k) { return vertex(first + k % count); };
  size_t rightTurns = 0;
  for (size_t k = 0; k < count; ++k) {
    if (turnsRight(corner(k), corner(k + 1), corner(k + 2), plane.normal)) ++rightTurns;
  }
  return rightTurns == 0 || rightTurns == count;
}

bool Polygon3::isConvex() const { return vertices.empty() || isConvexRun(0, vertexCount() - 1); }

bool Polygon3::canCutOff(size_t first, size_t last) const {
  const size_t count = vertexCount();
  if (last - first >= count || !isConvexRun(first, last % count)) return false;
  if (last - first == count - 1) return true;  // The whole ring needs no chord.
  return !boundaryCrosses({projected[first], projected[last % count]}) &&
         seesFromVertex(first, vertex(last), plane.normal) &&
         seesFromVertex(last, vertex(first), plane.normal);
}

Polygon3 Polygon3::cutOff(size_t first, size_t last) {
  const size_t count = last + 1 - first;
  std::vector<bool> flags = runOf(edgeFlags, first, count);
  const bool closesWithChord = count < vertexCount();
  if (closesWithChord) flags.back() = false;
  Polygon3 piece = pieceFrom(runOf(vertices, first, count), flags);

  edgeFlags[first] = false;
  eraseBetween(vertices, first, last);
  eraseBetween(projected, first, last);
  eraseBetween(edgeFlags, first, last);
  return piece;
}

Polygon3 Polygon3::cutConvexPiece() {
  if (vertexCount() <= 3) {
    Polygon3 whole = *this;
    vertices.clear();
    projected.clear();
    edgeFlags.clear();
    return whole;
  }
  for (size_t first = 0; first < vertexCount(); ++first) {
    size_t last = first + 1;
    while (canCutOff(first, last + 1)) ++last;
    if (last > first + 1) return cutOff(first, last);
  }
  return {};
}

std::vector<Polygon3> Polygon3::convexPieces() const {
  if (isConvex()) return {*this};
  std::vector<Polygon3> pieces;
  for (Polygon3 rest = *this; rest.vertexCount() > 2;) {
    Polygon3 piece = rest.cutConvexPiece();
    if (piece.vertices.empty()) break;
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace flenvik
