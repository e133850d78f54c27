/*
 * Measures all sides, places the cell at (0, 0), then runs the stages of the rule tables in order.
 * Later cells copy the corners they share with flat neighbours and get the others by intersecting
 * circles whose radii are measured lengths. The flattened flag links the sweeps: a cell can be
 * laid only against a neighbour that already carries it.
 */
#include "gridunfold/flattening.h"

#include "geometry/flat_placement.h"
#include "geometry/lengths.h"
#include "gridunfold/flattening_rules.h"
#include "gridunfold/side_lengths.h"

namespace flenvik::gridunfold {
namespace {

// The neighbour must lie beyond that side. Across the left side, for example, the cell's lower
// left is the neighbour's lower right.
void copyFlatSide(UnfoldCell& cell, Side side, const UnfoldCell& neighbour) {
  for (const Corner corner : cornersOf(side)) {
    cell.flatCorners[corner] = neighbour.flatCorners[mirrored(corner, side)];
  }
}

/// `diagonal` is needed only when a centre lies diagonally to the apex.
void placeApex(UnfoldCell& cell, const Apex& apex, const ON_2dPoint& reference,
               double diagonal = 0) {
  const auto radiusAbout = [&](Corner centre) {
    return areAdjacent(centre, apex.corner) ? cell.sideLength(sideBetween(centre, apex.corner))
                                            : diagonal;
  };
  FlatQuad& flat = cell.flatCorners;
  // Two circles can meet in two points; taking the one farther from the reference unfolds the cell
  // instead of folding it back.
  const ApexChoice choice = triangleApexFromSides(
      radiusAbout(apex.firstCentre), inXYPlane(flat[apex.firstCentre]),
      radiusAbout(apex.secondCentre), inXYPlane(flat[apex.secondCentre]), inXYPlane(reference));
  flat[apex.corner] = ON_2dPoint(choice.farther.x, choice.farther.y);
}

// Fixes the net's position and rotation, with a right angle at the lower left. With four sides of
// 10, the circles about (0, 10) and (10, 0) meet at (0, 0) and (10, 10), and the latter is farther
// from the origin.
void placeSeed(UnfoldCell& seed) {
  const ON_2dPoint origin(0, 0);
  seed.flatCorners[kLowerLeft] = origin;
  seed.flatCorners[kUpperLeft] = ON_2dPoint(0, seed.side21Length);
  seed.flatCorners[kLowerRight] = ON_2dPoint(seed.side23Length, 0);
  placeApex(seed, {kUpperRight, kUpperLeft, kLowerRight}, origin);
  seed.flattened = true;
}

class Flattener {
 public:
  Flattener(ColumnGrids& grids, double tolerance) : grids(grids), tolerance(tolerance) {}

  void sweep(const LineSweep& line) {
    // A gap ends the line, since the next cell would have no flat neighbour behind it.
    for (GridIndex at = line.start; UnfoldCell* cell = grids.fetchCellAt(at);
         at = at.beyond(line.heading)) {
      grids.prefetch(at.ahead(line.heading, kPrefetchDistance));
      solve(at, *cell, line.solvers);
    }
  }

  void sweep(const RowSweep& sweep) {
    const RowStart& rows = sweep.rows;
    for (GridIndex first = rows.start; !grids.isOutside(first);
         first = first.beyond(rows.nextRow)) {
      for (GridIndex at = first; !grids.isOutside(at); at = at.beyond(rows.heading)) {
        grids.prefetch(at.ahead(rows.heading, kPrefetchDistance));
        // A missing cell does not end the row: those after it may still lie against the previous
        // row.
        if (UnfoldCell* cell = grids.fetchCellAt(at)) placeRowCell(at, *cell, sweep);
      }
    }
  }

 private:
  const UnfoldCell* flatCellAt(GridIndex index) const {
    const UnfoldCell* cell = grids.fetchCellAt(index);
    return cell && cell->flattened ? cell : nullptr;
  }

  /// `cell` is the valid cell at `index`.
  void placeRowCell(GridIndex index, UnfoldCell& cell, const RowSweep& sweep) {
    const Side horizontalSide = opposite(sweep.rows.heading);
    const Side verticalSide = opposite(sweep.rows.nextRow);
    const UnfoldCell* horizontal = flatCellAt(index.beyond(horizontalSide));
    const UnfoldCell* vertical = flatCellAt(index.beyond(verticalSide));
    // One flat neighbour gives only two corners, so the solvers must measure a diagonal. With
    // neither, the vertical solvers find no flat neighbour and the cell stays unflattened.
    if (!horizontal || !vertical) {
      solve(index, cell, horizontal ? sweep.cell.fromHorizontal : sweep.cell.fromVertical);
      return;
    }

    copyFlatSide(cell, horizontalSide, *horizontal);
    copyFlatSide(cell, verticalSide, *vertical);  // Last, so it decides the corner that both have.
    // Three corners are known by now, so two sides fix the fourth without a diagonal.
    placeApex(cell, sweep.cell.closing, horizontal->flatCorners[sweep.cell.reference]);
    cell.flattened = true;
  }

  void solve(GridIndex index, UnfoldCell& cell, const SolverPair& solvers) {
    for (const CellSolver& solver : solvers) {
      const UnfoldCell* neighbour = flatCellAt(index.beyond(solver.neighbour));
      const auto diagonal = neighbour ? measureDiagonal(index, cell, solver) : std::nullopt;
      if (!diagonal) continue;

      copyFlatSide(cell, solver.neighbour, *neighbour);
      placeApex(cell, solver.first, neighbour->flatCorners[solver.reference], *diagonal);
      // Uses the corner just placed as a centre, so it must come second. Both centres are one side
      // away, hence no diagonal.
      placeApex(cell, solver.second, neighbour->flatCorners[solver.reference]);
      cell.flattened = true;
      return;
    }
  }

  std::optional<double> measureDiagonal(GridIndex index, const UnfoldCell& cell,
                                        const CellSolver& solver) const {
    // The same corner of the next cell beyond an end serves as third point for the length. If that
    // cell is missing or the measurement fails, the other end is tried.
    for (const Corner end : solver.diagonalEnds) {
      const GridIndex beyond = index.beyond(end);
      const UnfoldCell* next = grids.fetchCellAt(beyond);
      if (!next || (solver.keepsAboveBaseLine && beyond.j < 0)) continue;
      const auto length = arcStepLength(cell.corners[diagonalTo(end)], cell.corners[end],
                                        next->corners[end], tolerance);
      if (length) return length;
    }
    return std::nullopt;
  }

  ColumnGrids& grids;
  double tolerance;
};

}  // namespace

bool flattenGrid(ColumnGrids& grids, double tolerance, const ProgressBar& progressBar) {
  progressBar.updateTitle(OLESTR("Calculate basic sparse matric"));
  if (!measureHorizontalSides(grids, tolerance) || !measureVerticalSides(grids, tolerance)) {
    return false;
  }

  if (UnfoldCell* seed = grids.fetchCellAt({0, 0})) placeSeed(*seed);
  Flattener flattener(grids, tolerance);
  for (const FlatteningStage& stage : kFlatteningStages) {
    progressBar.updateTitle(stage.title);
    for (const LineSweep& line : stage.lineSweeps) flattener.sweep(line);
    for (const RowSweep& rows : stage.rowSweeps) flattener.sweep(rows);
  }
  return true;
}

}  // namespace flenvik::gridunfold
