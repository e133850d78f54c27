#include "gridunfold/growth.h"

#include "geometry/point_in_polygon.h"
#include "gridunfold/fixtures.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

TEST(Growth, ReachesIntoHooksInEveryQuadrant) {
  constexpr double kStep = 0.0173;
  const ON_3dPoint origin(0.5, 0.5, 0);

  // From the origin at the lower left: up, right, down, left and up again. Rows alone get no
  // further than the first two legs. Mirrored in its diagonal, it winds the other way.
  const UvPolyline spiral{ON_2dPoint(-.04, -.04), ON_2dPoint(.04, -.04), ON_2dPoint(.04, .38),
                          ON_2dPoint(.38, .38),   ON_2dPoint(.38, .17),  ON_2dPoint(.21, .17),
                          ON_2dPoint(.21, .3),    ON_2dPoint(.13, .3),   ON_2dPoint(.13, .1),
                          ON_2dPoint(.46, .1),    ON_2dPoint(.46, .46),  ON_2dPoint(-.04, .46)};
  for (const Quadrant& quadrant : kQuadrants) {
    for (const bool swapped : {false, true}) {
      SCOPED_TRACE(testing::Message() << "quadrant " << quadrant.quadrantCode << ", " << swapped);
      const double signX = quadrant.outerAcross == Side::kRight ? 1 : -1;
      const double signY = quadrant.outerAlong == Side::kUpper ? 1 : -1;
      UvPolyline outline;
      for (const ON_2dPoint& p : spiral) {
        outline.emplace_back(origin.x + signX * p[swapped], origin.y + signY * p[!swapped]);
      }
      Sheet sheet;
      sheet.add(flatSquare, 10, outline);
      sheet.addDistantFace();

      const BaseCross cross =
          buildBaseLines(sheet.mesh, origin, ON_3dVector(0, 1, 0), ON_3dVector(0, 0, 1)).value();
      auto rows = growQuadrantGrids(sheet.mesh, sheet.outlines, origin, cross, kStep, {});
      ColumnGrids grids = squareAndTransposeGrids(std::move(rows).value());

      for (int i = -30; i < 30; ++i) {
        for (int j = -30; j < 30; ++j) {
          const UnfoldCell exact =
              rectangleCell(origin.x + i * kStep, origin.y + j * kStep, kStep, kStep);
          const auto isOnFace = [&](const auto& c) { return pointInPolygon(outline, c.uv); };
          const UnfoldCell* cell = grids.fetchCellAt({i, j});
          ASSERT_TRUE(cell || std::ranges::none_of(exact.corners.point, isOnFace)) << i << " " << j;
          if (!cell) continue;
          for (const Corner k : kCorners) ASSERT_TRUE(isAt(cell->quad[k], exact.quad[k], 1e-9));
        }
      }
    }
  }
}

}  // namespace
}  // namespace flenvik::test
