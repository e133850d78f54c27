#include "geometry/mesh_section.h"

#include <array>

#include "support/points.h"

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

TEST(MeshSection, CutsATriangleInEveryPosition) {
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
  SectionLines section{.segmentLists = {{}}};
  sectionMeshes(ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 5), pieces, section, 1e-5);
  ASSERT_EQ(section.segmentLists.size(), 3);
  ASSERT_EQ(section.segmentLists[2].size(), 2);
  EXPECT_EQ(cornerDistance(section.segmentLists[2][0].start, section.segmentLists[2][0].end), 4);
}

TEST(MeshSection, TriangleKnowsItsBounds) {
  const TriangleCorners triangle = lifted({0, 0, 3});
  EXPECT_TRUE(isAt(triangle.centroid, ON_3dPoint(4.0 / 3, 4.0 / 3, 1)));
  EXPECT_EQ(triangle.radius, triangle.centroid.DistanceTo(ON_3dPoint(0, 4, 3)));
  EXPECT_TRUE(isAt(triangle.box.m_max, ON_3dPoint(4, 4, 3)));
}

}  // namespace
}  // namespace flenvik::test
