// The lengths that the cells keep when they are laid flat.
//
// A side is measured as an arc through the next corner of its grid line, so that a line of flat
// sides is as long as the curved line. A side that two cells share gets one length.

#pragma once

#include "gridunfold/cell_grid.h"

namespace flenvik::gridunfold {

/// False when three corners give no arc. A cell with no other to its left or right keeps 0.
bool measureHorizontalSides(ColumnGrids& grids, double tolerance);

/// Likewise, but a cell with no other above or below becomes invalid, and ends its line.
bool measureVerticalSides(ColumnGrids& grids, double tolerance);

}  // namespace flenvik::gridunfold
