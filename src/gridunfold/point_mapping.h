// Carrying a point of the faces into the plane.

#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "geometry/run_limits.h"
#include "gridunfold/cell_patches.h"

namespace flenvik::gridunfold {

struct MappedPoint {
  ON_3dPoint flat;
  ON_3dPoint onPatch;  ///< The point of the net that stands for the given one.
  double distance;     ///< As the search reported it.
};

class PointMapper {
 public:
  /// A cell's search takes about 160 us on one core, and the searches may take half of what a run
  /// may spend: the growth's budget counts the cells alone. Where the net lies over itself many
  /// layers deep, a point beside it has hundreds of cells to search.
  static constexpr int64_t kMostSearches = static_cast<int64_t>(kMostRunSeconds / 2 / 160e-6);

  PointMapper() = default;
  PointMapper(std::vector<CellPatchGrid> cellPatchGrids, double tolerance,
              int64_t mostSearches = kMostSearches)
      : cellPatchGrids(std::move(cellPatchGrids)),
        tolerance(tolerance),
        searchesLeft(mostSearches) {}

  /// Through the nearest cell, keeping to the plane with that normal. Nothing when the point is
  /// farther than 1.1 radii from every cell's centre, as the very tip of a sharp corner may be, or
  /// once the searches have run out.
  std::optional<MappedPoint> mapPointThroughCells(const ON_3dPoint& point,
                                                  const ON_3dVector& normal);

  /// Whether a point went unmapped because the searches ran out.
  bool isOutOfSearches() const { return searchesLeft < 0; }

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
  int64_t searchesLeft = kMostSearches;
  std::unordered_map<const UnfoldCell*, CellSamples> sampledCells;
};

}  // namespace flenvik::gridunfold
