#include "gridunfold/growth_budget.h"

#include <algorithm>
#include <limits>

namespace flenvik::gridunfold {
namespace {

// The costs, measured natively on one core of a 2.4 GHz machine: time and peak memory of the grid
// benchmark's cases at steps 100 and 500, and of nets over parts of 15 to 71 faces. Each is the
// largest seen, rounded up. A cell costs the same in every stage; the sections cost the more, the
// more finely the mesh is sampled within a step.
constexpr RunCost kPerSampledFace{.seconds = 15e-3, .bytes = 10e6};  // Samples, triangles, tree.
constexpr RunCost kPerCell{.seconds = 3e-6, .bytes = 600};
constexpr double kSecondsPerSectionWork = 250e-9;  // A tree searched, or a triangle cut.

static_assert((kMostRunBytes - kBytesBeforeRun) / kPerSampledFace.bytes <
                  std::numeric_limits<CornerFace>::max(),
              "A cell's corner must be able to name every face that may be sampled.");

/// A place in a quadrant's rectangle, be it a cell or a filler: its pointer in the rows, and again
/// in the columns while the grids are transposed.
constexpr double kBytesPerPlace = 2 * sizeof(void*);

/// At least this many cells must fit beside the sampled faces.
constexpr double kFewestCells = 10'000;

constexpr double kRimDepth = 3;      // Cells beyond the border, in steps.
constexpr double kCrowding = 4;      // Cells shrink where the surface is domed.
constexpr double kAroundCross = 64;  // What even a single step needs.

RunCost samplingCost(size_t faceCount) {
  const auto faces = static_cast<double>(faceCount);
  return {.seconds = faces * kPerSampledFace.seconds,
          .bytes = kBytesBeforeRun + faces * kPerSampledFace.bytes};
}

double mostCellsBeside(const RunCost& spent) {
  return std::min((kMostRunSeconds - spent.seconds) / kPerCell.seconds,
                  (kMostRunBytes - spent.bytes) / kPerCell.bytes);
}

double areaOnSurface(const CellCorners& corners) {
  if (std::ranges::count(corners.onSurface, false) > 0) return 0;
  const ON_3dVector twice = ON_CrossProduct(corners[kUpperRight] - corners[kLowerLeft],
                                            corners[kUpperLeft] - corners[kLowerRight]);
  return twice.Length() / 2;
}

/// `GrowthBudget::expectedCells`, for the mesh's area already summed.
double expectedCellsOf(const SampleMesh& mesh, double area, double stepLength) {
  return area / (stepLength * stepLength) + kRimDepth * mesh.borderLength() / stepLength;
}

}  // namespace

bool canSampleFaces(size_t faceCount) {
  return mostCellsBeside(samplingCost(faceCount)) >= kFewestCells;
}

double mostCellsFor(const SampleMesh& mesh) {
  return mostCellsBeside(samplingCost(static_cast<size_t>(mesh.faceCount())));
}

double GrowthBudget::expectedCells(const SampleMesh& mesh, double stepLength) {
  return expectedCellsOf(mesh, mesh.area(), stepLength);
}

GrowthBudget::GrowthBudget(const SampleMesh& mesh, double stepLength)
    : mesh(mesh), sampledArea(mesh.area()) {
  if (!(stepLength > mesh.tolerance)) return;
  const double expected = expectedCellsOf(mesh, sampledArea, stepLength);
  const double most = mostCellsFor(mesh);
  mostCells = std::min(kCrowding * expected + kAroundCross, most);
  exhausted = !(expected <= most);
}

void GrowthBudget::startQuadrant() {
  placesBefore += static_cast<double>(rows) * rowLength;
  rows = rowLength = 0;
}

void GrowthBudget::spendOnCell(int row, int position) {
  ++cells;
  rows = std::max(rows, row + 1);
  rowLength = std::max(rowLength, position + 1);

  const RunCost sampling = samplingCost(static_cast<size_t>(mesh.faceCount()));
  const double places = placesBefore + static_cast<double>(rows) * rowLength;
  const double count = static_cast<double>(cells);
  const double seconds = sampling.seconds + count * kPerCell.seconds +
                         static_cast<double>(mesh.sectionWork()) * kSecondsPerSectionWork;
  const double bytes = sampling.bytes + count * kPerCell.bytes + places * kBytesPerPlace;
  if (count > mostCells || seconds > kMostRunSeconds || bytes > kMostRunBytes) exhausted = true;
}

bool GrowthBudget::isCoveredTwice(const RowGrids& grids) const {
  // Rows that went round a closed face and grew on over their own start lay the surface twice,
  // and the pattern would fold onto itself. A net that bridges a slit or a valley has a little
  // more than the sampled area.
  constexpr double kMostCover = 1.1;
  double covered = 0;
  for (const Quadrant& quadrant : kQuadrants) {
    for (const CellLine& row : grids.*quadrant.rows) {
      for (const UnfoldCell* cell : row) {
        if (cell) covered += areaOnSurface(cell->corners);
      }
    }
  }
  return covered > kMostCover * sampledArea;
}

}  // namespace flenvik::gridunfold
