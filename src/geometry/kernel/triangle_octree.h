#pragma once

#include <array>
#include <memory>
#include <vector>

#include "geometry/kernel/triangle_record.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

struct TriangleOctreeItem {
  explicit TriangleOctreeItem(const TriangleRecord& triangle);

  Vec3 boxMin, boxMax;
  TriangleRecord triangle;
};

/// One node. A triangle lies in the deepest node that holds it with a margin to spare.
class TriangleOctree {
 public:
  /// Over the box of two opposite corners. A root (level 0) has its children from the start.
  TriangleOctree(const Vec3& cornerA, const Vec3& cornerB, int level);

  void insert(const TriangleOctreeItem& item);

  /// See `TriangleSearchTree::findNearest`. True when one of this node's own items was taken.
  bool findNearest(const Vec3& point, TriangleRecord& nearest, double& best, int& found) const;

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

  Vec3 anchor;
  TriangleOctree root;
};

}  // namespace flenvik
