// Both outlines get their meeting points, and a walk changes from one to the other at each of them.
// As they run against each other, it traces what is left of the polygon forwards, and what is left
// of the cutter backwards.

#include "geometry/kernel/polygon_difference.h"

#include <optional>
#include <utility>

#include "geometry/kernel/constants.h"
#include "geometry/kernel/polygon_ring.h"

namespace flenvik {
namespace {

/// Two edges meet once, but snapping bends them and can make them meet again and again.
constexpr size_t kMaxInsertionsPerEdgePair = 4;

/// False when the rings do not settle.
bool insertAllCrossings(PolygonRing& ringA, PolygonRing& ringB, CrossingStore& store) {
  size_t allowance = kMaxInsertionsPerEdgePair * ringA.size() * ringB.size();
  for (size_t edgeB = 0; edgeB < ringB.size(); ++edgeB) {
    for (size_t edgeA = 0; edgeA < ringA.size(); ++edgeA) {
      while (!insertCrossing(ringA, edgeA, ringB, edgeB, store)) {
        if (--allowance == 0) return false;
      }
    }
  }
  return true;
}

/// Appends the ring from a crossing to the next, and gives that one's point. Null when `from` is
/// the answer of a search that failed.
const Vec3* followRing(PolygonRing& ring, size_t from, Polygon3& piece) {
  if (from == ring.size()) return nullptr;
  return ring.points[ring.appendRun(from, ring.nextCrossing(from), piece)];
}

/// Nothing when the walk does not come back to its start.
std::optional<Polygon3> tracePiece(PolygonRing& ringA, PolygonRing& ringB) {
  Polygon3 piece;
  size_t from = ringA.firstUnvisited();
  const Vec3* const start = ringA.points[from];
  // A walk with more steps than there are crossings is going round without its start.
  for (size_t step = 0; step < ringA.crossings.size(); ++step) {
    const Vec3* reached = followRing(ringA, from, piece);
    reached = followRing(ringB, ringB.crossingIndexOf(reached), piece);
    if (reached == start) {
      piece.update();
      return piece;
    }
    from = ringA.crossingIndexOf(reached);
  }
  return std::nullopt;
}

/// The ring's own vertices that lie outside the polygon.
Vec3List verticesOutside(const PolygonRing& ring, const Polygon3& polygon,
                         const CrossingStore& store) {
  Vec3List outside;
  for (const Vec3* point : ring.points) {
    const Vec3 flat = projectOnAxisPlane({*point}, polygon.plane.normal).front();
    if (!store.holds(point) && !polygon.containsProjected(flat)) outside.push_back(*point);
  }
  return outside;
}

/// Empty when the polygon is to stay as it is.
std::vector<Polygon3> remainderOf(const Polygon3& polygon, const Polygon3& cutter) {
  PolygonRing ringA(polygon);
  PolygonRing ringB(cutter);
  snapRingPoints(ringB, ringA);
  CrossingStore store;
  if (!insertAllCrossings(ringA, ringB, store) || store.empty()) return {};
  // A cutter vertex snapped onto a vertex of the polygon is a point where the walk may have to
  // change rings, though no meeting stored it while the store was empty.
  storeSharedVertices(ringA, ringB, store);
  ringA.markCrossings(store);
  ringB.markCrossings(store);

  const Vec3List outside = verticesOutside(ringB, polygon, store);
  std::vector<Polygon3> pieces;
  while (ringA.hasUnvisited()) {
    std::optional<Polygon3> piece = tracePiece(ringA, ringB);
    if (!piece) return {};
    const bool runsForwards = polygon.plane.normal.dot(piece->plane.normal) > 0;
    if (!runsForwards) continue;
    // Where the outlines touch without crossing, the walk can stray out of the polygon. Its pieces
    // would then hold corners of the cutter that lie outside, so the polygon stays as it is.
    if (!commonPoints(piece->vertices, outside).empty()) return {};
    pieces.push_back(std::move(*piece));
  }
  return pieces;
}

}  // namespace

void polygonDifference(Polygon3& polygon, const Polygon3& cutter,
                       std::vector<Polygon3>& furtherPieces) {
  const std::vector<Polygon3> pieces = remainderOf(polygon, cutter);
  if (pieces.empty()) return;
  polygon = pieces.front();
  furtherPieces.insert(furtherPieces.end(), pieces.begin() + 1, pieces.end());
}

void Polygon3::subtract(const Polygon3& other, std::vector<Polygon3>& furtherPieces) {
  if (other.vertexCount() < 3) return;
  Polygon3 cutter = other;
  if (cutter.plane.normal.dot(plane.normal) > 0) cutter.reverse();
  polygonDifference(*this, cutter, furtherPieces);
}

void subtractFromAll(const Polygon3& cutter, std::vector<Polygon3>& polygons) {
  Plane3 plane(Vec3(), 0.0);  // Unlike every real plane.
  Polygon3 shadow;
  std::vector<Polygon3> furtherPieces;
  for (Polygon3& polygon : polygons) {
    if (plane != polygon.plane) {
      plane = polygon.plane;
      Vec3List points = cutter.vertices;
      for (Vec3& point : points) point = plane.project(point);
      shadow = Polygon3(points, 0, kCoincidence);
    }
    polygon.subtract(shadow, furtherPieces);
  }
  polygons.insert(polygons.end(), furtherPieces.begin(), furtherPieces.end());
}

}  // namespace flenvik
