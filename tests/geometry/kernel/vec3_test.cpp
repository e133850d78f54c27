/*
 * Checks the basic vector operations and the functions on lists of points, mostly at the places
 * where a limit, a tie, an empty list or rounding decides the result.
 */
#include "geometry/kernel/vec3.h"

#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/point_lists.h"

namespace flenvik::test {
namespace {

TEST(Vec3, AngleSurvivesACosineRoundedPastOne) {
  Dice dice;
  for (int round = 0; round < 100; ++round) {
    const Vec3 v = dice.point(10);
    // Rounding can push the cosine of parallel vectors past 1, where the arc cosine gives NaN.
    // Near 1 it also magnifies small errors to about their square root, hence 1e-7 here and 1e-12
    // at the right angle.
    EXPECT_NEAR(v.angleTo(v * 3), 0, 1e-7);
    EXPECT_NEAR(v.angleTo(v * -3), kPi, 1e-7);
    EXPECT_NEAR(v.angleTo(v.perpendicular()), kPi / 2, 1e-12);
  }
  EXPECT_EQ(Vec3(1, 0, 0).angleTo({-2, 0, 0}), 3.14159265);
}

TEST(Vec3, PerpendicularCrossesWithTheEarliestSmallestAxis) {
  const std::pair<Vec3, Vec3> cases[] = {
      {{0, 0, 1}, {0, 1, 0}},  {{1, 1, 1}, {0, 1, -1}}, {{-2, 1, 1}, {-1, 0, -2}},
      {{2, 3, 1}, {3, -2, 0}}, {{0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& [v, along] : cases) EXPECT_TRUE(samePoint(v.perpendicular(), along.unitized()));
}

TEST(Vec3, BoundsAreIncludedButOrderIsStrict) {
  const Vec3 point(1, 1, 1);
  // The limit holds for each coordinate, not for the distance, which is 0.71 here.
  EXPECT_TRUE(point.isNear({1.5, 0.5, 1}, 0.5));
  EXPECT_FALSE(point.isNear({1, 1, 1 + 1e-15}, 0));
  EXPECT_TRUE(point.isInsideBox({1, 0, 0}, {2, 1, 2}));
  EXPECT_FALSE(point.isInsideBox({2, 0, 0}, {3, 1, 2}));
  EXPECT_TRUE(point.isInsideBoxYZ({2, 0, 0}, {3, 1, 2}));
  EXPECT_TRUE(point.isGreaterThan({0, 0, 0}));
  // Every coordinate must be smaller, and z is equal.
  EXPECT_FALSE(point.isLessThan({2, 2, 1}));
}

TEST(Vec3, InterpolatesFromEitherEnd) {
  EXPECT_EQ(Vec3(4, 0, 8).lerp({0, 4, 0}, 0.25), Vec3(3, 1, 6));
  // The fraction counts from the other point here, so 0.25 gives what lerp gives at 0.75.
  EXPECT_EQ(Vec3(4, 0, 8).interpolateFrom({0, 4, 0}, 0.25), Vec3(1, 3, 2));
  EXPECT_EQ(Vec3(9, 3, 4).distanceYZ({}), 5);
}

TEST(Vec3, NearestPointIsTheEarliestOrItself) {
  const Vec3 point(0, 0, 1);
  EXPECT_EQ(point.nearestPoint({{5, 0, 0}, {1, 0, 0}, {-1, 0, 0}}), Vec3(1, 0, 0));
  EXPECT_EQ(point.nearestPoint({}), point);
}

TEST(Vec3, TriangleTestIgnoresHeightAndWinding) {
  const Vec3 a(0, 0, 0), b(4, 0, 1), c(0, 4, 2);
  // A corner of the triangle does not count as inside.
  const std::pair<Vec3, bool> cases[] = {{{1, 1, 50}, true}, {{3, 3, 0}, false}, {a, false}};
  for (const auto& [point, inside] : cases) {
    EXPECT_EQ(isInsideTriangleXY(point, a, b, c), inside) << point;
    EXPECT_EQ(isInsideTriangleXY(point, c, b, a), inside) << point;
  }
}

TEST(PointLists, EveryPointCountsOnce) {
  std::vector<Vec3List> lists = {{{4, 4, 4}}, {}, {{0, 0, 0}, {0, 4, 0}, {0, 0, 8}}};
  scalePointLists(lists, {1, 2, -1});
  // The mean runs over all four points, not over the lists: y is (8 + 8) / 4 = 4. Taking the mean
  // of each list first would weigh the single point as much as the other three together.
  EXPECT_EQ(centroidOf(lists), Vec3(1, 4, -3));
  EXPECT_EQ(centroidOf(std::vector<Vec3List>(2)), Vec3());

  const Vec3 a(1, 0, 0), b(2, 0, 0);
  // Equality is exact, so b finds no partner at 1e-15. The repeated point comes out twice and not
  // once for each pairing.
  EXPECT_EQ(commonPoints({a, b, a}, {{2, 1e-15, 0}, a, a}), (Vec3List{a, a}));
}

}  // namespace
}  // namespace flenvik::test
