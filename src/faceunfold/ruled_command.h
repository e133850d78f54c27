// The "Flatten Ruled Surfaces" command.

#pragma once

#include "geometry/unfold_options.h"
#include "host/application.h"

namespace flenvik {

/// Flattens two or more ruled faces one by one, joins the pieces along the edges that they share
/// and draws them as one sketch. Any other selection gets a message box, and so do pieces that
/// would overlap once laid side by side; every other failure is quiet. Leaves the last face's
/// middle in `options.referencePoint`. True when it drew the sketch.
bool checkRuledAndUnfold(HostApp& app, const FaceList& faces, UnfoldOptions& options);

}  // namespace flenvik
