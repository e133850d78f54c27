/*
 * Compares a triangle octree with plain scans of the same triangles: nearest triangle, plane cuts,
 * segment hits and box measures. The fixture files each triangle both in the tree and in a list,
 * and tells triangles apart by the address of their owner, so even a tie must be settled the same
 * way. Many cases sit just inside or outside the margin of 0.001 around the boxes and their
 * middles, which decides where a triangle is kept and what a search visits.
 */
#include <array>
#include <deque>

#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/on_points.h"
#include "geometry/kernel/triangle_octree.h"
#include "geometry/triangle_mesh.h"

namespace flenvik::test {
namespace {

/// A tree over the cube from -1 to 1, and the same triangles in a plain list.
class Octree : public testing::Test {
 protected:
  const TriangleCorners* add(const Vec3& a, const Vec3& b, const Vec3& c) {
    const ON_2dPoint uv(0, 0);
    // A deque keeps its elements in place as it grows at the end, so the owner addresses held by
    // earlier records stay valid. In a vector they would dangle after a reallocation.
    owners.emplace_back(toOnPoint(a), toOnPoint(b), toOnPoint(c), uv, uv, uv, 0);
    tree.insert(triangles.emplace_back(a, b, c, &owners.back()));
    return &owners.back();
  }

  const TriangleCorners* addSpeck(const Vec3& at) { return add(at, at, at); }

  void addCloud() {
    for (int k = 0; k < 3000; ++k) {
      // Corners reach at most 0.94 + 0.05 = 0.99 on an axis, so the cloud stays inside the cube.
      const Vec3 at = dice.point(0.94);
      // A statement of its own fixes the order of the throws. Two throws among the arguments of
      // one call could come in either order and give other triangles.
      const Vec3 b = at + dice.point(0.05);
      add(at, b, at + dice.point(0.05));
    }
  }

  // Only a triangle nearer than `best` counts, and one without an owner must not be counted as
  // found.
  const TriangleCorners* nearestTo(const Vec3& point, double best = 1e10) const {
    TriangleRecord nearest;
    int found = 0;
    tree.findNearest(point, nearest, best, found);
    EXPECT_EQ(found, nearest.owner != nullptr ? 1 : 0);
    return nearest.owner;
  }

  /// `findNearestAmong` of the same triangles answers as the tree does, from any best distance,
  /// given as a list of items or as the triangles of a source.
  void expectFoundWithoutTree(const std::vector<Vec3>& points) const {
    std::vector<TriangleOctreeItem> items;
    for (const TriangleRecord& triangle : triangles) items.emplace_back(triangle);
    struct Owners : TriangleSource {
      explicit Owners(const std::deque<TriangleCorners>& owners) : owners(owners) {}
      size_t triangleCount() const override { return owners.size(); }
      TriangleCorners triangle(size_t k) const override { return owners[k]; }
      std::array<ON_3dPoint, 3> verticesOf(size_t k) const override {
        return {owners[k].vertex0, owners[k].vertex1, owners[k].vertex2};
      }
      const std::deque<TriangleCorners>& owners;
    };
    const Owners source(owners);
    const auto placeInOwners = [&](const TriangleCorners* t) -> std::ptrdiff_t {
      if (t == nullptr) return -1;
      for (size_t k = 0; k < owners.size(); ++k) {
        if (&owners[k] == t) return static_cast<std::ptrdiff_t>(k);
      }
      return -2;
    };
    // Has the tree's box but none of its triangles, so its answers can come only from the list or
    // source passed in.
    const TriangleSearchTree empty{{1, -1, 1}, {-1, 1, -1}};
    for (const Vec3& point : points) {
      // The first start sets no real limit; the second makes searches without a very near triangle
      // come back empty.
      for (const double start : {1e10, 0.01}) {
        TriangleRecord inTree;
        TriangleRecord without;
        double bestInTree = start;
        double bestWithout = start;
        int foundInTree = 0;
        int foundWithout = 0;
        tree.findNearest(point, inTree, bestInTree, foundInTree);
        empty.findNearestAmong(items, point, without, bestWithout, foundWithout);
        ASSERT_EQ(without.owner, inTree.owner) << point.x << ", " << point.y << ", " << point.z;
        EXPECT_EQ(bestWithout, bestInTree);
        EXPECT_EQ(foundWithout, foundInTree);

        // The count of triangles stands for no result and must still be there when nothing beats
        // the starting distance.
        size_t inSource = owners.size();
        double bestInSource = start;
        int foundInSource = 0;
        empty.findNearestAmong(source, point, inSource, bestInSource, foundInSource);
        EXPECT_EQ(foundInSource, foundInTree);
        EXPECT_EQ(bestInSource, bestInTree);
        const std::ptrdiff_t place = placeInOwners(inTree.owner);
        EXPECT_EQ(inSource, place < 0 ? owners.size() : static_cast<size_t>(place));
      }
    }
  }

