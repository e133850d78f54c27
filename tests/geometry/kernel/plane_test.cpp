/*
 * Checks matrices, planes and plane fitting by small worked figures and by laws that must hold for
 * random ones, such as a rigid motion keeping distances. Point lists are compared in order, so the
 * direction of a cut is part of what is tested.
 */
#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/plane3.h"

namespace flenvik::test {
namespace {

TEST(Matrix4, RotatesByTheRightHandRule) {
  // A third of a turn about the diagonal carries x to y, y to z and z to x. The axis needn't have
  // unit length, and a zero axis, as below, stands for z.
  const Matrix4 cycle({2, 2, 2}, 2 * kPi / 3);
  EXPECT_TRUE(samePoint(cycle.transformPoint({1, 2, 3}), {3, 1, 2}));
  EXPECT_TRUE(samePoint(Matrix4({}, kPi / 2).transformPoint({1, 0, 5}), {0, 1, 5}));
  EXPECT_EQ(Matrix4({1, 2, 3}, 0).m, Matrix4(true).m);
}

TEST(Matrix4, OnlyPointsAreTranslated) {
  Matrix4 matrix(false);
  matrix.setTranslation({1, 2, 3});
  EXPECT_EQ(matrix.transformPoint({1, 1, 1}), Vec3(2, 3, 4));
  EXPECT_EQ(matrix.transformVector({1, 1, 1}), Vec3(1, 1, 1));
}

TEST(Plane3, FramesMirrorsAndMotionsAgreeWithDistances) {
  Dice dice;
  for (int round = 0; round < 50; ++round) {
    const Plane3 plane{dice.point(9), dice.point(9), dice.point(9)};
    const Vec3 point = dice.point(9);
    const double height = plane.signedDistance(point);

    const Matrix4 frame = plane.frameAt(point);
    // The frame's origin is the foot of the point on the plane and its third axis the normal, so
    // going up by the height leads back to the point.
    EXPECT_TRUE(samePoint(frame.transformPoint({0, 0, height}), point));
    EXPECT_NEAR(plane.signedDistance(frame.transformPoint({3, 4, 0})), 0, 1e-9);
    EXPECT_NEAR(frame.transformVector({3, 4, 0}).length(), 5, 1e-9);

    EXPECT_NEAR(plane.signedDistance(plane.mirror(point)), -height, 1e-9);
    EXPECT_TRUE(samePoint(plane.mirrorMatrix().transformPoint(point), plane.mirror(point)));

    const Matrix4 motion = dice.motion();
    EXPECT_NEAR(Plane3(plane).transform(motion).signedDistance(motion.transformPoint(point)),
                height, 1e-9);
  }
}

TEST(Plane3, MeetsSegmentsAndPlanes) {
  // 2z = 6 is the plane z = 3. The first flag lets a meeting at an end count, the second extends
  // the segment to its whole line: the short one climbs from 1 to 2 and reaches 3 at twice its
  // length, (4, 0, 3).
  const Plane3 atThree({0, 0, 2}, 6.0);
  const Segment3 reaching({0, 0, 1}, {4, 0, 3});
  const Segment3 tooShort({0, 0, 1}, {2, 0, 2});
  EXPECT_EQ(atThree.intersectSegment(reaching, true, false), reaching.end);
  EXPECT_FALSE(atThree.intersectSegment(reaching, false, false));
  EXPECT_FALSE(atThree.intersectSegment(tooShort, true, false));
  EXPECT_EQ(atThree.intersectSegment(tooShort, false, true), reaching.end);
  EXPECT_FALSE(atThree.lineParameter({{0, 0, 3}, {1, 0, 3}}));

  const Plane3 level({0, 0, 1}, 2.0);
  // The line runs along the first normal crossed with the second, (0, 0, 1) x (1, 0, 0) = (0, 1,
  // 0).
  EXPECT_TRUE(same(endsOf(level.intersectPlane({{1, 0, 0}, 1.0})), {{1, 0, 2}, {1, 1, 2}}));
  EXPECT_FALSE(level.intersectPlane(atThree));
}

TEST(Plane3, CutsTriangles) {
  // Seen from above, each cut of some length has the triangle's higher side on its left. A height
  // of 1e-5 counts as on the plane, so the third case cuts through the corner (2, 0) and the last,
  // lying flat, gives nothing.
  const struct {
    Vec3 heights;
    Vec3List cut;
  } cases[] = {
      {{1, -1, 1}, inPlane({{1, 0}, {1, 1}})},
      {{-1, 1, 1}, inPlane({{0, 1}, {1, 0}})},
      {{1, 1e-5, -1}, inPlane({{2, 0}, {0, 1}})},
      {{0, 1, 0}, inPlane({{0, 2}, {0, 0}})},
      {{0, 1, 1}, inPlane({{0, 0}, {0, 0}})},
      {{1, 2, 3}, {}},
      {{0, 1e-5, 0}, {}},
  };
  for (const auto& [z, expected] : cases) {
    Vec3List cut = endsOf(Plane3().intersectTriangle({{0, 0, z.x}, {2, 0, z.y}, {0, 2, z.z}}));
    // A corner taken as on the plane may keep its height of 1e-5, which `same` would reject.
    for (Vec3& point : cut) point.z = 0;
    EXPECT_TRUE(same(cut, expected)) << z;
  }
}

TEST(Plane3, CutsChains) {
  const Plane3 plane({0, 1, 0}, 0.0);
  const Vec3List chain = inPlane({{0, 1}, {2, -1}, {4, 1}, {5, 0}, {6, 1}, {8, -1}});
  EXPECT_TRUE(
      same(plane.intersectPolyline(chain), inPlane({{1, 0}, {3, 0}, {5, 0}, {5, 0}, {7, 0}})));
  EXPECT_EQ(plane.firstIntersection(chain), Vec3(1, 0, 0));
  EXPECT_FALSE(plane.firstIntersection({}));

  const std::vector<Polyline3> pieces = plane.piecesAbove(chain);
  ASSERT_EQ(pieces.size(), 3U);
  EXPECT_TRUE(same(pieces[0].vertices, inPlane({{0, 1}, {0, 1}, {1, 0}})));
  EXPECT_TRUE(same(pieces[1].vertices, inPlane({{3, 0}, {4, 1}, {5, 0}})));
  EXPECT_TRUE(same(pieces[2].vertices, inPlane({{5, 0}, {6, 1}, {7, 0}})));

  // The pieces that meet at (5, 0) merge, but not with those of another chain.
  EXPECT_EQ(plane.piecesAboveAll({chain, {}, inPlane({{0, -1}, {1, -1}}), chain}).size(), 4U);
}

TEST(FitPlane, FindsThePlaneOfCoplanarPointsHoweverItLies) {
  Dice dice;
  const Vec3 normals[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 2, 3}};
  for (const Vec3& normal : normals) {
    const Plane3 truth(normal, Vec3(0.1, 0.7, 100.3));
    Vec3List points = moved(dice.star({}, 7, 1, 5), truth.frameAt({}));
    Plane3 plane;
    EXPECT_TRUE(fitPlane(points, plane, 1e-9)) << normal;
    // The fitted normal may point either way.
    EXPECT_NEAR(std::abs(plane.normal.dot(truth.normal)), 1, 1e-12) << normal;

    points[0] += truth.normal * 0.1;
    EXPECT_FALSE(fitPlane(points, plane, 0.001)) << normal;
  }
}

TEST(FitPlane, GivesARealPlaneForTooFewDirections) {
  Plane3 plane;
  // Coincident or collinear points lie in many planes; any will do, provided its normal has unit
  // length.
  for (const Vec3& step : {Vec3(), Vec3(1, 0, 0), Vec3(0.1, 0.2, 0.7)}) {
    EXPECT_TRUE(fitPlane({step, step * 2, step * 7}, plane, 1e-12)) << step;
    EXPECT_NEAR(plane.normal.length(), 1, 1e-12) << step;
  }
  EXPECT_FALSE(fitPlane({}, plane, 1));
}

}  // namespace
}  // namespace flenvik::test
