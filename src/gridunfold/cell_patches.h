// The flat cells, made ready for finding those near a point.

#pragma once

#include <memory>
#include <vector>

#include "geometry/progress_bar.h"
#include "gridunfold/cell_grid.h"

namespace flenvik::gridunfold {

/// The flattened cells of one quadrant. It borrows them from their grid.
class CellPatchGrid {
 public:
  /// Room for so many cells, so that adding them moves none.
  void reserve(size_t cellCount);
  void add(const UnfoldCell& cell);

  /// The cells whose ball, a tenth enlarged, holds the point; in the order of `add`. A cell's
  /// ball has the mean of its corners as centre and reaches the farthest corner.
  std::vector<const UnfoldCell*> cellsNear(const ON_3dPoint& point) const;

  ON_BoundingBox box;  ///< Of the cells on the surface.

  /// A cell's ball, without its root: the centre's coordinates and the square of the distance to
  /// the farthest corner.
  struct Reach {
    double x, y, z;
    double mostSquared;
  };

 private:
  /// Cells that follow each other lie close together. A run is so many of them, a group so many
  /// runs, each with a box that holds the balls of its cells: most points lie in none of them.
  static constexpr size_t kRunLength = 16;
  static constexpr size_t kRunsInGroup = 16;

  /// Those of a run's cells, made when a point first falls in the run's box: most runs never see
  /// one, and the points near one are many.
  const Reach* reachesOfRun(size_t run) const;

  std::vector<const UnfoldCell*> cells;  ///< In the order of `add`.
  std::vector<ON_BoundingBox> runReach;
  std::vector<ON_BoundingBox> groupReach;
  mutable std::unique_ptr<Reach[]> reaches;  ///< Of `cells[k]` at k.
  mutable std::vector<bool> runHasReaches;
};

/// One for each quadrant, clockwise from the upper right. Each box has a margin of 1 %.
std::vector<CellPatchGrid> buildCellPatches(ColumnGrids& grids, const ProgressBar& progressBar);

/// The cell's `surfacePatch` as an openNURBS surface, with the same parameters.
ON_NurbsSurface buildCellSurfacePatch(const UnfoldCell& cell);

/// Whether the corners of a patch are those of the cell, within ten times the engine's tolerance.
bool flatPatchMatchesCell(const ON_Surface& patch, const UnfoldCell& cell, double tolerance);
bool surfacePatchMatchesCell(const ON_Surface& patch, const UnfoldCell& cell, double tolerance);

}  // namespace flenvik::gridunfold
