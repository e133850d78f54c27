// Bounds on the growth. It ends by itself only where the surface does; round a tube it never would.

#pragma once

#include <cstdint>

#include "gridunfold/cell_grid.h"
#include "gridunfold/sample_mesh.h"

namespace flenvik::gridunfold {

class GrowthBudget {
 public:
  /// Exhausted from the start when the step is not above the mesh's tolerance, or when the cells
  /// that the mesh needs would not fit in memory.
  GrowthBudget(const SampleMesh& mesh, double stepLength);

  /// Counts a cell at a place that had none.
  void spendOnCell(int row, int position);

  bool isExhausted() const { return exhausted; }
  int64_t cellCount() const { return cells; }

  /// Whether the net covers clearly more than the mesh has. Round a full cone it does, and yet
  /// ends: every quadrant wraps over the others until it reaches its own base line.
  bool isCoveredTwice(const RowGrids& grids) const;

 private:
  double sampledArea;
  double mostCells = 0;
  int64_t cells = 0;
  bool exhausted = true;
};

}  // namespace flenvik::gridunfold
