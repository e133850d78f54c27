// The "Unfold Surface" command.

#pragma once

#include "geometry/unfold_options.h"
#include "host/application.h"

namespace flenvik {

/// Flattens the selected faces into a new sketch in the XY plane, together with the selected edges
/// and curves. Every call takes the next run number for the sketch's name. False when there were
/// faces but no whole sketch came of them; the user is not told.
bool unfoldSurfaces(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options);

}  // namespace flenvik
