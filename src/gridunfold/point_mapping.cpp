#include "gridunfold/point_mapping.h"

#include "gridunfold/patch_inversion.h"

namespace flenvik::gridunfold {
namespace {

MappedPoint imageOf(const UnfoldCell& cell, double s, double t, double distance) {
  return {cell.flatPatch().pointAt(s, t), cell.surfacePatch().pointAt(s, t), distance};
}

}  // namespace

std::optional<MappedPoint> PointMapper::mapPointThroughCells(const ON_3dPoint& point,
                                                             const ON_3dVector& normal) {
  std::optional<MappedPoint> best;
  for (const CellPatchGrid& grid : cellPatchGrids) {
    for (const UnfoldCell* cell : grid.cellsNear(point)) {
      const PatchHit hit = invertOnCellPatch(point, normal, *cell, tolerance);
      if (hit.exact) return imageOf(*cell, hit.s, hit.t, hit.distance);
      if (hit.distance < (best ? best->distance : kFarAway)) {
        best = imageOf(*cell, hit.s, hit.t, hit.distance);
      }
    }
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
