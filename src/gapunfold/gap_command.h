#pragma once

#include "geometry/unfold_options.h"
#include "host/application.h"

namespace flenvik {

/// Flattens faces that need not touch. One surface is fitted over them and their gaps, that surface
/// is laid flat, and the faces' edges are drawn on it. The faces must form a gentle height field
/// over their best-fit plane.
///
/// An edge between two of the faces is drawn, once for each, only with `unfoldSharedEdges`.
/// Overwrites the options' grid, step number, placement and reference point. False when no sketch
/// was drawn; the user is not told.
bool unfoldGapSurfaces(HostApp& app, const FaceList& faces, UnfoldOptions& options,
                       bool unfoldSharedEdges);

}  // namespace flenvik
