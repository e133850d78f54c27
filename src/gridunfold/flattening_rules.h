// The order in which cells are laid flat, and how each is solved. The tables are in the source.

#pragma once

#include <array>
#include <span>

#include "gridunfold/cell_layout.h"
#include "platform/com/bstr.h"

namespace flenvik::gridunfold {

/// A flat corner lies where the circles about two others cross. Their radii are its distances from
/// those on the surface.
struct Apex {
  Corner corner, firstCentre, secondCentre;
};

/// Lays a cell against one flat neighbour, as two triangles.
struct CellSolver {
  Side neighbour;

  /// The diagonal is measured as an arc on into the cell beyond one of its ends, in this order.
  std::array<Corner, 2> diagonalEnds;

  Apex first, second;

  /// A corner of the neighbour. Of two crossings the farther from it counts, or the cell would fold
  /// back.
  Corner reference;

  /// The cell beyond the first end is not looked for across the horizontal base line.
  bool keepsAboveBaseLine = false;
};

/// The second is tried when the first finds no diagonal.
using SolverPair = std::array<CellSolver, 2>;

/// Lays the cells along a base line, up to the first gap.
struct LineSweep {
  GridIndex start;
  Side heading;
  SolverPair solvers;
};

/// Where a quadrant's horizontal lines start, and the ways in which they run and follow each other.
struct RowStart {
  GridIndex start;
  Side heading, nextRow;
};

/// With both inner neighbours flat, three corners are known and `closing` is the fourth.
struct RowCell {
  Apex closing;
  Corner reference;  ///< Of the horizontal neighbour.
  SolverPair fromHorizontal, fromVertical;
};

struct RowSweep {
  RowStart rows;
  RowCell cell;
};

/// What is laid flat under one title of the progress bar.
struct FlatteningStage {
  WideStringView title;
  std::span<const LineSweep> lineSweeps;
  std::span<const RowSweep> rowSweeps;
};

extern const std::array<FlatteningStage, 7> kFlatteningStages;

}  // namespace flenvik::gridunfold
