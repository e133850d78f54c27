#include "gridunfold/growth.h"
#include "gridunfold/growth_budget.h"

#include <cmath>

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
          const auto isOnFace = [&](const ON_3dPoint& c) {
            return pointInPolygon(outline, ON_2dPoint(c.x, c.y));
          };
          const UnfoldCell* cell = grids.fetchCellAt({i, j});
          ASSERT_TRUE(cell || std::ranges::none_of(exact.corners.point, isOnFace)) << i << " " << j;
          if (!cell) continue;
          for (const Corner k : kCorners)
            ASSERT_TRUE(isAt(cell->corners[k], exact.corners[k], 1e-9));
        }
      }
    }
  }
}

TEST(GrowthBudget, RefusesTooFineAStepAndStopsANetThatNeverEnds) {
  Sheet tiny;  // 1 mm square: only the step, and not the memory, can refuse it.
  tiny.add([](double u, double v) { return ON_3dPoint(1e-3 * u, 1e-3 * v, 0); });
  for (const double step : {0.0, 0.5 * kTolerance, kTolerance}) {
    EXPECT_TRUE(GrowthBudget(tiny.mesh, step).isExhausted()) << step;
  }

  GrowthBudget budget(tiny.mesh, 1e-4);  // 10 x 10 cells cover the face.
  EXPECT_FALSE(budget.isExhausted());
  for (int k = 0; k < 400; ++k) budget.spendOnCell(k / 20, k % 20);  // The face and a wide rim.
  EXPECT_FALSE(budget.isExhausted());
  for (int k = 400; k < 10000; ++k) budget.spendOnCell(k / 100, k % 100);  // Round and round.
  EXPECT_TRUE(budget.isExhausted());

  // A square metre needs about 1 / step^2 cells, and a run may have about 1.5 million: the step
  // of 0.8 mm that this takes is allowed, a slightly finer one not. At 0.02 mm it would need
  // billions.
  Sheet wide;
  wide.add(flatSquare);
  const double most = mostCellsFor(wide.mesh);
  const double fewestCellsRefused = 1.1 * most;
  const double mostCellsAllowed = 0.9 * most;
  for (const auto& [step, refused] : {std::pair{2 * kTolerance, true},
                                      {1 / std::sqrt(fewestCellsRefused), true},
                                      {1 / std::sqrt(mostCellsAllowed), false},
                                      {0.01, false}}) {
    GrowthBudget refusing(wide.mesh, step);
    EXPECT_EQ(refusing.isExhausted(), refused) << step;
    EXPECT_EQ(refusing.cellCount(), 0);
  }

  // Where a strip runs obliquely to the net, the fillers of the quadrant's rectangle cost too.
  GrowthBudget oblique(wide.mesh, 0.01);
  for (int k = 0; k < 1000 && !oblique.isExhausted(); ++k) oblique.spendOnCell(20 * k, 20 * k);
  // Its few hundred cells would fit a thousand times over; a rectangle of 7,500 x 7,500 places not.
  EXPECT_TRUE(oblique.isExhausted());
  EXPECT_LT(oblique.cellCount(), 400);
}

TEST(GrowthBudget, LeavesRoomForANetBesideTheSampledFaces) {
  EXPECT_TRUE(canSampleFaces(60));
  EXPECT_FALSE(canSampleFaces(100));  // Their samples alone would take 1 GB.
}

}  // namespace
}  // namespace flenvik::test
