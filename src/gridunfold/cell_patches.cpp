#include "gridunfold/cell_patches.h"

#include <algorithm>
#include <cmath>

namespace flenvik::gridunfold {
namespace {

constexpr double kReachShare = 1.1;

/// Made anew whenever it is needed, from the corners that squaring left as they were grown: a
/// run has up to millions of cells, and looks for those near a few hundred points.
struct Ball {
  explicit Ball(const Quad& quad) : centre(meanOf(quad)) {
    // The root of the largest square is the largest length, where that square is so far above
    // the plain range's lower end that no square below the range comes near it.
    constexpr double kLeastSureSquare = 1e-270;
    constexpr double kMostPlainSquare = 1e280;
    double mostSquared = 0;
    for (const ON_3dPoint& corner : quad) {
      mostSquared = std::max(mostSquared, (corner - centre).LengthSquared());
    }
    if (mostSquared > kLeastSureSquare && mostSquared < kMostPlainSquare) {
      radius = std::sqrt(mostSquared);
      return;
    }
    for (const ON_3dPoint& corner : quad) radius = std::max(radius, centre.DistanceTo(corner));
  }

  static ON_3dPoint meanOf(const Quad& quad) {
    return (quad[kLowerLeft] + quad[kLowerRight] + quad[kUpperLeft] + quad[kUpperRight]) / 4;
  }

  /// Enlarged by a tenth.
  bool holds(const ON_3dPoint& point) const {
    return centre.DistanceTo(point) < kReachShare * radius;
  }

