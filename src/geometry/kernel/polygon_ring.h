// The working form of two polygons during their difference. Points are told apart by address: where
// the outlines meet, both rings refer to one and the same point.

#pragma once

#include <deque>
#include <vector>

#include "geometry/kernel/polygon3.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

/// Owns the points at which two rings meet, and never moves them.
class CrossingStore {
 public:
  const Vec3* add(const Vec3& point) { return &points.emplace_back(point); }
  bool holds(const Vec3* point) const;
  bool empty() const { return points.empty(); }

 private:
  std::deque<Vec3> points;
};

/// Borrows the vertices of its polygon. A search that finds nothing gives `size()`.
struct PolygonRing {
  explicit PolygonRing(const Polygon3& polygon);

  size_t size() const { return points.size(); }
  size_t after(size_t index) const { return (index + 1) % size(); }

  /// Splits the edge that ends at entry `index`. Entry 0 stays the first.
  void insertPoint(size_t index, const Vec3* point);

  /// Fills `crossings` and `visited`, once every point is in.
  void markCrossings(const CrossingStore& store);
  size_t crossingIndexOf(const Vec3* point) const;
  size_t nextCrossing(size_t index) const;
  size_t firstUnvisited() const;
  bool hasUnvisited() const { return firstUnvisited() != size(); }

  /// Visits the crossing `from`, and appends the entries from there up to `to`, which it returns.
  size_t appendRun(size_t from, size_t to, Polygon3& target);

  std::vector<const Vec3*> points;
  std::vector<bool> edgeFlags;
  std::vector<size_t> crossings;  ///< The entries whose points are in the store.
  std::vector<bool> visited;      ///< One for each of `crossings`.
};

/// Makes each entry of `ring` that is within 0.1 of a point of `target` refer to that point.
void snapRingPoints(PolygonRing& ring, const PolygonRing& target);

/// Stores the vertices that both rings refer to. `insertCrossing` passes over those that it meets
/// while the store is empty.
void storeSharedVertices(PolygonRing& ringA, PolygonRing& ringB, CrossingStore& store);

/// Puts the point where two edges meet into the rings that lack it. False when it did insert one:
/// the edges have then changed, and must be tried again.
bool insertCrossing(PolygonRing& ringA, size_t edgeA, PolygonRing& ringB, size_t edgeB,
                    CrossingStore& store);

}  // namespace flenvik
