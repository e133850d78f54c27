/*
 * Checks the cutting of triangles by a plane, against a plain reference and against answers worked
 * by hand. The reference takes three corner heights and looks for a side in the plane, then a
 * corner on it, then two crossed sides; on random input, sectionTriangle and
 * appendSectionOfTriangle must match it bit for bit. The later tests lift one fixed triangle to
 * chosen heights and cut it, alone or in pieces, by a plane through the origin.
 */
#include "geometry/mesh_section.h"

#include <array>
#include <cmath>
#include <limits>

#include "support/points.h"
#include "support/random.h"
#include "support/section_bits.h"

namespace flenvik::test {
namespace {

/// The triangle (0, 0), (4, 0), (0, 4), its corners lifted to `heights`; (u, v) is ten times (x,
/// y).
TriangleCorners lifted(const std::array<double, 3>& heights) {
  return {ON_3dPoint(0, 0, heights[0]),
          ON_3dPoint(4, 0, heights[1]),
          ON_3dPoint(0, 4, heights[2]),
          ON_2dPoint(0, 0),
          ON_2dPoint(40, 0),
          ON_2dPoint(0, 40),
          7};
}

// The cut of a triangle in its first, plain form: the quicker one must give the very same bits.

std::optional<double> plainSideCrossing(double fromHeight, double toHeight) {
  // Heights -1 and 3 give t = -1 / -4 = 0.25. Heights on one side of the plane need no test of
  // their own: 1 and 3 give -0.5, 3 and 1 give 1.5, both out of range.
  const double t = fromHeight / (fromHeight - toHeight);
  if (fromHeight != toHeight && std::isfinite(t) && t > 0 && t < 1) return t;
  return std::nullopt;
}

SectionPoint plainPointBetween(const SectionPoint& a, const SectionPoint& b, double t) {
  const ON_3dPoint uv =
      ON_Line(ON_3dPoint(a.uv.x, a.uv.y, 0), ON_3dPoint(b.uv.x, b.uv.y, 0)).PointAt(t);
  return {ON_2dPoint(uv.x, uv.y), ON_Line(a.point, b.point).PointAt(t), a.faceIndex};
}

std::optional<SectionSegment> plainSectionTriangle(const TriangleCorners& triangle,
                                                   const std::array<double, 3>& height,
                                                   double tolerance) {
  // Side k runs from corner k to corner next(k), so side 1 lies opposite corner 0.
  const auto next = [](int k) { return (k + 1) % 3; };
  const auto corner = [&](int k) {
    switch (k) {
      case 0: return SectionPoint{triangle.uv0, triangle.vertex0, triangle.faceIndex};
      case 1: return SectionPoint{triangle.uv1, triangle.vertex1, triangle.faceIndex};
      default: return SectionPoint{triangle.uv2, triangle.vertex2, triangle.faceIndex};
    }
  };

  std::array<bool, 3> onPlane{};
  // The comparison is strict, so a height right at the bound counts as off the plane, and so does
  // NaN.
  for (int k = 0; k < 3; ++k) onPlane[k] = std::abs(height[k]) < kOnPlaneShare * tolerance;
  if (onPlane[0] && onPlane[1] && onPlane[2]) return std::nullopt;
  for (int k = 0; k < 3; ++k) {
    if (onPlane[k] && onPlane[next(k)]) return SectionSegment{corner(k), corner(next(k))};
  }

  std::array<std::optional<double>, 3> crossed;
  for (int k = 0; k < 3; ++k) crossed[k] = plainSideCrossing(height[k], height[next(k)]);
  const auto crossing = [&](int k) {
    return plainPointBetween(corner(k), corner(next(k)), *crossed[k]);
  };
  // At most one corner is still on the plane here. This must come before the pairs: with heights
  // 9e-8, -1, 1, corner 0 counts as on the plane, yet side 0 is crossed too, and the pair (0, 1)
  // would start at that crossing instead of using the corner.
  for (int k = 0; k < 3; ++k) {
    if (onPlane[k] && crossed[next(k)]) return SectionSegment{crossing(next(k)), corner(k)};
  }
  // The order within a pair sets the segment's direction: heights 1, 1, -3 set corner 2 apart, and
  // the cut runs from side 2 to side 1.
  constexpr std::pair<int, int> kSidePairs[] = {{0, 1}, {2, 1}, {0, 2}};
  for (const auto& [from, to] : kSidePairs) {
    if (crossed[from] && crossed[to]) return SectionSegment{crossing(from), crossing(to)};
  }
  // A single crossed side makes no segment, as with heights NaN, -1, 1, where only side 1 has a
  // parameter.
  return std::nullopt;
}

/// A corner's height above the plane: on it, within its tolerance, on the bound, just beyond,
/// well off, or far off beside a near one, so that a side's parameter rounds to an end.
double anyHeight(Random& random, double onPlane) {
  const double sign = random.between(-1, 1) < 0 ? -1 : 1;
  switch (static_cast<int>(random.between(0, 8))) {
    // Both 0.0 and -0.0 occur, which compare equal but differ in their bits.
    case 0: return sign * 0.0;
    case 1: return sign * random.between(0, 1) * onPlane;
    case 2: return sign * onPlane;
    case 3: return sign * std::nextafter(onPlane, 1.0);
    case 4: return sign * random.between(1, 2) * onPlane;
    // Beside a height of -1, t = 1e30 / (1e30 + 1) rounds to 1, so the side counts as not crossed.
    case 5: return sign * 1e30;
    case 6:
      return random.between(0, 1) < 0.5 ? std::numeric_limits<double>::quiet_NaN()
                                        : sign * std::numeric_limits<double>::infinity();
    default: return sign * random.between(0, 1);
  }
}

/// Corners anywhere, or repeated, or in a line, with coordinates that the corners often share as
/// those of a sample grid do.
TriangleCorners anyTriangle(Random& random) {
  const auto coordinate = [&] {
    return random.between(0, 1) < 0.3 ? std::round(4 * random.between(-1, 1)) / 4
                                      : random.between(-1, 1);
  };
  const auto point = [&] { return ON_3dPoint(coordinate(), coordinate(), coordinate()); };
  const auto uv = [&] { return ON_2dPoint(coordinate(), coordinate()); };
  const ON_3dPoint a = point();
  const ON_3dPoint b = random.between(0, 1) < 0.1 ? a : point();
  const ON_3dPoint c = random.between(0, 1) < 0.1 ? a + 0.3 * (b - a) : point();
  return {a, b, c, uv(), uv(), uv(), static_cast<int>(random.between(0, 5))};
}

TEST(MeshSection, QuickCutHasTheBitsOfThePlainOne) {
  constexpr double kTolerance = 1e-5;
  constexpr int kRounds = 200000;
  Random random(5);
  int cut = 0;
  for (int round = 0; round < kRounds; ++round) {
    const TriangleCorners triangle = anyTriangle(random);
    // The same product as the reference's bound, so that heights drawn on the bound or one step
    // beyond it fall exactly there.
    const double onPlane = kOnPlaneShare * kTolerance;
    // Drawn apart from the corners, so the heights need not fit where the corners lie.
    const std::array<double, 3> heights{anyHeight(random, onPlane), anyHeight(random, onPlane),
                                        anyHeight(random, onPlane)};
    SCOPED_TRACE(testing::Message() << "round " << round);
    const auto expected = plainSectionTriangle(triangle, heights, kTolerance);
    const auto found = sectionTriangle(triangle, heights, kTolerance);
    // Appended after a segment that must stay as it was.
    const SectionPoint mark{ON_2dPoint(0.5, 0.25), ON_3dPoint(1, 2, 3), 3};
    std::vector<SectionSegment> appended{{mark, mark}};
    appendSectionOfTriangle(triangle, heights, kTolerance, appended);
    ASSERT_EQ(found.has_value(), expected.has_value());
    ASSERT_EQ(appended.size(), expected ? 2U : 1U);
    ASSERT_TRUE(haveSameBits(appended.front(), SectionSegment{mark, mark}));
    if (!found) continue;
    ++cut;
    // Bits are compared because == would take 0.0 and -0.0 as equal and a NaN as unlike itself.
    ASSERT_TRUE(haveSameBits(*found, *expected));
    ASSERT_TRUE(haveSameBits(appended.back(), *expected));
  }
  // Both answers are common.
  EXPECT_GT(cut, kRounds / 5);
  EXPECT_LT(cut, kRounds * 4 / 5);
}

TEST(MeshSection, CutsATriangleInEveryPosition) {
  // Start and end are told apart, so the direction is tested too. For 1, -3, 1, side 0 is crossed
  // at 1 / 4, at (1, 0), and side 1 at -3 / -4, at (1, 3). In the last row the cut ends at the
  // corner itself, its height of 9e-8 kept.
  const struct {
    std::array<double, 3> heights;
    ON_3dPoint start, end;
  } cases[] = {
      {{0, 0, 1}, ON_3dPoint(0, 0, 0), ON_3dPoint(4, 0, 0)},
      {{1, 0, 0}, ON_3dPoint(4, 0, 0), ON_3dPoint(0, 4, 0)},
      {{0, 1, 0}, ON_3dPoint(0, 4, 0), ON_3dPoint(0, 0, 0)},
      {{0, -1, 3}, ON_3dPoint(3, 1, 0), ON_3dPoint(0, 0, 0)},
      {{-1, 0, 3}, ON_3dPoint(0, 1, 0), ON_3dPoint(4, 0, 0)},
      {{-1, 3, 0}, ON_3dPoint(1, 0, 0), ON_3dPoint(0, 4, 0)},
      {{1, -3, 1}, ON_3dPoint(1, 0, 0), ON_3dPoint(1, 3, 0)},
      {{1, 1, -3}, ON_3dPoint(0, 1, 0), ON_3dPoint(3, 1, 0)},
      {{-3, 1, 1}, ON_3dPoint(3, 0, 0), ON_3dPoint(0, 3, 0)},
      {{9e-8, -1, 1}, ON_3dPoint(2, 2, 0), ON_3dPoint(0, 0, 9e-8)},
  };
  for (const auto& [heights, start, end] : cases) {
    SCOPED_TRACE(testing::PrintToString(heights));
    const auto cut = sectionTriangle(lifted(heights), ON_xy_plane, 1e-5);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(isAt(cut->start.point, start));
    EXPECT_TRUE(isAt(cut->end.point, end));
    EXPECT_LT(cut->start.uv.DistanceTo(ON_2dPoint(10 * start.x, 10 * start.y)), 1e-12);
    EXPECT_EQ(cut->end.faceIndex, 7);
  }
  // In turn: one corner touching, a whole triangle within the tolerance, and one wholly above the
  // plane.
  for (const auto& heights : {std::array{0., 1., 1.}, {0, 9e-8, 0}, {1, 2, 3}}) {
    EXPECT_FALSE(sectionTriangle(lifted(heights), ON_xy_plane, 1e-5));
  }
}

TEST(MeshSection, AppendsOneListForEachPieceThatIsCut) {
  MeshPieces pieces;
  // The third has a side within the tolerance, but wholly above the plane.
  for (const auto& heights : {std::array{-1., 1., 1.}, {1, 2, 3}, {1e-9, 1e-9, 1}, {0, 0, 1}}) {
    pieces.push_back(std::make_unique<SheetMetal_Planar>());
    pieces.back()->triangles.assign(2, lifted(heights));
  }
  // One empty list is there beforehand, so the first and fourth pieces bring the count to three.
  // Index 2 is then the fourth piece's list, with a segment along the side from (0, 0) to (4, 0)
  // for each of its two equal triangles.
  SectionLines section{.segmentLists = {{}}};
  sectionMeshes(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 5), pieces, section, 1e-5);
  ASSERT_EQ(section.segmentLists.size(), 3);
  ASSERT_EQ(section.segmentLists[2].size(), 2);
  EXPECT_EQ(cornerDistance(section.segmentLists[2][0].start, section.segmentLists[2][0].end), 4);
}

TEST(MeshSection, TriangleKnowsItsCentroid) {
  EXPECT_TRUE(isAt(lifted({0, 0, 3}).centroid(), ON_3dPoint(4.0 / 3, 4.0 / 3, 1)));
}

}  // namespace
}  // namespace flenvik::test
