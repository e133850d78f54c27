#include "gridunfold/growth.h"

#include "gridunfold/extension.h"
#include "gridunfold/point_location.h"

namespace flenvik::gridunfold {
namespace {

/// Moves the bar through a quadrant's share, if it has one.
class ProgressCounter {
 public:
  ProgressCounter(const ProgressBar& bar, const std::optional<GrowthProgress>& share)
      : bar(bar), share(share), position(share ? share->start : 0) {}

  void count() {
    if (share && ++position < share->end) bar.updatePosition(position);
  }

  void announceExtension() const {
    if (share) bar.updateTitle(share->extensionTitle);
  }

 private:
  const ProgressBar& bar;
  std::optional<GrowthProgress> share;
  int position;
};

/// The first cell of all, at the lower left of its quadrant.
void stepSeedCorners(CellCorners& corners, const SurfaceStepper& stepper, const BaseCross& cross,
                     const SectionPoint& origin) {
  corners.place(kLowerLeft, PlacedCorner{origin, true});
  corners.place(kLowerRight, stepper.stepOnSurface(origin, cross.baseUp, cross.baseRight));

  // Past a right-angled crease, the plane square to `baseRight` holds the face instead of cutting
  // it. There, cut square to the lower side, as all later cells do.
  const SectionPoint& knee = corners.point[kLowerRight];
  const bool pastCrease =
      corners.onSurface[kLowerRight] && !stepper.cutsSurfaceAt(knee.point, cross.baseRight);
  const ON_3dVector normal = pastCrease ? unitized(knee.point - origin.point) : cross.baseRight;
  corners.place(kUpperRight, stepper.stepOnSurface(knee, normal, cross.baseUp));
  corners.place(kUpperLeft, stepper.stepOnSurface(origin, cross.baseRight, cross.baseUp));
}

UnfoldCell originCellOf(const GrowingQuadrant& quadrant, const BaseCross& cross,
                        const SectionPoint& origin) {
  UnfoldCell cell = quadrant.startCell(0, 0);
  CellCorners& corners = cell.corners;
  corners.edgeDirA = cross.towards(quadrant.roles.outerAcross);
  corners.edgeDirB = cross.towards(quadrant.roles.outerAlong);
  if (quadrant.roles.quadrantCode == kUpperRightQuadrant.quadrantCode) {
    stepSeedCorners(corners, quadrant.stepper, cross, origin);
  } else {
    // Even where the earlier quadrants left the surface at once, this one gets its start.
    corners.onSurface = corners.computed;
    quadrant.complete(cell);
  }
  return cell;
}

/// Adds cells to the last row until the surface ends, and makes all rows equally long.
void finishRow(GrowingQuadrant& quadrant) {
  const int row = quadrant.rowCount() - 1;
  const CellLine& rowInProgress = quadrant.rows[row];
  while (rowInProgress.back()->corners.touchesSurface(quadrant.roles.outerAlong) &&
         !quadrant.budget.isExhausted()) {
    UnfoldCell cell = quadrant.startCell(row, quadrant.rowLength(row));
    quadrant.complete(cell);
    quadrant.store(cell);
  }
  if (quadrant.rowLength(row) > quadrant.rowLength(0)) {
    padRowsToEqualLength(quadrant.rows);
  } else {
    quadrant.rows[row].resize(quadrant.rowLength(0));
  }
}

/// Beside the first cell of the last row that has surface on its outer side.
std::optional<UnfoldCell> firstCellOfNextRow(const GrowingQuadrant& quadrant) {
  const int row = quadrant.rowCount() - 1;
  for (int position = 0; position < quadrant.rowLength(row); ++position) {
    if (!quadrant.touchesSurface(row, position, quadrant.roles.outerAcross)) continue;
    UnfoldCell cell = quadrant.startCell(row + 1, position);
    quadrant.complete(cell);
    return cell;
  }
  return std::nullopt;
}

/// False when the budget ran out.
bool growQuadrant(GrowingQuadrant& quadrant, const UnfoldCell& originCell,
                  ProgressCounter progress) {
  for (std::optional first = originCell; first; first = firstCellOfNextRow(quadrant)) {
    progress.count();
    quadrant.store(*first);
    finishRow(quadrant);
    if (quadrant.budget.isExhausted()) return false;
  }

  progress.announceExtension();
  do {
    progress.count();
  } while (runExtensionCycle(quadrant));

  closeQuadrant(quadrant);
  return !quadrant.budget.isExhausted();
}

}  // namespace

std::optional<RowGrids> growQuadrantGrids(const SampleMesh& mesh, const FaceOutlines& outlines,
                                          const ON_3dPoint& referencePoint, const BaseCross& cross,
                                          double stepLength, const ProgressBar& progressBar) {
  GrowthBudget budget(mesh, stepLength);
  if (budget.isExhausted()) return std::nullopt;

  const SectionPoint origin = PointLocator(mesh).locateOnSampleMesh(referencePoint);
  const SurfaceStepper stepper(mesh, outlines, stepLength);
  RowGrids grids;
  for (const GrowthRules& rules : kGrowthRules) {
    progressBar.updateTitle(rules.title);
    GrowingQuadrant quadrant(rules, grids, stepper, budget);
    const UnfoldCell originCell = originCellOf(quadrant, cross, origin);
    if (!growQuadrant(quadrant, originCell, {progressBar, rules.progress})) return std::nullopt;
  }
  if (budget.isCoveredTwice(grids)) return std::nullopt;
  return grids;
}

}  // namespace flenvik::gridunfold
