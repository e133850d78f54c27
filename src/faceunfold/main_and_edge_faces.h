// An older command for several pieces, which no menu item starts.

#pragma once

#include "geometry/unfold_options.h"
#include "host/application.h"

namespace flenvik {

/// Flattens `selection.faces` as one piece and each of `selection.secondFaces` as another, and
/// draws them into one sketch, each in its own frame. Numbers the run in `options`, and changes its
/// grid and seed for the faces that are flattened alone. True when it drew the sketch.
bool unfoldMainAndEdgeFaces(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options);

}  // namespace flenvik
