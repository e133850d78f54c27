/*
 * Builds small nets of cells in memory and checks how they are squared, measured and flattened.
 * `netOf` asks a callback for the cell at each index of four 7 x 7 quadrants and passes the rows
 * through squareAndTransposeGrids; the tests then work on the column grids and look cells up by
 * signed index. Bricks of 3 x 2 in the XY plane have known side lengths and should flatten onto
 * themselves, while the curved nets drape unit squares over a cylinder or a bowl. A callback that
 * returns nothing leaves a hole.
 */
#include "gridunfold/flattening.h"

#include "gridunfold/fixtures.h"
#include "gridunfold/side_lengths.h"
#include "support/points.h"
#include "support/random.h"

namespace flenvik::test {
namespace {

// Indices run from -7 to 6 on both axes, as the left and lower quadrants start at -1.
constexpr int kReach = 7;

/// `kReach` x `kReach` places in each quadrant.
ColumnGrids netOf(const std::function<std::optional<UnfoldCell>(GridIndex)>& cellAt) {
  RowGrids grids;
  for (const Quadrant& quadrant : kQuadrants) {
    for (int row = 0; row < kReach; ++row) {
      CellLine& line = (grids.*quadrant.rows).emplace_back();
      for (int position = 0; position < kReach; ++position) {
        const auto cell = cellAt(quadrant.indexOf(row, position));
        // A hole keeps its place as a null pointer; leaving it out would shift the cells after it
        // to wrong indices.
        line.push_back(cell ? grids.cells.add(*cell) : nullptr);
      }
    }
  }
  return squareAndTransposeGrids(std::move(grids));
}

UnfoldCell brickAt(GridIndex at) { return rectangleCell(3.0 * at.i, 2.0 * at.j, 3, 2); }

/// The unit square at that place, carried onto a surface.
UnfoldCell drapedCell(GridIndex at, const SurfaceFunction& surface) {
  UnfoldCell cell = rectangleCell(at.i, at.j, 1, 1);
  for (ON_3dPoint& corner : cell.corners.point) corner = surface(corner.x, corner.y);
  return cell;
}

// On this radius of 5, u is the arc length, so a unit cell develops to a unit square. Its chord is
// shorter: 10 * sin(0.1), about 0.9983.
ON_3dPoint cylinder(double u, double v) {
  return ON_3dPoint(5 * std::sin(u / 5), v, 5 * std::cos(u / 5));
}

/// Its curvature varies, so the length of a side depends on the third point of its arc.
ON_3dPoint bowl(double u, double v) { return ON_3dPoint(u, v, 0.2 * (u * u + v * v)); }

ColumnGrids bricksWithout(const std::vector<GridIndex>& holes) {
  return netOf([&](GridIndex at) {
    const auto isHere = [&](GridIndex hole) { return hole.i == at.i && hole.j == at.j; };
    return std::ranges::any_of(holes, isHere) ? std::nullopt : std::optional(brickAt(at));
  });
}

TEST(CellStore, KeepsEveryCellWhereItWasMadeThroughSquaring) {
  RowGrids rows;
  constexpr int kCells = 10000;  // Several blocks of the store.
  CellLine& row = rows.upperRightRows.emplace_back();
  for (int k = 0; k < kCells; ++k) row.push_back(rows.cells.add(brickAt({k, 0})));
  const std::vector<UnfoldCell*> made = row;

  const ColumnGrids grids = squareAndTransposeGrids(std::move(rows));
  ASSERT_EQ(std::ssize(grids.upperRightColumns), kCells);
  for (int k = 0; k < kCells; ++k) {
    ASSERT_EQ(grids.upperRightColumns[k].front(), made[k]);
    ASSERT_TRUE(isAt(made[k]->corners[kLowerLeft], ON_3dPoint(3.0 * k, 0, 0), 0)) << k;
  }
}

TEST(Squaring, PadsRaggedRowsAndDropsCellsThatLackACorner) {
  RowGrids rows;
  // In this quadrant row r has i = -1 - r and position p has j = -1 - p, so the row of five
  // reaches (-2, -5).
  for (const int length : {3, 5, 4}) {
    CellLine& row = rows.lowerLeftRows.emplace_back();
    while (std::ssize(row) < length) row.push_back(rows.cells.add(brickAt({})));
  }
  rows.lowerLeftRows[2][0]->corners.computed[kLowerRight] = false;

  ColumnGrids grids = squareAndTransposeGrids(std::move(rows));
  EXPECT_TRUE(grids.fetchCellAt({-2, -5}));
  // Padding after the row of three, padding after the row of four, and the cell that lost a
  // corner: these places are inside the grid but empty.
  for (const GridIndex empty : {GridIndex{-1, -5}, {-3, -5}, {-3, -1}}) {
    EXPECT_FALSE(grids.isOutside(empty));
    EXPECT_FALSE(grids.fetchCellAt(empty));
  }
  EXPECT_TRUE(grids.isOutside({-4, -1}) && grids.isOutside({-1, -6}) && grids.isOutside({0, 0}));
  EXPECT_TRUE(flattenGrid(grids, kTolerance, {}));
  EXPECT_FALSE(grids.fetchCellAt({-1, -1})->flattened);  // There is no seed.
}

TEST(Flattening, EverySolverLaysItsCellInPlace) {
  // Scattered holes force the cells behind them through each solver and its retry.
  int flattened = 0;
  for (unsigned seed = 0; seed < 300; ++seed) {
    Random random(seed);
    ColumnGrids grids = netOf([&](GridIndex at) {
      // The seed at (0, 0) is never a hole, since without it no cell would be flattened and the
      // checks below would pass on nothing.
      const bool hole = random.between(0, 1) < 0.25 && (at.i != 0 || at.j != 0);
      return hole ? std::nullopt : std::optional(brickAt(at));
    });
    // A cell between two holes cannot be measured; that is not what is tested here.
    for (const Quadrant& quadrant : kQuadrants) {
      for (UnfoldCell* cell : cellsOf(grids.*quadrant.columns)) {
        // Corners count from the upper right through upper left and lower left to lower right, so
        // 10 and 23 are the horizontal sides and 21 and 30 the vertical ones.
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
          ASSERT_TRUE(isAt(inXYPlane(cell->flatCorners[k]), cell->corners[k], 1e-9))
              << "seed " << seed;
        }
      }
    }
  }
  // More than a quarter of the 58,800 places must end up flattened, or the loop above has checked
  // too little.
  EXPECT_GT(flattened, 300 * kReach * kReach);
}

TEST(Flattening, BaseLineEndsAtAGapButTheNextLineGoesOn) {
  ColumnGrids grids = bricksWithout({{2, 0}});
  ASSERT_TRUE(flattenGrid(grids, kTolerance, {}));
  // (3, 0) stays unplaced although its neighbours above and below are placed: the walk along j = 0
  // does not resume behind the hole.
  EXPECT_FALSE(grids.fetchCellAt({3, 0})->flattened);
  EXPECT_TRUE(grids.fetchCellAt({3, 1})->flattened);
  EXPECT_TRUE(grids.fetchCellAt({3, -1})->flattened);
}

TEST(Flattening, TriesEachDiagonalNeighbourBeforeItGivesUp) {
  const struct {
    std::vector<GridIndex> holes;
    bool placed;
  } cases[] = {{{{1, 1}, {3, 1}}, true},
               {{{1, 1}, {3, -1}}, true},
               {{{1, 1}, {3, -1}, {3, 1}}, false}};  // (1, -1) is across the base line.
  for (const auto& [holes, placed] : cases) {
    // The four cells that share a side with (2, 0) are there in each case, so only its diagonals
    // decide: (3, -1) serves in the first case and (3, 1) in the second.
    ColumnGrids grids = bricksWithout(holes);
    ASSERT_TRUE(flattenGrid(grids, kTolerance, {}));
    EXPECT_EQ(grids.fetchCellAt({2, 0})->flattened, placed);
  }
}

TEST(Flattening, DevelopsACoarseCylinderWithoutShear) {
  // Chords for the diagonals would leave the outer cells 1e-2 off.
  ColumnGrids grids = netOf([](GridIndex at) { return drapedCell(at, cylinder); });
  ASSERT_TRUE(flattenGrid(grids, kTolerance, {}));
  for (const Quadrant& quadrant : kQuadrants) {
    const GridIndex at = quadrant.indexOf(kReach - 1, kReach - 1);
    EXPECT_TRUE(isAt(inXYPlane(grids.fetchCellAt(at)->flatCorners[kLowerLeft]),
                     ON_3dPoint(1.0 * at.i, 1.0 * at.j, 0), 1e-3));
  }
}

TEST(SideLengths, AreArcsUpToTheLastCellOfALine) {
  ColumnGrids grids = netOf([](GridIndex at) { return drapedCell(at, cylinder); });
  ASSERT_TRUE(measureHorizontalSides(grids, kTolerance));
  for (const GridIndex at : {GridIndex{0, 0}, {kReach - 1, 2}, {-1, -1}, {-kReach, -kReach}}) {
    EXPECT_NEAR(grids.fetchCellAt(at)->side23Length, 1, 1e-12);
    EXPECT_NEAR(grids.fetchCellAt(at)->side10Length, 1, 1e-12);
  }
}

TEST(SideLengths, AgreeBetweenNeighboursThatWouldMeasureThemDifferently) {
  // The cell before a hole measures backwards, and its neighbours forwards.
  ColumnGrids grids = netOf([](GridIndex at) {
    // Columns 3 and -4 are mirror images, as -1 - 3 = -4. The pattern of holes is therefore
    // symmetric, and a cell's mirror image below exists whenever the cell does.
    const bool hole = (at.i == 3 || at.i == -4) && (at.j == 0 || at.j == 3 || at.j == -4);
    return hole ? std::nullopt : std::optional(drapedCell(at, bowl));
  });
  ASSERT_TRUE(measureHorizontalSides(grids, kTolerance) && measureVerticalSides(grids, kTolerance));
  for (int i = -kReach; i < kReach; ++i) {
    for (int j = -kReach; j < kReach; ++j) {
      SCOPED_TRACE(testing::Message() << i << ", " << j);
      const UnfoldCell* cell = grids.fetchCellAt({i, j});
      if (!cell) continue;
      for (const Side side : {Side::kUpper, Side::kRight}) {
        const UnfoldCell* neighbour = grids.fetchCellAt(GridIndex{i, j}.beyond(side));
        if (!neighbour) continue;
        // Exact equality: a shared side must be one number handed on, as two measurements of the
        // bowl's arc could differ.
        EXPECT_EQ(cell->sideLength(side), neighbour->sideLength(opposite(side)));
      }
      const UnfoldCell* mirrorImage = grids.fetchCellAt({-1 - i, j});
      EXPECT_NEAR(cell->side23Length, mirrorImage->side23Length, 1e-12);
    }
  }
}

TEST(SideLengths, EveryCellWithANeighbourAlongItsLineIsMeasured) {
  // Scattered holes in all four quadrants: a walk that skipped a place, or read one of another
  // line, would leave a side unmeasured or give one that no cell beside it has.
  for (unsigned seed = 0; seed < 100; ++seed) {
    Random random(seed);
    ColumnGrids grids = netOf([&](GridIndex at) {
      return random.between(0, 1) < 0.3 ? std::nullopt : std::optional(brickAt(at));
    });
    ASSERT_TRUE(measureHorizontalSides(grids, kTolerance));
    for (int i = -kReach; i < kReach; ++i) {
      for (int j = -kReach; j < kReach; ++j) {
        const UnfoldCell* cell = grids.fetchCellAt({i, j});
        if (!cell) continue;
        // Only neighbours to the left and right count, as only horizontal sides were measured; a
        // cell without either keeps the length 0.
        const bool alongLine = grids.fetchCellAt({i - 1, j}) || grids.fetchCellAt({i + 1, j});
        const double length = alongLine ? 3 : 0;
        EXPECT_EQ(cell->side23Length, length) << "seed " << seed << " at " << i << ", " << j;
        EXPECT_EQ(cell->side10Length, length) << "seed " << seed << " at " << i << ", " << j;
      }
    }
  }
}

TEST(SideLengths, LoneCellsPassOnNoLength) {
  // (1, 1) has no cell beside it, and (4, 2) none above or below.
  ColumnGrids grids = netOf([](GridIndex at) {
    // (4, 1) is a hole by the first condition and (4, 3) by the second, which leaves (4, 2) alone
    // in its column.
    const bool hole = (at.j == 1 && at.i != 1) || (at.j == 3 && at.i == 4);
    return hole ? std::nullopt : std::optional(brickAt(at));
  });
  ASSERT_TRUE(measureHorizontalSides(grids, kTolerance) && measureVerticalSides(grids, kTolerance));
  EXPECT_EQ(grids.fetchCellAt({1, 1})->side10Length, 0);
  // Its lower side is shared with (1, 1), whose 0 must not replace the 3 measured along row 2.
  EXPECT_EQ(grids.fetchCellAt({1, 2})->side23Length, 3);
  // `netOf` did make this cell; measuring has emptied its place.
  EXPECT_EQ(grids.fetchCellAt({4, 2}), nullptr);
  EXPECT_EQ(grids.fetchCellAt({5, 2})->side30Length, 0);  // The line ended at (4, 2).
}

}  // namespace
}  // namespace flenvik::test
