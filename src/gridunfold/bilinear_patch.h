#pragma once

#include "geometry/points.h"
#include "gridunfold/cell_layout.h"

namespace flenvik::gridunfold {

/// Four points, indexed by Corner.
using Quad = std::array<ON_3dPoint, 4>;

/// The patch through four corners, over the unit square: s runs upwards and t to the right.
struct BilinearPatch {
  /// The line of constant s, from t = 0 to t = 1.
  struct Row {
    ON_3dPoint left;
    ON_3dPoint right;

    ON_3dPoint pointAt(double t) const { return left * (1 - t) + right * t; }
  };

  Row rowAt(double s) const {
    return {corners[kLowerLeft] * (1 - s) + corners[kUpperLeft] * s,
            corners[kLowerRight] * (1 - s) + corners[kUpperRight] * s};
  }
  ON_3dPoint pointAt(double s, double t) const { return rowAt(s).pointAt(t); }

  Quad corners;
};

}  // namespace flenvik::gridunfold
