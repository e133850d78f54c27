#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "geometry/kernel/segment3.h"
#include "geometry/kernel/triangle_record.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

struct Plane3;
class TriangleSource;

struct PlaneCut {
  std::vector<Segment3> segments;
  std::vector<TriangleRecord> cutTriangles;  ///< One for each segment.
  /// Those that were tried in vain. Triangles in nodes away from the plane are in neither list.
  std::vector<TriangleRecord> otherTriangles;
};

struct TriangleOctreeItem {
  explicit TriangleOctreeItem(const TriangleRecord& triangle);

  Vec3 boxMin, boxMax;
  TriangleRecord triangle;
};

/// One node. A triangle lies in the deepest node that holds it with a margin to spare.
class TriangleOctree {
 public:
  /// It also ends the subdivision: a node thinner than twice this takes nothing.
  static constexpr double kMargin = 0.001F;

  /// Over the box of two opposite corners. A root (level 0) has its children from the start.
  TriangleOctree(const Vec3& cornerA, const Vec3& cornerB, int level);

  void insert(const TriangleOctreeItem& item);

  /// See `TriangleSearchTree::findNearest`. True when one of this node's own items was taken.
  bool findNearest(const Vec3& point, TriangleRecord& nearest, double& best, int& found) const;
  bool findNearest(const Vec3& point, TriangleRecord& nearest, double& best) const;

  /// What `findNearest` would answer had the items been inserted into this empty node in their
  /// order, found without building the nodes that do not hold the point.
  void findNearestAmong(std::span<const TriangleOctreeItem> items, const Vec3& point,
                        TriangleRecord& nearest, double& best, int& found) const;
  /// The same for a source's triangles, inserted in their order. It writes the number of the one
  /// taken to `nearest`.
  void findNearestAmong(const TriangleSource& source, const Vec3& point, size_t& nearest,
                        double& best, int& found) const;

  // These add to their last argument: first for this node's items, then for the children in order.
  // A triangle's first edge runs from `vertex0` to `vertex1`.
  void cutWithPlane(const Plane3& plane, PlaneCut& cut) const;
  void planeEdgeCrossings(const Plane3& plane, Vec3List& firstEdgeCrossings) const;
  void sumFirstEdgeLengths(double& total) const;
  void collectFirstEdges(std::vector<Segment3>& edges) const;
  void collectTriangles(std::vector<TriangleRecord>& triangles) const;

  /// Whether the segment pierces a triangle in or below this node.
  bool hitsSegment(const Segment3& segment) const;

  bool overlapsBox(const Vec3& min, const Vec3& max) const;
  /// Whether the line or segment comes within the margin of the box's bounding sphere.
  bool nearLine(const Segment3& line) const;
  bool nearSegment(const Segment3& segment) const;
  /// Whether the plane meets the box, widened by the margin.
  bool touchesPlane(const Plane3& plane) const;
  double distanceToBox(const Vec3& point) const;
  /// From a point in the box to the nearest face.
  double depthInside(const Vec3& point) const;

  bool isLeaf = true;
  Vec3 boxMin, boxMax;
  Vec3 centre;
  double halfDiagonal;
  /// Bits 0, 1 and 2 of the index choose the upper half in x, y and z.
  std::array<std::unique_ptr<TriangleOctree>, 8> children;
  std::vector<TriangleOctreeItem> items;
  int level;

 private:
  bool childContains(const TriangleOctreeItem& item) const;
  void split();
  struct ListedItems;
  struct SourceItems;
  /// `findNearestAmong` for the items at these places, which are all that this node would get.
  template <typename Items>
  void findNearestRouted(const Items& items, std::span<const typename Items::Index> routed,
                         const Vec3& point, typename Items::Found& nearest, double& best,
                         int& found) const;
  /// As a node's own items are searched.
  template <typename Items>
  static bool takeNearer(const Items& items, typename Items::Index k, const Vec3& point,
                         typename Items::Found& nearest, double& best, int& found);
};

/// An octree over the triangles of a mesh. The triangles' owners must outlive it.
class TriangleSearchTree {
 public:
  TriangleSearchTree(const Vec3& cornerA, const Vec3& cornerB) : root(cornerA, cornerB, 0) {}

  void insert(const TriangleRecord& triangle) { root.insert(TriangleOctreeItem(triangle)); }

  /// Looks for the triangle whose owner's centroid is nearest to the point, and nearer than
  /// `best`. On success it writes `nearest` and `best` and sets `found` to 1: read that flag, for
  /// the result only tells whether the triangle was the root's own.
  ///
  /// Only nodes that contain the point are searched. So a point outside the tree's box finds
  /// nothing, and a nearer centroid in a neighbouring node is passed over.
  bool findNearest(const Vec3& point, TriangleRecord& nearest, double& best, int& found) const {
    return root.findNearest(point, nearest, best, found);
  }

  // The root's other queries.
  bool findNearest(const Vec3& point, TriangleRecord& nearest, double& best) const {
    return root.findNearest(point, nearest, best);
  }
  /// `findNearest` of a tree that holds `items`, without inserting them. For a single query it
  /// costs far less than building the tree.
  void findNearestAmong(std::span<const TriangleOctreeItem> items, const Vec3& point,
                        TriangleRecord& nearest, double& best, int& found) const {
    root.findNearestAmong(items, point, nearest, best, found);
  }
  void findNearestAmong(const TriangleSource& source, const Vec3& point, size_t& nearest,
                        double& best, int& found) const {
    root.findNearestAmong(source, point, nearest, best, found);
  }
  void cutWithPlane(const Plane3& plane, PlaneCut& cut) const { root.cutWithPlane(plane, cut); }
  void planeEdgeCrossings(const Plane3& plane, Vec3List& firstEdgeCrossings) const {
    root.planeEdgeCrossings(plane, firstEdgeCrossings);
  }
  void sumFirstEdgeLengths(double& total) const { root.sumFirstEdgeLengths(total); }
  void collectFirstEdges(std::vector<Segment3>& edges) const { root.collectFirstEdges(edges); }
  void collectTriangles(std::vector<TriangleRecord>& all) const { root.collectTriangles(all); }
  bool hitsSegment(const Segment3& segment) const { return root.hitsSegment(segment); }
  bool overlapsBox(const Vec3& min, const Vec3& max) const { return root.overlapsBox(min, max); }
  bool nearLine(const Segment3& line) const { return root.nearLine(line); }
  bool nearSegment(const Segment3& segment) const { return root.nearSegment(segment); }
  bool touchesPlane(const Plane3& plane) const { return root.touchesPlane(plane); }
  double distanceToBox(const Vec3& point) const { return root.distanceToBox(point); }
  double depthInside(const Vec3& point) const { return root.depthInside(point); }

  Vec3 anchor;
  TriangleOctree root;
};

}  // namespace flenvik
