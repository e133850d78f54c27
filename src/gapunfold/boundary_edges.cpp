/*
 * Passes the faces' edges to the unfolder loop by loop, skipping null faces. Nothing here removes
 * duplicates: with `unfoldSharedEdges`, an edge that two loops have is passed on for each.
 */
#include "gapunfold/boundary_edges.h"

#include "geometry/host_queries.h"
#include "geometry/shared_edge.h"

namespace flenvik {

void mapGapBoundaryEdges(const FaceList& faces, bool unfoldSharedEdges, SurfaceUnfolder& unfolder) {
  for (const auto& face : faces) {
    if (!face) continue;
    for (const FaceLoop& loop : loopsOf(*face)) {
      const bool skipShared = loop.outer && !unfoldSharedEdges;
      for (const auto& edge : loop.edges) {
        if (skipShared && isEdgeSharedWithSelection(*edge, faces, *loop.loop)) continue;
        unfolder.calculateEdgeBoundaryPoints(*edge);
      }
    }
  }
}

}  // namespace flenvik