  ON_3dPoint centre;
  double radius = 0;
};

CellPatchGrid::Reach reachOf(const Quad& quad) {
  const ON_3dPoint centre = Ball::meanOf(quad);
  double mostSquared = 0;
  for (const ON_3dPoint& corner : quad) {
    mostSquared = std::max(mostSquared, (corner - centre).LengthSquared());
  }
  return {centre.x, centre.y, centre.z, mostSquared};
}

/// `Ball(cell.quad()).holds(point)`, with `reach` that of the cell. Most cells that are asked lie
/// far from the point, and the squares of the distances tell so without a root. Where a length is
/// the plain root of its square, as it is between these bounds, rounding moves neither side of the
/// test by a billionth.
bool ballHolds(const CellPatchGrid::Reach& reach, const UnfoldCell& cell, const ON_3dPoint& point) {
  constexpr double kLeastPlainSquare = 1e-280;
  constexpr double kMostPlainSquare = 1e280;
  constexpr double kSureShare = 1 + 1e-9;
  const double squared = (point - ON_3dPoint(reach.x, reach.y, reach.z)).LengthSquared();
  const bool plain = reach.mostSquared > kLeastPlainSquare && squared < kMostPlainSquare;
  if (plain && squared > kReachShare * kReachShare * reach.mostSquared * kSureShare) return false;
  return Ball(cell.quad()).holds(point);
}

/// A corner's end of the patch's domain in s and in t: 0 or 1.
std::pair<int, int> domainEndsAt(Corner corner) {
  return {horizontalSideAt(corner) == Side::kUpper, verticalSideAt(corner) == Side::kRight};
}

bool hasCorners(const ON_Surface& patch, const Quad& quad, double tolerance) {
  constexpr double kSameCornerShare = 10;  // Of the engine's tolerance: 1e-4 at half a metre.
  const double sameCorner = kSameCornerShare * tolerance;
  return std::ranges::all_of(kCorners, [&](Corner corner) {
    const auto [s, t] = domainEndsAt(corner);
    const ON_3dPoint point = patch.PointAt(patch.Domain(0)[s], patch.Domain(1)[t]);
    return point.DistanceTo(quad[corner]) <= sameCorner;
  });
}

CellPatchGrid buildGridCellPatches(CellGrid& grid, const ProgressBar& progressBar) {
  constexpr int kFirstPosition = 180;
  constexpr double kMarginShare = 0.01;

  size_t places = 0;
  for (const CellLine& column : grid) places += column.size();
  CellPatchGrid patches;
  patches.reserve(places);
  int position = kFirstPosition;
  for (const CellLine& column : grid) {
    for (size_t k = 0; k < column.size(); ++k) {
      if (k + kPrefetchDistance < column.size()) prefetchCell(column[k + kPrefetchDistance]);
      if (position + 1 < ProgressBar::kLastPosition) progressBar.updatePosition(++position);
      const UnfoldCell* cell = column[k];
      if (cell && cell->flattened) patches.add(*cell);
    }
  }
  if (patches.box.IsValid()) {
    const ON_3dVector margin = kMarginShare * patches.box.Diagonal();
    patches.box = ON_BoundingBox(patches.box.m_min - margin, patches.box.m_max + margin);
  }
  return patches;
}

}  // namespace

void CellPatchGrid::reserve(size_t cellCount) {
  cells.reserve(cellCount);
  runReach.reserve(cellCount / kRunLength + 1);
  groupReach.reserve(cellCount / (kRunLength * kRunsInGroup) + 1);
}

void CellPatchGrid::add(const UnfoldCell& cell) {
  const Quad quad = cell.quad();
  const Ball ball(quad);
  for (const ON_3dPoint& corner : quad) box.Set(corner, true);

  if (cells.size() % kRunLength == 0) {
    if (runReach.size() % kRunsInGroup == 0) groupReach.emplace_back();
    runReach.emplace_back();
  }
  const ON_3dVector reach = kReachShare * ball.radius * ON_3dVector(1, 1, 1);
  for (ON_BoundingBox* box : {&runReach.back(), &groupReach.back()}) {
    box->Set(ball.centre - reach, true);
    box->Set(ball.centre + reach, true);
  }
  cells.push_back(&cell);
  reaches.reset();
}

const CellPatchGrid::Reach* CellPatchGrid::reachesOfRun(size_t run) const {
  if (!reaches) {
    reaches = std::make_unique_for_overwrite<Reach[]>(cells.size());
    runHasReaches.assign(runReach.size(), false);
  }
  const size_t first = run * kRunLength;
  if (!runHasReaches[run]) {
    const size_t end = std::min(cells.size(), first + kRunLength);
    for (size_t k = first; k < end; ++k) {
      if (k + kPrefetchDistance < end) prefetchCell(cells[k + kPrefetchDistance]);
      reaches[k] = reachOf(cells[k]->quad());
    }
    runHasReaches[run] = true;
  }
  return &reaches[first];
}

std::vector<const UnfoldCell*> CellPatchGrid::cellsNear(const ON_3dPoint& point) const {
  std::vector<const UnfoldCell*> found;
  for (size_t group = 0; group < groupReach.size(); ++group) {
    if (!groupReach[group].IsPointIn(point)) continue;
    const size_t endRun = std::min(runReach.size(), (group + 1) * kRunsInGroup);
    for (size_t run = group * kRunsInGroup; run < endRun; ++run) {
      if (!runReach[run].IsPointIn(point)) continue;
      const Reach* runReaches = reachesOfRun(run);
      const size_t first = run * kRunLength;
      const size_t end = std::min(cells.size(), first + kRunLength);
      for (size_t k = first; k < end; ++k) {
        if (ballHolds(runReaches[k - first], *cells[k], point)) found.push_back(cells[k]);
      }
    }
  }
  return found;
}

std::vector<CellPatchGrid> buildCellPatches(ColumnGrids& grids, const ProgressBar& progressBar) {
  const std::pair<WideStringView, CellGrid&> quadrants[] = {
      {OLESTR("Create the First Jacobian Matrix"), grids.upperRightColumns},
      {OLESTR("Create the Second Jacobian Matrix"), grids.lowerRightColumns},
      {OLESTR("Create the Thrid Jacobian Matrix"), grids.lowerLeftColumns},
      {OLESTR("Combine the Matrix"), grids.upperLeftColumns}};

  std::vector<CellPatchGrid> patchGrids;
  for (const auto& [title, grid] : quadrants) {
    progressBar.updateTitle(title);
    patchGrids.push_back(buildGridCellPatches(grid, progressBar));
  }
  return patchGrids;
}

ON_NurbsSurface buildCellSurfacePatch(const UnfoldCell& cell) {
  ON_NurbsSurface patch(3, false, 2, 2, 2, 2);
  for (const Corner corner : kCorners) {
    const auto [s, t] = domainEndsAt(corner);
    patch.SetCV(s, t, cell.corners[corner]);
  }
  for (const int direction : {0, 1}) {
    patch.SetKnot(direction, 0, 0);
    patch.SetKnot(direction, 1, 1);
  }
  return patch;
}

bool flatPatchMatchesCell(const ON_Surface& patch, const UnfoldCell& cell, double tolerance) {
  return hasCorners(patch, cell.flatPatch().corners, tolerance);
}

bool surfacePatchMatchesCell(const ON_Surface& patch, const UnfoldCell& cell, double tolerance) {
  return hasCorners(patch, cell.quad(), tolerance);
}

}  // namespace flenvik::gridunfold
