// What the octree can tell of planes, segments and boxes.

#include <algorithm>

#include "geometry/kernel/plane3.h"
#include "geometry/kernel/triangle_octree.h"

namespace flenvik {
namespace {

/// Visits the node's triangles, then those below each child that is worth entering.
template <typename NodeTest, typename Visitor>
void visitTriangles(const TriangleOctree& node, const NodeTest& enters, const Visitor& visit) {
  // The node's own triangles are visited untested, even when it has children; `enters` is asked of
  // children alone. The node on which a query starts is therefore never ruled out.
  for (const TriangleOctreeItem& item : node.items) visit(item.triangle);
  // Children are dereferenced unchecked below, so a node that is not a leaf must have them all.
  if (node.isLeaf) return;
  for (const auto& child : node.children) {
    if (enters(*child)) visitTriangles(*child, enters, visit);
  }
}

bool everyNode(const TriangleOctree& /*node*/) { return true; }

auto nodesOn(const Plane3& plane) {
  // The plane is held by reference and must outlive the returned test.
  return [&plane](const TriangleOctree& node) { return node.touchesPlane(plane); };
}

}  // namespace

// Appends to the lists in `cut`. Triangles below a child that the plane misses land in no list, so
// the cut and the other triangles together need not be the whole tree. A triangle lying in the
// plane counts among the others.
void TriangleOctree::cutWithPlane(const Plane3& plane, PlaneCut& cut) const {
  visitTriangles(*this, nodesOn(plane), [&](const TriangleRecord& triangle) {
    if (const auto segment = plane.intersectTriangle(triangle)) {
      // Segment and triangle are added together, so equal indices belong together if the two lists
      // started at equal length.
      cut.segments.push_back(*segment);
      cut.cutTriangles.push_back(triangle);
    } else {
      cut.otherTriangles.push_back(triangle);
    }
  });
}

void TriangleOctree::planeEdgeCrossings(const Plane3& plane, Vec3List& firstEdgeCrossings) const {
  visitTriangles(*this, nodesOn(plane), [&](const TriangleRecord& triangle) {
    if (const auto point = plane.intersectFirstEdge(triangle)) firstEdgeCrossings.push_back(*point);
  });
}

// Adds to `total` without resetting it, so the caller sets the starting value.
void TriangleOctree::sumFirstEdgeLengths(double& total) const {
  visitTriangles(*this, everyNode, [&](const TriangleRecord& triangle) {
    total += distanceBetween(triangle.vertex0, triangle.vertex1);
  });
}

void TriangleOctree::collectFirstEdges(std::vector<Segment3>& edges) const {
  visitTriangles(*this, everyNode, [&](const TriangleRecord& triangle) {
    edges.emplace_back(triangle.vertex0, triangle.vertex1);
  });
}

void TriangleOctree::collectTriangles(std::vector<TriangleRecord>& triangles) const {
  visitTriangles(*this, everyNode,
                 [&](const TriangleRecord& triangle) { triangles.push_back(triangle); });
}

bool TriangleOctree::hitsSegment(const Segment3& segment) const {
  for (const TriangleOctreeItem& item : items) {
    if (segmentHitsTriangle(item.triangle, segment)) return true;
  }
  // The cheap distance test comes first and spares the descent into children that the segment
  // passes at a distance.
  return !isLeaf && std::ranges::any_of(children, [&](const auto& child) {
    return child->nearSegment(segment) && child->hitsSegment(segment);
  });
}

bool TriangleOctree::overlapsBox(const Vec3& min, const Vec3& max) const {
  for (int axis = 0; axis < 3; ++axis) {
    // Boxes that merely touch overlap: one ending at x = 1 meets one starting there.
    if (min[axis] > boxMax[axis] || max[axis] < boxMin[axis]) return false;
  }
  return true;
}

bool TriangleOctree::nearLine(const Segment3& line) const {
  // Stands a sphere in for the box, so a line that passes close by a face can still be accepted.
  return line.distanceToLine(centre) <= halfDiagonal + kMargin;
}

bool TriangleOctree::nearSegment(const Segment3& segment) const {
  return segment.distanceTo(centre) <= halfDiagonal + kMargin;
}

bool TriangleOctree::touchesPlane(const Plane3& plane) const {
  // The corner that lies farthest along the normal reaches this far from the centre.
  const Vec3 halfSize = boxMax - centre + Vec3(kMargin, kMargin, kMargin);
  // With absolute components the normal's sign does not matter: half sizes (1, 2, 3) and normal
  // (0, 0, -1) reach 3, plus the margin.
  return std::abs(plane.signedDistance(centre)) <= halfSize.dot(plane.normal.abs());
}

double TriangleOctree::distanceToBox(const Vec3& point) const {
  // Clamping gives the box's nearest point. A point inside is its own nearest, at distance 0.
  return point.distanceTo(point.maximum(boxMin).minimum(boxMax));
}

double TriangleOctree::depthInside(const Vec3& point) const {
  // The distance to the nearest face, negative outside: in a box from 0 to 1, z = 0.1 gives 0.1 at
  // mid x and y, and x = 2 gives -1.
  const Vec3 depth = (boxMax - point).minimum(point - boxMin);
  return std::min({depth.x, depth.y, depth.z});
}

}  // namespace flenvik
