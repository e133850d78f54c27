// Bounds on a run of the engine. The growth ends by itself only where the surface does; round a
// tube it never would. And a run must end in reasonable time and memory: one that would need more
// is refused before it spends it, as far as that can be told beforehand, and stopped when it
// outgrows its estimate.

#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/run_limits.h"
#include "gridunfold/cell_grid.h"
#include "gridunfold/sample_mesh.h"

namespace flenvik::gridunfold {

/// Whether this many faces can be sampled, with room left for a net.
bool canSampleFaces(size_t faceCount);

/// The most cells that a net over the faces of `mesh` may have.
double mostCellsFor(const SampleMesh& mesh);

class GrowthBudget {
 public:
  /// Exhausted from the start when the step is not above the mesh's tolerance, or when the cells
  /// that the mesh needs are more than `mostCellsFor` allows.
  GrowthBudget(const SampleMesh& mesh, double stepLength);

  /// From here on the cells are those of the next quadrant.
  void startQuadrant();

  /// Counts a cell at a place that had none. The budget runs out when the cells, their places or
  /// the mesh's sections have cost more than a run may.
  void spendOnCell(int row, int position);

  bool isExhausted() const { return exhausted; }
  int64_t cellCount() const { return cells; }

  /// Whether the net covers clearly more than the mesh has. Round a full cone it does, and yet
  /// ends: every quadrant wraps over the others until it reaches its own base line.
  bool isCoveredTwice(const RowGrids& grids) const;

 private:
  const SampleMesh& mesh;
  double sampledArea;
  double mostCells = 0;
  int64_t cells = 0;
  double placesBefore = 0;  ///< Of the finished quadrants, fillers included.
  int rows = 0;             ///< Of the quadrant that grows.
  int rowLength = 0;
  bool exhausted = true;
};

}  // namespace flenvik::gridunfold
