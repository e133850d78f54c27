#pragma once

#include "faceunfold/surface_unfolder.h"

namespace flenvik {

/// Maps the faces' edges into the unfolder's pattern. Without `unfoldSharedEdges`, an outer edge
/// that another loop of the faces also has is left out; the edges of holes never are.
void mapGapBoundaryEdges(const FaceList& faces, bool unfoldSharedEdges, SurfaceUnfolder& unfolder);

}  // namespace flenvik
