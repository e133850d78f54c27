// Laying the net flat, cell by cell, so that every side keeps its length.
//
// A cell is only ever laid against its neighbours towards the base lines. So a part of the faces
// that reaches back towards a base line takes its place from the cells that fill the gap between.

#pragma once

#include "geometry/progress_bar.h"
#include "gridunfold/cell_grid.h"

namespace flenvik::gridunfold {

/// The reference point goes to the origin, right to +x and up to +y. A cell with no flat neighbour
/// towards a base line is not `flattened`. False when a side cannot be measured.
bool flattenGrid(ColumnGrids& grids, double tolerance, const ProgressBar& progressBar);

}  // namespace flenvik::gridunfold
