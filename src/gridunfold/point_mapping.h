// Carrying a point of the faces into the plane.

#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "gridunfold/cell_patches.h"

namespace flenvik::gridunfold {

struct MappedPoint {
  ON_3dPoint flat;
  ON_3dPoint onPatch;  ///< The point of the net that stands for the given one.
  double distance;     ///< As the search reported it.
};

class PointMapper {
 public:
  PointMapper() = default;
  PointMapper(std::vector<CellPatchGrid> cellPatchGrids, double tolerance)
      : cellPatchGrids(std::move(cellPatchGrids)), tolerance(tolerance) {}

  /// Through the nearest cell, keeping to the plane with that normal. Nothing when the point is
  /// farther than 1.1 radii from every cell's centre, as the very tip of a sharp corner may be.
  std::optional<MappedPoint> mapPointThroughCells(const ON_3dPoint& point,
                                                  const ON_3dVector& normal);

  /// Through the nearest of 101 x 101 samples of each near cell. It reaches no farther.
  std::optional<MappedPoint> mapPointFallback(const ON_3dPoint& point);

 private:
  struct CellSamples {
    Polyline patchSamples;
    UvPolyline patchSampleParams;
  };

  const CellSamples& samplesOf(const UnfoldCell& cell);

  std::vector<CellPatchGrid> cellPatchGrids;
  double tolerance = 0;
  std::unordered_map<const UnfoldCell*, CellSamples> sampledCells;
};

}  // namespace flenvik::gridunfold
