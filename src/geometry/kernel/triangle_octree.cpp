#include "geometry/kernel/triangle_octree.h"

#include <utility>

#include "geometry/kernel/on_points.h"
#include "geometry/triangle_mesh.h"

namespace flenvik {
namespace {

constexpr size_t kLeafCapacity = 16;

}  // namespace

TriangleOctreeItem::TriangleOctreeItem(const TriangleRecord& triangle)
    : boxMin(triangle.vertex0.minimum(triangle.vertex1.minimum(triangle.vertex2))),
      boxMax(triangle.vertex0.maximum(triangle.vertex1.maximum(triangle.vertex2))),
      triangle(triangle) {}

TriangleOctree::TriangleOctree(const Vec3& cornerA, const Vec3& cornerB, int level)
    : boxMin(cornerA.minimum(cornerB)),
      boxMax(cornerB.maximum(cornerA)),
      centre((boxMin + boxMax) * 0.5),
      halfDiagonal(distanceBetween(boxMin, boxMax) * 0.5),
      level(level) {
  if (level < 1) split();
}

bool TriangleOctree::childContains(const TriangleOctreeItem& item) const {
  return item.boxMin.isInsideBox(boxMin, boxMax, -kMargin) &&
         item.boxMax.isInsideBox(boxMin, boxMax, -kMargin);
}

void TriangleOctree::insert(const TriangleOctreeItem& item) {
  if (!isLeaf) {
    for (const auto& child : children) {
      if (child->childContains(item)) return child->insert(item);
    }
  }
  items.push_back(item);
  if (isLeaf && items.size() > kLeafCapacity) split();
}

void TriangleOctree::split() {
  for (size_t k = 0; k < children.size(); ++k) {
    const Vec3 corner((k & 1) != 0 ? boxMax.x : boxMin.x, (k & 2) != 0 ? boxMax.y : boxMin.y,
                      (k & 4) != 0 ? boxMax.z : boxMin.z);
    children[k] = std::make_unique<TriangleOctree>(centre, corner, level + 1);
  }
  isLeaf = false;
  for (const TriangleOctreeItem& item : std::exchange(items, {})) insert(item);
}

bool TriangleOctree::findNearest(const Vec3& point, TriangleRecord& nearest, double& best,
                                 int& found) const {
  if (!point.isInsideBox(boxMin, boxMax)) return false;
  if (!isLeaf) {
    for (const auto& child : children) child->findNearest(point, nearest, best, found);
  }
  bool improved = false;
  for (const TriangleOctreeItem& item : items) {
    if (item.triangle.owner == nullptr) continue;
    const double distance = toOnPoint(point).DistanceTo(item.triangle.owner->centroid);
    if (distance < best) {
      nearest = item.triangle;
      best = distance;
      found = 1;
      improved = true;
    }
  }
  return improved;
}

bool TriangleOctree::findNearest(const Vec3& point, TriangleRecord& nearest, double& best) const {
  int found = 0;
  return findNearest(point, nearest, best, found);
}

}  // namespace flenvik
