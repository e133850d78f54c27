#pragma once

#include "geometry/points.h"
#include "gridunfold/cell_layout.h"

namespace flenvik::gridunfold {

/// Four points, indexed by Corner.
using Quad = std::array<ON_3dPoint, 4>;

/// The patch through four corners, over the unit square: s runs upwards and t to the right.
struct BilinearPatch {
  ON_3dPoint pointAt(double s, double t) const {
    const ON_3dPoint left = corners[kLowerLeft] * (1 - s) + corners[kUpperLeft] * s;
    const ON_3dPoint right = corners[kLowerRight] * (1 - s) + corners[kUpperRight] * s;
    return left * (1 - t) + right * t;
  }

  Quad corners;
};

}  // namespace flenvik::gridunfold
