// The second stage of filling a section grid: three corners of a cell give the fourth.

#pragma once

#include <iosfwd>
#include <vector>

#include "gapunfold/section_grid.h"

namespace flenvik {

///  C --- D   row + 1
///  |     |
///  A --- B   row
struct GridCell {
  SectionGrid& grid;
  int row, column;    ///< Of corner A.
  bool done = false;  ///< It was seen with four valid corners.
};

/// In row-major order.
std::vector<GridCell> buildGridCells(SectionGrid& grid);

/// Where exactly one corner is empty, puts it on the plane of the others and returns true.
bool fillCellCorner(GridCell& cell);

/// Sweeps the cells until none can be completed.
void completeCells(std::vector<GridCell>& cells);

/// Marks a cell with four valid corners as done.
bool isCellComplete(GridCell& cell);

/// Writes the sides of a cell with four valid corners, each as "_Line x,y,z x,y,z".
void dumpCellLines(const GridCell& cell, std::ostream& out);

}  // namespace flenvik
