#include "gridunfold/point_mapping.h"

#include "gridunfold/patch_inversion.h"

#include <tuple>

namespace flenvik::gridunfold {
namespace {

MappedPoint imageOf(const UnfoldCell& cell, double s, double t, double distance) {
  return {cell.flatPatch().pointAt(s, t), cell.surfacePatch().pointAt(s, t), distance};
}

/// Where a point beside the cell lies on the cell's patch carried on past its border, by at most
/// one more cell: the net stops short of a face's rim by up to a cell, and an edge there is drawn
/// at its true place rather than pulled in to the border. Nothing when the point is not on that
/// extension within `tolerance`, as beyond a crease or a bend.
std::optional<MappedPoint> beyondBorder(const ON_3dPoint& point, const UnfoldCell& cell,
                                        const PatchHit& border, double tolerance) {
  constexpr int kSteps = 12;
  constexpr double kFarthest = 1;  // Cells past the border.
  const Quad& q = cell.surfacePatch().corners;
  double s = border.s;
  double t = border.t;
  for (int step = 0; step < kSteps; ++step) {
    // Gauss-Newton steps towards the foot of the point, with the patch's slopes along s and t.
    const ON_3dVector alongS =
        (q[kUpperLeft] - q[kLowerLeft]) * (1 - t) + (q[kUpperRight] - q[kLowerRight]) * t;
    const ON_3dVector alongT =
        (q[kLowerRight] - q[kLowerLeft]) * (1 - s) + (q[kUpperRight] - q[kUpperLeft]) * s;
    const ON_3dVector miss = point - cell.surfacePatch().pointAt(s, t);
    const double ss = ON_DotProduct(alongS, alongS);
    const double st = ON_DotProduct(alongS, alongT);
    const double tt = ON_DotProduct(alongT, alongT);
    const double determinant = ss * tt - st * st;
    if (!(determinant > 0)) return std::nullopt;
    const double bs = ON_DotProduct(alongS, miss);
    const double bt = ON_DotProduct(alongT, miss);
    s += (tt * bs - st * bt) / determinant;
    t += (ss * bt - st * bs) / determinant;
  }
  const bool inReach =
      s >= -kFarthest && s <= 1 + kFarthest && t >= -kFarthest && t <= 1 + kFarthest;
  const double distance = cell.surfacePatch().pointAt(s, t).DistanceTo(point);
  if (!inReach || !(distance < tolerance) || distance >= border.distance) return std::nullopt;
  return imageOf(cell, s, t, distance);
}

}  // namespace

std::optional<MappedPoint> PointMapper::mapPointThroughCells(const ON_3dPoint& point,
                                                             const ON_3dVector& normal) {
  std::optional<MappedPoint> best;
  const UnfoldCell* nearest = nullptr;
  PatchHit nearestHit;
  for (const CellPatchGrid& grid : cellPatchGrids) {
    for (const UnfoldCell* cell : grid.cellsNear(point)) {
      if (--searchesLeft < 0) return std::nullopt;
      const PatchHit hit = invertOnCellPatch(point, normal, *cell, tolerance);
      if (hit.exact) return imageOf(*cell, hit.s, hit.t, hit.distance);
      if (hit.distance < (best ? best->distance : kFarAway)) {
        best = imageOf(*cell, hit.s, hit.t, hit.distance);
        std::tie(nearest, nearestHit) = std::pair(cell, hit);
      }
    }
  }
  if (best && best->distance > tolerance) {
    if (const auto beyond = beyondBorder(point, *nearest, nearestHit, tolerance)) return beyond;
  }
  if (best) return best;

  best = mapPointFallback(point);
  if (best) best->onPatch = point;
  return best;
}

std::optional<MappedPoint> PointMapper::mapPointFallback(const ON_3dPoint& point) {
  std::optional<MappedPoint> best;
  for (const CellPatchGrid& grid : cellPatchGrids) {
    if (!grid.box.IsPointIn(point)) continue;
    for (const UnfoldCell* cell : grid.cellsNear(point)) {
      const auto& [samples, params] = samplesOf(*cell);
      for (size_t k = 0; k < samples.size(); ++k) {
        const double distance = samples[k].DistanceTo(point);
        if (!best || distance < best->distance) {
          best = imageOf(*cell, params[k].x, params[k].y, distance);
        }
      }
    }
  }
  return best;
}

const PointMapper::CellSamples& PointMapper::samplesOf(const UnfoldCell& cell) {
  constexpr int kDivisions = 100;
  CellSamples& samples = sampledCells[&cell];
  if (!samples.patchSamples.empty()) return samples;

  const BilinearPatch patch = cell.surfacePatch();
  for (int i = 0; i <= kDivisions; ++i) {
    for (int j = 0; j <= kDivisions; ++j) {
      const ON_2dPoint st(1.0 * i / kDivisions, 1.0 * j / kDivisions);
      samples.patchSamples.push_back(patch.pointAt(st.x, st.y));
      samples.patchSampleParams.push_back(st);
    }
  }
  return samples;
}

}  // namespace flenvik::gridunfold
