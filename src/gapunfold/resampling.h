#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gapunfold/section_grid.h"
#include "gapunfold/tessellation.h"

namespace flenvik {

/// The surface and the point are in the coordinates of the best-fit frame.
struct FittedSurface {
  std::unique_ptr<ON_NurbsSurface> surface;
  ON_3dPoint nearestPoint;  ///< Of the grid nodes on the mesh, the one nearest its centroid.
  ON_Xform worldToFrame;
  std::vector<ON_2dPoint> meshParameters;  ///< Where the mesh's vertices lie over the surface.
};

/// Samples the mesh on 101 x 101 nodes over its best-fit plane, reaching a step past it on every
/// side, fills the nodes that miss it, and fits one surface through them all. The pieces are moved
/// into the frame and stay there. Nothing when there are no triangles, when no node meets the mesh,
/// when the fit fails, or when the mesh is no height field that the grid can follow, so that the
/// surface does not stand for it.
std::optional<FittedSurface> buildSectionGrid(MeshPieces& pieces,
                                              const FaceTriangles& faceTriangles);

/// Fills every empty node of a grid that has a valid one.
void completeGrid(SectionGrid& grid);

}  // namespace flenvik
