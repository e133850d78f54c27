#pragma once

#include <optional>

#include "gapunfold/tessellation.h"

namespace flenvik {

/// A frame at the centroid of a mesh's corners. They spread most along x and least along z. Which
/// way each axis points is not defined.
struct BestFitFrame {
  ON_Xform worldToFrame;
  ON_3dPoint centroid;  ///< In the model.
};

/// A corner counts once for each triangle that has it. Nothing when there are no triangles, or when
/// their corners single out no two axes.
std::optional<BestFitFrame> bestFitFrame(const FaceTriangles& faceTriangles);

}  // namespace flenvik