  Dice dice;
  std::deque<TriangleCorners> owners;
  std::vector<TriangleRecord> triangles;
  TriangleSearchTree tree{{1, -1, 1}, {-1, 1, -1}};
};

TEST_F(Octree, ALeafSplitsAtItsSeventeenthItem) {
  // A child's index adds 1 for the upper half in x, 2 in y and 4 in z, so (0.2, -0.2, 0.2) falls
  // in child 5 of the root. That octant's middle is (0.5, -0.5, 0.5): on the split the 15 specks
  // go to its child 2, the one at x = 0.5011 goes to child 3, and the one at 0.5009 stays.
  const TriangleOctree& octant = *tree.root.children[5];
  for (int k = 0; k < 15; ++k) addSpeck({0.2, -0.2, 0.2});
  addSpeck({0.5009, -0.2, 0.2});  // Within the margin of the octant's middle.
  EXPECT_TRUE(octant.isLeaf);
  addSpeck({0.5011, -0.2, 0.2});
  ASSERT_FALSE(octant.isLeaf);
  EXPECT_EQ(octant.items.size(), 1U);
  EXPECT_EQ(octant.children[2]->items.size(), 15U);
  EXPECT_EQ(octant.children[3]->items.size(), 1U);

  // The margin ends the splitting, however many triangles coincide.
  for (int k = 0; k < 100; ++k) addSpeck({0.2, -0.2, 0.2});
  EXPECT_EQ(nearestTo({0.2, -0.2, 0.2}), &owners.front());
}

TEST_F(Octree, SearchesOnlyTheNodesThatContainThePoint) {
  const auto* inRoot = addSpeck({0, 0.25, 0.5});
  const auto* right = addSpeck({0.25, 0.5, 0.5});
  const auto* left = addSpeck({-0.25, 0.5, 0.5});
  addSpeck({0.5, 0.5, -0.01});
  // Lies right on the first query point, yet having no owner it must not win.
  tree.insert({{0, 0.5, 0.5}, {0, 0.5, 0.5}, {0, 0.5, 0.5}, nullptr});

  // All three specks are 0.25 away, which is also why a starting distance of 0.25 finds none of
  // them below.
  EXPECT_EQ(nearestTo({0, 0.5, 0.5}), left);  // A tie: deeper nodes first, then lower ones.
  EXPECT_EQ(nearestTo({0.1, 0.3, 0.5}), inRoot);
  // The speck at z = -0.01 is only 0.02 away but in the octant below, which isn't searched.
  EXPECT_EQ(nearestTo({0.5, 0.5, 0.01}), right);
  EXPECT_EQ(nearestTo({0, 0.5, 0.5}, 0.25), nullptr);
  EXPECT_EQ(nearestTo({1.01, 0.5, 0.5}), nullptr);
}

TEST_F(Octree, KeepsEveryTriangleWhereItsCentroidFindsIt) {
  addCloud();
  double total = 0;
  for (const TriangleRecord& triangle : triangles) {
    ASSERT_EQ(nearestTo(triangle.centroid()), triangle.owner);
    total += triangle.vertex0.distanceTo(triangle.vertex1);
  }
  double sum = 0;
  tree.sumFirstEdgeLengths(sum);
  EXPECT_NEAR(sum, total, 1e-9);

  std::vector<TriangleRecord> all;
  std::vector<Segment3> edges;
  tree.collectTriangles(all);
  tree.collectFirstEdges(edges);
  EXPECT_EQ(all.size(), triangles.size());
  // Both walks must visit the triangles in the same order, not just find the same set.
  EXPECT_TRUE(std::ranges::equal(all, edges, {}, &TriangleRecord::vertex1, &Segment3::end));
}

TEST_F(Octree, FindsWithoutTheTreeWhatTheTreeFinds) {
  // Whether a node holds its items or has passed them to its children decides which it searches.
  for (int k = 0; k < 15; ++k) addSpeck({0.2, -0.2, 0.2});
  addSpeck({0.55, -0.55, 0.55});
  // While the octant is a leaf its 16 items are all searched, and the speck at 0.55 wins, 0.17
  // away against 0.43. The seventeenth item splits it at 0.5, and the point then shares a child
  // with the specks at 0.2 only, so the answer changes. The search without the tree has to follow
  // both.
  const Vec3 between(0.45, -0.45, 0.45);
  expectFoundWithoutTree({between});
  addSpeck({0.2, -0.2, 0.2});
  ASSERT_FALSE(tree.root.children[5]->isLeaf);
  expectFoundWithoutTree({between});

  addCloud();
  // Clusters split nodes deep down, and specks on the middles stay in the nodes above.
  for (int k = 0; k < 40; ++k) addSpeck({0.3, 0.3, 0.3});
  for (int k = 0; k < 40; ++k) addSpeck(Vec3(0.3, 0.3, 0.3) + dice.point(0.002));
  for (const Vec3& middle : {Vec3(0, 0.2, 0.2), Vec3(0.5, 0.5, 0.5), Vec3(0.25, 0, -0.75)}) {
    addSpeck(middle);
  }
  std::vector<Vec3> points{{0.3, 0.3, 0.3}, {0, 0.2, 0.2}, {0.5, 0.5, 0.5}, {0, 0, 0},
                           {1, 1, 1},       {1.01, 0, 0},  {0.25, 0, -0.75}};
  for (int k = 0; k < 300; ++k) points.push_back(dice.point(1));
  for (int k = 0; k < 300; ++k) points.push_back(triangles[dice.below(3000)].centroid());
  expectFoundWithoutTree(points);
}

TEST_F(Octree, PlaneCutsAgreeWithAPlainScan) {
  addCloud();
  for (int round = 0; round < 40; ++round) {
    const Plane3 plane{dice.point(1), dice.point(1)};
    size_t cuts = 0;
    size_t edgeCuts = 0;
    for (const TriangleRecord& triangle : triangles) {
      if (plane.intersectTriangle(triangle)) ++cuts;
      if (plane.intersectFirstEdge(triangle)) ++edgeCuts;
    }
    PlaneCut cut;
    Vec3List crossings;
    tree.cutWithPlane(plane, cut);
    tree.planeEdgeCrossings(plane, crossings);
    ASSERT_EQ(cut.segments.size(), cuts);
    ASSERT_EQ(cut.cutTriangles.size(), cuts);
    ASSERT_EQ(crossings.size(), edgeCuts);
    // At least one triangle must turn up in neither list, so a walk that reports the whole tree
    // fails.
    EXPECT_LT(cuts + cut.otherTriangles.size(), triangles.size());
  }
}

TEST_F(Octree, SegmentHitsAgreeWithAPlainScan) {
  addCloud();
  int hits = 0;
  for (int round = 0; round < 100; ++round) {
    const Segment3 segment{dice.point(1), dice.point(1)};
    const bool expected = std::ranges::any_of(triangles, [&](const TriangleRecord& triangle) {
      return segmentHitsTriangle(triangle, segment).has_value();
    });
    EXPECT_EQ(tree.hitsSegment(segment), expected);
    if (expected) ++hits;
  }
  // Without enough real hits, agreement could rest on misses alone.
  EXPECT_GT(hits, 10);
}

TEST_F(Octree, APlaneThatClipsACornerTouchesTheBox) {
  const Vec3 normal = Vec3(3, -1, 1).unitized();
  // The corner (1, -1, 1) lies (3 + 1 + 1) / √11, about 1.51, along the normal, and the next
  // corners only 3 / √11, about 0.90. A plane at 1.3 thus cuts off a single corner. The factors
  // 1.0009 and 1.0011 straddle the box grown by 0.001.
  const double toCorner = 5 / std::sqrt(11);
  for (const double side : {1, -1}) {
    EXPECT_TRUE(tree.touchesPlane({normal, side * 1.3}));
    EXPECT_TRUE(tree.touchesPlane({normal, side * toCorner * 1.0009}));
    EXPECT_FALSE(tree.touchesPlane({normal, side * toCorner * 1.0011}));
  }
}

TEST_F(Octree, MeasuresAgainstItsBox) {
  // The point is 3 past the box in x and 4 in z, and the margin doesn't count: √(9 + 16) = 5.
  EXPECT_EQ(tree.distanceToBox({4, 0.5, -5}), 5);
  EXPECT_EQ(tree.distanceToBox({0.5, 0.5, 0.5}), 0);
  EXPECT_EQ(tree.depthInside({0.5, -0.75, 0}), 0.25);
  EXPECT_TRUE(tree.overlapsBox({1, 0, -9}, {2, 0, 9}));
  EXPECT_FALSE(tree.overlapsBox({0, 0, -9}, {2, 0, -2}));
  // The line passes 1.7 from the centre, clear of the faces at 1 but within the half diagonal √3,
  // about 1.73, which is near enough. The segment itself stops at x = 4, too far off.
  const Segment3 aimed({5, 1.7, 0}, {4, 1.7, 0});
  EXPECT_TRUE(tree.nearLine(aimed));
  EXPECT_FALSE(tree.nearSegment(aimed));
}

}  // namespace
}  // namespace flenvik::test
