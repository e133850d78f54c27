/*
 * Flattens a torus face through a grid over the host's parameters. The boundary is turned into (u,
 * v) chains cut at the seam of u, and the chains are mapped through the grid into records, which
 * are drawn at the end. A face closed in v is handed to unfoldBand before any of this.
 */
#include "faceunfold/curved_boundary.h"
#include "faceunfold/seam_lines.h"
#include "faceunfold/surface_unfolder.h"
#include "faceunfold/torus_seam.h"
#include "geometry/chains.h"

namespace flenvik {
namespace {

bool checkTorusBoundary(const TorusParams& torus, const PolylineLoops& boundary) {
  const auto centroid = boundaryCentroid(boundary);
  if (!centroid) return false;
  // Height along the axis does not count: a centroid 30 out from the axis and 40 above the mid
  // plane is measured as 30.
  const ON_3dPoint inMidPlane = ON_Plane(torus.centre, torus.axis).ClosestPointTo(*centroid);
  return inMidPlane.DistanceTo(torus.centre) >= kOffCentreShare * torus.majorRadius;
}

// The loop is a copy because its edges are turned head to tail, which the seam step relies on. One
// edge may yield several parts, so positions no longer match the loop's.
std::vector<UvPolyline> parameterLoop(const SurfaceChart& chart, std::vector<Polyline> loop,
                                      const ON_Interval& uRange, double tolerance) {
  orientPolylineChain(loop, tolerance);
  std::vector<UvPolyline> parts;
  for (const Polyline& edge : loop) {
    std::ranges::move(splitAtUSeam(chart.uvPolylineOf(edge), uRange), std::back_inserter(parts));
  }
  moveSeamEdgesToTheirNeighbours(parts);
  return parts;
}

CurveRecordLoop recordsOf(const SampleGrid& grid, const std::vector<UvPolyline>& polylines) {
  CurveRecordLoop records;
  for (const UvPolyline& polyline : polylines) {
    // The model side stays empty, since a part need not be a whole edge.
    records.emplace_back(Polyline{}, grid.mapUVPolylineThroughGrid(polyline));
  }
  return records;
}

}  // namespace

bool SurfaceUnfolder::unfoldTorus() {
  constexpr int kSeamSteps = 50;
  if (!checkTorusBoundary(torusParamsOf(*surface), loopPolylines)) return false;
  const auto closure = closureOfBox(*surface, uvBounds);
  if (!closure) return false;
  if (closure == Closure::kInV) return unfoldBand(Closure::kInV);

  closedDirection = *closure;
  seamDomain = uvBounds;
  if (!layOutGrid(widenUVBounds(uvBounds))) return false;

  std::vector<UvPolyline> boundary;
  for (const auto& loop : loopPolylines) {
    // tolerance() takes in the grid's extent, so the grid has to exist by now.
    const auto parts = parameterLoop(sampleGrid->chart(), loop, uvBounds.u, tolerance());
    curveRecordLoops.push_back(recordsOf(*sampleGrid, parts));
    boundary.insert(boundary.end(), parts.begin(), parts.end());
  }
  if (outerLoopIndices.size() == 2) {
    // These lines make a record loop of their own after the boundary's, one more than
    // loopPolylines has.
    const auto lines = seamLines({Closure::kInU, uvBounds}, boundary, kSeamSteps);
    curveRecordLoops.push_back(recordsOf(*sampleGrid, lines));
  }
  drawCurveRecords();
  return true;
}

}  // namespace flenvik
