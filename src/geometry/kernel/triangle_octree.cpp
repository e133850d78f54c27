#include "geometry/kernel/triangle_octree.h"

#include <numeric>
#include <optional>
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

/// The items of a list, by their place in it.
struct TriangleOctree::ListedItems {
  using Index = int;
  using Found = TriangleRecord;

  const TriangleOctreeItem& item(int k) const { return items[k]; }
  /// Nothing for a triangle without an owner, which no search takes.
  std::optional<ON_3dPoint> centroid(int k) const {
    const TriangleCorners* owner = items[k].triangle.owner;
    if (owner == nullptr) return std::nullopt;
    return owner->centroid();
  }
  const TriangleRecord& found(int k) const { return items[k].triangle; }

  std::span<const TriangleOctreeItem> items;
};

/// The triangles of a source, by their numbers, as items made when they are looked at: a single
/// query need not copy the whole mesh.
struct TriangleOctree::SourceItems {
  using Index = size_t;
  using Found = size_t;

  /// Its box, as an item of it would have it.
  struct Box {
    Vec3 boxMin, boxMax;
  };
  Box item(size_t k) const {
    const auto [first, second, third] = source.verticesOf(k);
    const Vec3 a = toVec3(first);
    const Vec3 b = toVec3(second);
    const Vec3 c = toVec3(third);
    return {a.minimum(b.minimum(c)), a.maximum(b.maximum(c))};
  }
  std::optional<ON_3dPoint> centroid(size_t k) const {
    const auto [first, second, third] = source.verticesOf(k);
    return centroidOf(first, second, third);
  }
  static size_t found(size_t k) { return k; }

  const TriangleSource& source;
};

template <typename Items>
bool TriangleOctree::takeNearer(const Items& items, typename Items::Index k, const Vec3& point,
                                typename Items::Found& nearest, double& best, int& found) {
  const std::optional<ON_3dPoint> centroid = items.centroid(k);
  if (!centroid) return false;
  const double distance = toOnPoint(point).DistanceTo(*centroid);
  if (!(distance < best)) return false;
  nearest = items.found(k);
  best = distance;
  found = 1;
  return true;
}

bool TriangleOctree::findNearest(const Vec3& point, TriangleRecord& nearest, double& best,
                                 int& found) const {
  if (!point.isInsideBox(boxMin, boxMax)) return false;
  if (!isLeaf) {
    for (const auto& child : children) child->findNearest(point, nearest, best, found);
  }
  const ListedItems own{items};
  bool improved = false;
  for (int k = 0; k < static_cast<int>(items.size()); ++k) {
    improved = takeNearer(own, k, point, nearest, best, found) || improved;
  }
  return improved;
}

void TriangleOctree::findNearestAmong(std::span<const TriangleOctreeItem> items, const Vec3& point,
                                      TriangleRecord& nearest, double& best, int& found) const {
  std::vector<int> all(items.size());
  for (size_t k = 0; k < items.size(); ++k) all[k] = static_cast<int>(k);
  findNearestRouted(ListedItems{items}, all, point, nearest, best, found);
}

void TriangleOctree::findNearestAmong(const TriangleSource& source, const Vec3& point,
                                      size_t& nearest, double& best, int& found) const {
  std::vector<size_t> all(source.triangleCount());
  std::iota(all.begin(), all.end(), size_t{0});
  findNearestRouted(SourceItems{source}, std::span<const size_t>(all), point, nearest, best, found);
}

// A node's items end up where inserting them one by one leaves them: a node that got more than
// its capacity (or the root) is split, each item goes to the first child that holds it, in the
// order of insertion, and the others stay with the node. So only the nodes that hold the point
// need their items, and only they are made.
template <typename Items>
void TriangleOctree::findNearestRouted(const Items& items,
                                       std::span<const typename Items::Index> routed,
                                       const Vec3& point, typename Items::Found& nearest,
                                       double& best, int& found) const {
  using Index = typename Items::Index;
  if (!point.isInsideBox(boxMin, boxMax)) return;
  const bool splits = level < 1 || routed.size() > kLeafCapacity;
  if (!splits) {
    for (const Index k : routed) takeNearer(items, k, point, nearest, best, found);
    return;
  }

  std::array<std::unique_ptr<TriangleOctree>, 8> parts;
  std::array<bool, 8> holdsPoint{};
  for (size_t k = 0; k < parts.size(); ++k) {
    const Vec3 corner((k & 1) != 0 ? boxMax.x : boxMin.x, (k & 2) != 0 ? boxMax.y : boxMin.y,
                      (k & 4) != 0 ? boxMax.z : boxMin.z);
    parts[k] = std::make_unique<TriangleOctree>(centre, corner, level + 1);
    holdsPoint[k] = point.isInsideBox(parts[k]->boxMin, parts[k]->boxMax);
  }
  // Whether an item fits a part is asked axis by axis, with the arithmetic of `childContains`:
  // the parts share their halves of each axis, whose bounds are worked out once.
  std::array<std::array<double, 2>, 3> lows{};
  std::array<std::array<double, 2>, 3> highs{};
  for (int axis = 0; axis < 3; ++axis) {
    for (int half = 0; half < 2; ++half) {
      const TriangleOctree& part = *parts[half << axis];
      lows[axis][half] = part.boxMin[axis] + kMargin;
      highs[axis][half] = part.boxMax[axis] - kMargin;
    }
  }
  const auto fitsHalf = [&](const auto& item, int axis, int half) {
    const double low = lows[axis][half];
    const double high = highs[axis][half];
    return low <= item.boxMin[axis] && item.boxMin[axis] <= high && low <= item.boxMax[axis] &&
           item.boxMax[axis] <= high;
  };
  std::array<std::vector<Index>, 8> partItems;
  std::vector<Index> own;
  for (const Index k : routed) {
    const auto& item = items.item(k);
    size_t part = 0;
    bool fits = true;
    for (int axis = 0; axis < 3 && fits; ++axis) {
      if (fitsHalf(item, axis, 0)) continue;
      fits = fitsHalf(item, axis, 1);
      part |= size_t{1} << axis;
    }
    if (!fits) {
      own.push_back(k);
    } else if (holdsPoint[part]) {
      partItems[part].push_back(k);
    }
  }
  for (size_t part = 0; part < parts.size(); ++part) {
    if (holdsPoint[part]) {
      parts[part]->findNearestRouted(items, std::span<const Index>(partItems[part]), point, nearest,
                                     best, found);
    }
  }
  for (const Index k : own) takeNearer(items, k, point, nearest, best, found);
}

bool TriangleOctree::findNearest(const Vec3& point, TriangleRecord& nearest, double& best) const {
  int found = 0;
  return findNearest(point, nearest, best, found);
}

}  // namespace flenvik
