/*
 * Checks single segments: where two cross when seen from above, how close they come in space, and
 * how their ends compare. The expected values separate cases that differ only in a flag or in
 * whether a limit itself is included.
 */
#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/segment3.h"

namespace flenvik::test {
namespace {

TEST(Segment3, CrossesAsSeenAlongZ) {
  const Segment3 ramp({0, 0, 0}, {2, 0, 4});
  const struct {
    Segment3 other;
    std::optional<Vec3> inclusive, strict;
  } cases[] = {
      {{{1, -1, 9}, {1, 1, 9}}, Vec3(1, 0, 2), Vec3(1, 0, 2)},
      {{{2, 0, 0}, {2, 1, 0}}, Vec3(2, 0, 4), {}},
      {{{1, 1, 0}, {1, 0, 0}}, Vec3(1, 0, 2), {}},
      {{{3, -1, 0}, {3, 1, 0}}, {}, {}},
      {{{1, 0, 0}, {3, 0, 0}}, {}, {}},
  };
  for (const auto& [other, inclusive, strict] : cases) {
    EXPECT_EQ(ramp.intersectXY(other, true), inclusive) << other.start;
    EXPECT_EQ(ramp.intersectXY(other, false), strict) << other.start;
  }
}

TEST(Segment3, ASharedEndIsATouchWhateverTheRounding) {
  Dice dice;
  for (int round = 0; round < 200; ++round) {
    const Vec3 a = dice.point(9), b = dice.point(9), shared = dice.point(9);
    // Rounding can place the computed crossing just before or just past the shared end, so all
    // four pairings of ends are tried.
    for (const Segment3& first : {Segment3(a, shared), Segment3(shared, a)}) {
      for (const Segment3& second : {Segment3(b, shared), Segment3(shared, b)}) {
        ASSERT_TRUE(first.intersectXY(second, true));
        ASSERT_FALSE(first.intersectXY(second, false));
      }
    }
  }
}

TEST(Segment3, ClosestPointsAreClampedEachOnItsOwn) {
  const Segment3 first({0, 0, 0}, {1, 0, 0});
  const Segment3 skew({3, 1, 2}, {4, 2, 2});
  EXPECT_TRUE(same(endsOf(first.closestPoints(skew, true, true)), {{2, 0, 0}, {2, 0, 2}}));
  // As endless lines the two come closest at (2, 0, 0) and (2, 0, 2). Clamping the first moves
  // only its own point to (1, 0, 0); the other is not searched again, although (1.5, -0.5, 2)
  // would be nearer.
  EXPECT_TRUE(same(endsOf(first.closestPoints(skew, false, true)), {{1, 0, 0}, {2, 0, 2}}));
  EXPECT_TRUE(same(endsOf(first.closestPoints(skew, true, false)), {{2, 0, 0}, {3, 1, 2}}));

  const Segment3 parallel({5, 3, 0}, {7, 3, 0});
  // The lines are 3 apart, although the segments do not lie side by side. With the first flag set,
  // parallel segments give infinity instead.
  EXPECT_EQ(first.distanceToSegment(parallel, false, true, true), 3);
  EXPECT_TRUE(std::isinf(first.distanceToSegment(parallel, true, true, true)));
  EXPECT_EQ(first.distanceToLine({4, 4, 0}), 4);
  EXPECT_EQ(first.distanceTo({4, 4, 0}), 5);
}

TEST(Segment3, ComparesAndRearrangesItsEnds) {
  const Segment3 down({1, 5, 0}, {1, 2, 0});
  Segment3 up = down;
  EXPECT_TRUE(up.orderEnds());
  EXPECT_FALSE(up.orderEnds());
  EXPECT_TRUE(up.isNear(down, 0, true));
  EXPECT_FALSE(up.isNear(down, 0, false));

  // The point is 1 away in x and 1 in y, so the limit applies to each coordinate and is included.
  // For shared ends a distance equal to the limit is not enough.
  EXPECT_TRUE(up.touchesPoint({2, 6, 0}, 1));
  EXPECT_FALSE(up.sharesEndPoint({{9, 9, 9}, {1, 6, 0}}, 1));
  EXPECT_TRUE(up.sharesEndPoint({{9, 9, 9}, {1, 6, 0}}, 1.1));

  // The midpoint is at y = 3.5 and half the length is 1.5, so the ends move to 3.5 - 4.5 and 3.5 +
  // 4.5.
  const Segment3 longer = up.scaledAboutMidpoint(3);
  EXPECT_TRUE(same(endsOf(longer), {{1, -1, 0}, {1, 8, 0}}));
  EXPECT_EQ(segmentsBox({up, longer}), (Box3{longer.start, longer.end}));
}

}  // namespace
}  // namespace flenvik::test
