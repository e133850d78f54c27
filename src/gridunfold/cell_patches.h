// The flat cells, made ready for finding those near a point.

#pragma once

#include <vector>

#include "geometry/progress_bar.h"
#include "gridunfold/cell_grid.h"

namespace flenvik::gridunfold {

/// The flattened cells of one quadrant. It borrows them from their grid.
class CellPatchGrid {
 public:
  void add(const UnfoldCell& cell);

  /// The cells whose ball, a tenth enlarged, holds the point; in the order of `add`. A cell's
  /// ball has the mean of its corners as centre and reaches the farthest corner.
  std::vector<const UnfoldCell*> cellsNear(const ON_3dPoint& point) const;

  ON_BoundingBox box;  ///< Of the cells on the surface.

 private:
  /// Cells that follow each other, and so lie close together.
  struct Run {
    ON_BoundingBox reach;
    std::vector<const UnfoldCell*> cells;
  };

  std::vector<Run> runs;
};

/// One for each quadrant, clockwise from the upper right. Each box has a margin of 1 %.
std::vector<CellPatchGrid> buildCellPatches(ColumnGrids& grids, const ProgressBar& progressBar);

/// The cell's `surfacePatch` as an openNURBS surface, with the same parameters.
ON_NurbsSurface buildCellSurfacePatch(const UnfoldCell& cell);

/// Whether the corners of a patch are those of the cell, within 1e-4.
bool flatPatchMatchesCell(const ON_Surface& patch, const UnfoldCell& cell);
bool surfacePatchMatchesCell(const ON_Surface& patch, const UnfoldCell& cell);

}  // namespace flenvik::gridunfold
