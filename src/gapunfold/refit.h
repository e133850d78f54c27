#pragma once

#include <memory>

#include "gapunfold/section_grid.h"

namespace flenvik {

/// The bicubic surface through the points of a completed grid. Its direction 0 runs from row to
/// row. Null when the fit fails.
std::unique_ptr<ON_NurbsSurface> refitGrid(const SectionGrid& grid);

}  // namespace flenvik
