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

/// One step along a base direction, in the normal section that holds it.
PlacedCorner stepTowards(Side side, const SectionPoint& from, const SurfaceStepper& stepper,
                         const BaseCross& cross) {
  const ON_3dVector& normal = isHorizontal(side) ? cross.baseRight : cross.baseUp;
  return stepper.stepOnSurface(from, normal, cross.towards(side));
}

/// Moves a start that is within a step of the faces' rim away from it. A base line there would be
/// steered all along by extrapolated corners, which leave a curved surface and twist the net. A
/// pick clear of the rim is the start itself.
SectionPoint clearOfRim(SectionPoint start, const SurfaceStepper& stepper, const BaseCross& cross) {
  constexpr int kStepsInwards = 2;  // From the rim itself, one would leave a neighbour right on it.
  for (const Side side : {Side::kRight, Side::kLeft, Side::kUpper, Side::kLower}) {
    if (stepTowards(side, start, stepper, cross).onSurface) continue;
    for (int k = 0; k < kStepsInwards; ++k) {
      const PlacedCorner inwards = stepTowards(opposite(side), start, stepper, cross);
      if (inwards.onSurface) start = inwards.where;
    }
  }
  return start;
}

/// The first cell of all, at the lower left of its quadrant.
void stepSeedCorners(CellCorners& corners, const SurfaceStepper& stepper, const BaseCross& cross,
                     const SectionPoint& origin) {
  corners.place(kLowerLeft, PlacedCorner{origin, true});
  corners.place(kLowerRight, stepTowards(Side::kRight, origin, stepper, cross));
  corners.place(kUpperLeft, stepTowards(Side::kUpper, origin, stepper, cross));

  // Past a right-angled crease, the plane square to `baseRight` holds the face instead of cutting
  // it. There, cut square to the lower side, as all later cells do.
  const SectionPoint knee = corners.sectionPoint(kLowerRight);
  const bool pastCrease =
      corners.onSurface[kLowerRight] && !stepper.cutsSurfaceAt(knee.point, cross.baseRight);
  const ON_3dVector normal = pastCrease ? unitized(knee.point - origin.point) : cross.baseRight;
  corners.place(kUpperRight, stepper.stepOnSurface(knee, normal, cross.baseUp));
}

GrowingCell originCellOf(const GrowingQuadrant& quadrant, const BaseCross& cross,
                         const SectionPoint& origin) {
  GrowingCell growing = quadrant.startCell(0, 0);
  growing.edgeDirA = cross.towards(quadrant.roles.outerAcross);
  growing.edgeDirB = cross.towards(quadrant.roles.outerAlong);
  CellCorners& corners = growing.cell.corners;
  if (quadrant.roles.quadrantCode == kUpperRightQuadrant.quadrantCode) {
    stepSeedCorners(corners, quadrant.stepper, cross, origin);
  } else {
    // Even where the earlier quadrants left the surface at once, this one gets its start: its
    // copied corners count as on the surface. One that no step had placed stays to be computed.
    corners.onSurface = corners.computed;
    quadrant.complete(growing);
  }
  return growing;
}

/// Adds cells to the last row until the surface ends, and makes all rows equally long.
void finishRow(GrowingQuadrant& quadrant) {
  const int row = quadrant.rowCount() - 1;
  const CellLine& rowInProgress = quadrant.rows[row];
  while (rowInProgress.back()->corners.touchesSurface(quadrant.roles.outerAlong) &&
         !quadrant.budget.isExhausted()) {
    GrowingCell growing = quadrant.startCell(row, quadrant.rowLength(row));
    quadrant.complete(growing);
    quadrant.store(growing);
  }
  if (quadrant.rowLength(row) > quadrant.rowLength(0)) {
    padRowsToEqualLength(quadrant.rows);
  } else {
    quadrant.rows[row].resize(quadrant.rowLength(0));
  }
}

/// Beside the first cell of the last row that has surface on its outer side.
std::optional<GrowingCell> firstCellOfNextRow(const GrowingQuadrant& quadrant) {
  const int row = quadrant.rowCount() - 1;
  for (int position = 0; position < quadrant.rowLength(row); ++position) {
    if (!quadrant.touchesSurface(row, position, quadrant.roles.outerAcross)) continue;
    GrowingCell growing = quadrant.startCell(row + 1, position);
    quadrant.complete(growing);
    return growing;
  }
  return std::nullopt;
}

/// False when the budget ran out.
bool growQuadrant(GrowingQuadrant& quadrant, const GrowingCell& originCell,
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

  const SurfaceStepper stepper(mesh, outlines, stepLength);
  const SectionPoint origin =
      clearOfRim(PointLocator(mesh).locateOnSampleMesh(referencePoint), stepper, cross);
  RowGrids grids;
  for (const GrowthRules& rules : kGrowthRules) {
    progressBar.updateTitle(rules.title);
    budget.startQuadrant();
    GrowingQuadrant quadrant(rules, grids, stepper, budget);
    const GrowingCell originCell = originCellOf(quadrant, cross, origin);
    if (!growQuadrant(quadrant, originCell, {progressBar, rules.progress})) return std::nullopt;
  }
  if (budget.isCoveredTwice(grids)) return std::nullopt;
  return grids;
}

}  // namespace flenvik::gridunfold
