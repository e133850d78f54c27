// Flattening several faces together, under the host's progress bar.

#pragma once

#include <vector>

#include "geometry/curve_pair_record.h"
#include "geometry/unfold_options.h"
#include "host/application.h"

namespace flenvik {

/// Draws the pattern into a new sketch. False, with nothing drawn, when the faces cannot be
/// unfolded; also when the host does not take the sketch.
bool unfoldFacesOnGrid(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options);

/// Draws nothing, but appends the curves to `groups`: a group for each loop, then one for each
/// selected edge or curve. Lowers `shortestLength` to that of the shortest curve longer than a
/// tenth of the engine's tolerance.
bool unfoldFacesToCurveRecords(HostApp& app, const UnfoldSelection& selection,
                               UnfoldOptions& options, std::vector<CurveRecordLoop>& groups,
                               double& shortestLength);

}  // namespace flenvik
