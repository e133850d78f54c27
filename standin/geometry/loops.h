#pragma once

#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <vector>

#include "standin/geometry/projector.h"

namespace standin {

/// Edges head to tail, each oriented so that the face lies to its left in (u, v).
struct EdgeChain {
  std::vector<TopoDS_Edge> edges;
  bool outer = false;
};

/// The face's boundary as the host sees it: without the seams and the degenerate edges that the
/// kernel needs to close its wires in (u, v).
std::vector<EdgeChain> boundaryChains(const TopoDS_Face& face, const SurfaceDomain& domain);

}  // namespace standin
