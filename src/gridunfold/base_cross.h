// The two lines through the reference point from which the net grows, and its step.

#pragma once

#include <optional>

#include "gridunfold/cell_layout.h"
#include "gridunfold/sample_mesh.h"

namespace flenvik::gridunfold {

struct BaseCross {
  const ON_3dVector& towards(Side side) const;

  /// In the tangent plane; unit vectors if the main direction is one.
  ON_3dVector baseUp, baseDown, baseLeft, baseRight;

  /// The normal sections along the reference direction and across it.
  SectionLines verticalLines, horizontalLines;
};

/// Nothing when the reference direction is too short, or has no share in the tangent plane.
std::optional<BaseCross> buildBaseLines(const SampleMesh& mesh, const ON_3dPoint& referencePoint,
                                        const ON_3dVector& referenceDirection,
                                        const ON_3dVector& mainDirection);

/// The shorter base section, divided by `stepNumber`; 0 unless that is positive.
/// Mesh edges that lie in a base plane count once: their ends match within a share of `tolerance`.
double computeStepLength(const BaseCross& cross, int stepNumber, double tolerance);

}  // namespace flenvik::gridunfold
