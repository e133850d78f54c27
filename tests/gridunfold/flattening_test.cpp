#include "gridunfold/flattening.h"

#include "gridunfold/fixtures.h"
#include "gridunfold/side_lengths.h"
#include "support/points.h"
#include "support/random.h"

namespace flenvik::test {
namespace {

constexpr int kReach = 7;

/// `kReach` x `kReach` places in each quadrant.
ColumnGrids netOf(const std::function<std::optional<UnfoldCell>(GridIndex)>& cellAt) {
  RowGrids grids;
  for (const Quadrant& quadrant : kQuadrants) {
    for (int row = 0; row < kReach; ++row) {
      CellLine& line = (grids.*quadrant.rows).emplace_back();
      for (int position = 0; position < kReach; ++position) {
        const auto cell = cellAt(quadrant.indexOf(row, position));
        line.push_back(cell ? std::make_unique<UnfoldCell>(*cell) : nullptr);
      }
    }
  }
  return squareAndTransposeGrids(std::move(grids));
}

UnfoldCell brickAt(GridIndex at) { return rectangleCell(3.0 * at.i, 2.0 * at.j, 3, 2); }

TEST(Flattening, EverySolverLaysItsCellInPlace) {
  // Scattered holes force the cells behind them through each solver and its retry.
  int flattened = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    Random random(seed);
    ColumnGrids grids = netOf([&](GridIndex at) {
      const bool hole = random.between(0, 1) < 0.25 && (at.i != 0 || at.j != 0);
      return hole ? std::nullopt : std::optional(brickAt(at));
    });
    // A cell between two holes cannot be measured; that is not what is tested here.
    for (const Quadrant& quadrant : kQuadrants) {
      for (UnfoldCell* cell : cellsOf(grids.*quadrant.columns)) {
        cell->side10Length = cell->side23Length = 3;
        cell->side21Length = cell->side30Length = 2;
      }
    }
    ASSERT_TRUE(flattenGrid(grids, kTolerance, {}));

    for (const Quadrant& quadrant : kQuadrants) {
      for (UnfoldCell* cell : cellsOf(grids.*quadrant.columns)) {
        if (!cell->flattened) continue;
        ++flattened;
        for (const Corner k : kCorners) {
          ASSERT_TRUE(isAt(cell->flatCorners[k], cell->quad[k], 1e-9)) << "seed " << seed;
        }
      }
    }
  }
  EXPECT_GT(flattened, 300 * kReach * kReach);
}

TEST(Flattening, BaseLineEndsAtAGapButTheNextLineGoesOn) {
  ColumnGrids grids = netOf([](GridIndex at) {
    return at.i == 2 && at.j == 0 ? std::nullopt : std::optional(brickAt(at));
  });
  ASSERT_TRUE(flattenGrid(grids, kTolerance, {}));
  EXPECT_FALSE(grids.fetchCellAt({3, 0})->flattened);
  EXPECT_TRUE(grids.fetchCellAt({3, 1})->flattened);
  EXPECT_TRUE(grids.fetchCellAt({3, -1})->flattened);
}

TEST(SideLengths, AreArcsUpToTheLastCellOfALine) {
  constexpr double kTurn = 0.2;
  ColumnGrids grids = netOf([](GridIndex at) {
    UnfoldCell cell = rectangleCell(kTurn * at.i, at.j, kTurn, 1);
    for (SectionPoint& corner : cell.corners.point) {
      corner.point = {5 * std::sin(corner.uv.x), corner.uv.y, 5 * std::cos(corner.uv.x)};
    }
    return cell;
  });
  ASSERT_TRUE(measureHorizontalSides(grids, kTolerance));
  for (const GridIndex at : {GridIndex{0, 0}, {kReach - 1, 2}, {-1, -1}, {-kReach, -kReach}}) {
    EXPECT_NEAR(grids.fetchCellAt(at)->side23Length, 5 * kTurn, 1e-12);
    EXPECT_NEAR(grids.fetchCellAt(at)->side10Length, 5 * kTurn, 1e-12);
  }
}

TEST(SideLengths, LoneCellsPassOnNoLength) {
  // (1, 1) has no cell beside it, and (4, 2) none above or below.
  ColumnGrids grids = netOf([](GridIndex at) {
    const bool hole = (at.j == 1 && at.i != 1) || (at.j == 3 && at.i == 4);
    return hole ? std::nullopt : std::optional(brickAt(at));
  });
  ASSERT_TRUE(measureHorizontalSides(grids, kTolerance) && measureVerticalSides(grids, kTolerance));
  EXPECT_EQ(grids.fetchCellAt({1, 1})->side10Length, 0);
  EXPECT_EQ(grids.fetchCellAt({1, 2})->side23Length, 3);
  EXPECT_EQ(grids.fetchCellAt({4, 2}), nullptr);
}

}  // namespace
}  // namespace flenvik::test
