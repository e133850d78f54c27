#include "gridunfold/growth_budget.h"

#include <algorithm>

namespace flenvik::gridunfold {
namespace {

constexpr double kMostBytes = 4e9;
constexpr double kBytesPerCell = sizeof(UnfoldCell) + 4 * sizeof(void*);  // With heap and lists.
constexpr double kMostCellsInMemory = kMostBytes / kBytesPerCell;

/// Of one quadrant, fillers included.
constexpr double kMostPlaces = 5e7;

double areaOnSurface(const CellCorners& corners) {
  if (std::ranges::count(corners.onSurface, false) > 0) return 0;
  const ON_3dVector twice = ON_CrossProduct(corners[kUpperRight] - corners[kLowerLeft],
                                            corners[kUpperLeft] - corners[kLowerRight]);
  return twice.Length() / 2;
}

}  // namespace

GrowthBudget::GrowthBudget(const SampleMesh& mesh, double stepLength) : sampledArea(mesh.area()) {
  constexpr double kRimDepth = 3;      // Cells beyond the border, in steps.
  constexpr double kCrowding = 4;      // Cells shrink where the surface is domed.
  constexpr double kAroundCross = 64;  // What even a single step needs.
  if (!(stepLength > mesh.tolerance)) return;

  const double expected =
      sampledArea / (stepLength * stepLength) + kRimDepth * mesh.borderLength() / stepLength;
  mostCells = std::min(kCrowding * expected + kAroundCross, kMostCellsInMemory);
  exhausted = !(expected <= kMostCellsInMemory);
}

void GrowthBudget::spendOnCell(int row, int position) {
  ++cells;
  if (cells > mostCells || (row + 1.0) * (position + 1.0) > kMostPlaces) exhausted = true;
}

bool GrowthBudget::isCoveredTwice(const RowGrids& grids) const {
  // Rows that went round a closed face and grew on over their own start lay the surface twice,
  // and the pattern would fold onto itself. A net that bridges a slit or a valley has a little
  // more than the sampled area.
  constexpr double kMostCover = 1.1;
  double covered = 0;
  for (const Quadrant& quadrant : kQuadrants) {
    for (const UnfoldCell* cell : cellsOf(grids.*quadrant.rows)) {
      covered += areaOnSurface(cell->corners);
    }
  }
  return covered > kMostCover * sampledArea;
}

}  // namespace flenvik::gridunfold
