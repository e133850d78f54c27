// Corners beyond the surface, placed by continuing the neighbours' sides in space.

#pragma once

#include <optional>

#include "gridunfold/unfold_cell.h"

namespace flenvik::gridunfold {

/// A cell's corner `target`. It rests on both supporting neighbours only when `base` is next to
/// it. Nothing when there is neither.
std::optional<PlacedCorner> calcNextPoint_by_translation(const Neighbours& neighbours, Corner base,
                                                         Corner target);

PlacedCorner calcCornerOffSurface(Corner target, const UnfoldCell& vertical,
                                  const UnfoldCell& horizontal);

/// Slides `moved` along the line from `anchor`.
void setCornerAtStepDistance(const ON_3dPoint& anchor, ON_3dPoint& moved, double stepLength);

/// For each missing corner between two inherited ones, makes its more distorted side one step
/// long. No command needs this.
void respaceIsolatedMissingCorners(GrowingCell& growing, double stepLength);

}  // namespace flenvik::gridunfold
