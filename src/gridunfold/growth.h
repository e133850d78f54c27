// Draping a net of nearly square cells over the sample mesh, outwards from the reference point.

#pragma once

#include <optional>

#include "geometry/progress_bar.h"
#include "gridunfold/base_cross.h"
#include "gridunfold/cell_grid.h"
#include "gridunfold/face_regions.h"

namespace flenvik::gridunfold {

/// The net starts at the reference point, or just inside if that is on the rim, and reaches a
/// little beyond the faces. Nothing when it could only give a false pattern: the step is too fine,
/// or the surface closes on itself (see GrowthBudget).
std::optional<RowGrids> growQuadrantGrids(const SampleMesh& mesh, const FaceOutlines& outlines,
                                          const ON_3dPoint& referencePoint, const BaseCross& cross,
                                          double stepLength, const ProgressBar& progressBar);

}  // namespace flenvik::gridunfold
