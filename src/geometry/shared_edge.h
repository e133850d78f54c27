#pragma once

#include "geometry/host_queries.h"
#include "geometry/unfold_options.h"

namespace flenvik {

/// Whether a loop of `faces` other than `ownLoop` holds this edge, or a twin of it: an edge with
/// the same ends whose middle lies on it. Faces that were never sewn together have such twins.
bool isEdgeSharedWithSelection(HostEdge& edge, const FaceList& faces, const HostLoop& ownLoop);

}  // namespace flenvik
