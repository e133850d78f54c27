// Faces that close on themselves. Their grid is open, so the seam appears on both of its sides.

#include <algorithm>

#include "faceunfold/edge_sampling.h"
#include "faceunfold/seam_lines.h"
#include "faceunfold/surface_unfolder.h"
#include "geometry/chains.h"

namespace flenvik {
namespace {

/// How far apart two ends of a chain may be.
double meetingTolerance(HostCurve* seamCurve, double faceTolerance) {
  constexpr int kSeamSteps = 100;
  constexpr double kSeamShare = 0.005;
  if (!seamCurve) return faceTolerance;
  return kSeamShare * polylineLength(sampleCurve(*seamCurve, endParamsOf(*seamCurve), kSeamSteps));
}

}  // namespace

/// A sphere's zone or a pipe elbow.
bool SurfaceUnfolder::unfoldBand(Closure closure) {
  closedDirection = closure;
  // The grid's box, which is the face's: the surface's range can be wider, on a torus face in
  // both directions, and seam lines at its ends would lie off the grid.
  seamDomain = uvBounds;
  // Not widened: only on a grid line does the seam keep its length.
  if (!layOutGrid(uvBounds)) return false;

  for (int i = 0; i < std::ssize(loopPolylines); ++i) {
    if (std::ranges::binary_search(outerLoopIndices, i)) continue;
    for (const Polyline& edge : loopPolylines[i]) mapToFlat(edge);
  }
  mapClosedOuterLoop();
  return true;
}

void SurfaceUnfolder::mapClosedOuterLoop() {
  constexpr int kSeamSteps = 20;
  const double chainTolerance = meetingTolerance(seamCurve.get(), tolerance());

  // The holes are drawn already, but one that lies across the seam interrupts the seam lines. Each
  // loop is snapped on its own, so that an edge along the seam takes its side from the next edge
  // of its own loop and not from another loop.
  std::vector<UvPolyline> boundary;
  int outerLoops = 0;
  for (const FaceLoop& loop : loopsOf(*face)) {
    std::vector<Polyline> chain = sampleLoop(loop);
    orientPolylineChain(chain, chainTolerance);
    for (const UvPolyline& part : splitAtSeam(chain)) {
      if (loop.outer) mapUVPolylineToFlat(part);
      boundary.push_back(part);
    }
    if (loop.outer) ++outerLoops;
  }

  if (outerLoops != 2) return;
  for (const UvPolyline& line : seamLines({closedDirection, seamDomain}, boundary, kSeamSteps)) {
    mapUVPolylineToFlat(line);
  }
}

std::vector<UvPolyline> SurfaceUnfolder::splitAtSeam(const std::vector<Polyline>& chain) const {
  std::vector<UvPolyline> parts;
  parts.reserve(chain.size());
  for (const Polyline& edge : chain) parts.push_back(sampleGrid->chart().uvPolylineOf(edge));
  snapBoundaryCurves({closedDirection, seamDomain}, parts);
  return parts;
}

void SurfaceUnfolder::mapUVPolylineToFlat(const UvPolyline& polyline) {
  unfoldedCurves.push_back(sampleGrid->mapUVPolylineThroughGrid(polyline));
}

}  // namespace flenvik
